#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

/// One line of a routing sheet.
namespace vorn::POMFAK_U {
// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11) \
    F(STRANA, number, 5)  /* the page */ \
    F(FAKTURA, number, 5) /* the sheet, counted from 0 */ \
    F(UCET, number, 8) \
    F(NAZ_UCT, text, 30) \
    F(STR, number, 3) \
    F(NAZ_STR, text, 20) \
    F(MD, decimal) \
    F(DAL, decimal) \
    F(ZAK, text, 10) \
    F(SPARZN, text, 10)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

class Faktura;
class Kh;

/// One print run of routing sheets ("průvodky"): the papers that go with invoices through the office to be signed.
class RoutingSheets {
public:
    /// The invoice's VAT return in words, beside its own fields.
    static constexpr auto DDPRIZN = fields::text("DDPRIZN", 20);

    explicit RoutingSheets(Kh& kh);

    /// Adds the invoice with the lines in its `doklad`; for a booked one, load those from the journal first.
    void pruvodka(const Faktura& invoice);
    bool is_empty() const { return pomfak_.is_empty(); }
    const RowSet& lines() const { return pomfak_u_; }

    /// Prints by a layout or, after asking, as text, as the station's print settings say.
    void print() const;
    /// All sheets as text of 72 columns, each followed by a form feed.
    QString pruvodky_txt() const;

private:
    /// DF_PRUV and OF_PRUV of DOD.
    enum class Format { ThreeToPage = 1, FourToPage = 2, ThreeUnfilled = 3 };

    Format format_of(const Row& invoice) const;
    std::vector<Row> posting_lines(const Faktura& invoice) const;
    QStringList sheet_text(const Row& invoice) const;

    Kh& kh_;
    MemoryRows pomfak_;
    MemoryRows pomfak_u_{POMFAK_U::columns};
};

}
