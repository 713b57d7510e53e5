#pragma once

#include "platform/base/date.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

/// The till closings that the preview shows.
namespace vorn::NAHL_PO {
// clang-format off
#define VORN_LIST(F) \
    F(datum, date) \
    F(pokl, text, 20)          /* the till's description */ \
    F(trzba, decimal, 12, 2)   /* the takings */ \
    F(EXPORT, logical)         /* imported already */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

class Kh;

/// How the takings of the BRIXEL tills are posted: the first NASTIMP row with TYPIMP 5, its folder in SOUBVF and the
/// rest in the memo POPIS.
struct TillSettings {
    QString cesta;          ///< The folder of the BRIXEL data.
    QString pw_pokl = "P1"; ///< The desk that receives the takings.
    QString pw_ddd = "B6";  ///< The kind of tax document of the receipts.
    int pw_trz0 = 60400;    ///< Revenue of exempt and zero-rate goods.
    int pw_trz1 = 60400;    ///< Revenue of goods at a reduced rate.
    int pw_trz2 = 60400;    ///< Revenue of goods at a basic rate.
    int pw_zaokr = 64800;   ///< Takes what is left of each receipt.
    int pw_str = 0;         ///< The centre of revenue without one of its own, and of the rounding.

    /// Appends the row, named "POKL. z BRIXELU", when the firm has none.
    static TillSettings load(Kh& kh);
    void save(Kh& kh) const;
};

/// Turns each BRIXEL till closing not imported yet into one posted cash receipt of the settings' desk, with its revenue
/// split by the accounts and centres of the goods sold, and marks the closing imported in the BRIXEL data.
class TillImport {
public:
    enum class ReceiptDate { OfTakings = 1, Fixed = 2 };

    explicit TillImport(Kh& kh);

    /// The desk's period; false, having said so, when the desk does not exist.
    bool nastav_obdobi();
    /// Refills the preview with the closings up to `dat_imp`, also those imported within the last seven days.
    bool nahled();

    enum class Outcome {
        Done,      ///< Imported; the window closes.
        Refused,   ///< Nothing imported; the window stays for another choice.
        Abandoned, ///< Nothing imported because the books or the desk are in use; the window closes.
    };
    Outcome import();

    TillSettings settings;
    int obdobi;
    Date dat_imp;
    ReceiptDate uloz_dat = ReceiptDate::Fixed;
    Date dat_prij;
    MemoryRows preview{NAHL_PO::columns};

private:
    bool kontrola();

    Kh& kh_;
};

}
