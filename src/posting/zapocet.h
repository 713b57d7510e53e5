#pragma once

#include "dictionary/zapocty.h"
#include "posting/document.h"

/// An invoice offered for an offset. CASFA, ZBYFA and ZAPOCFA are in the invoice's own currency.
namespace vorn::POMZAP {
// clang-format off
#define VORN_LIST(F) \
    F(VYBERFA, logical)         /* ticked for this offset */ \
    F(OBDFA, number, 6) \
    F(SMEFA, text, 1) \
    F(DRUFA, text, 2) \
    F(SBOFA, number, 7) \
    F(CISFA, long_number, 10) \
    F(CASFA, decimal) \
    F(ZBYFA, decimal) \
    F(PRIFA, date) \
    F(DATFA, date) \
    F(ZAPOCFA, decimal)         /* the amount to offset */ \
    F(CIZMFA, logical) \
    F(MENAFA, text, 3) \
    F(KURSFA, decimal, 12, 3) \
    F(CASMFA, decimal) \
    F(ZBYFAM, decimal) \
    F(ID, text, 11) \
    F(ZAPOCET, long_number, 10) /* the offset that already holds the invoice */ \
    F(Z_CASTKA, decimal) \
    F(ID_ZAPOC, text, 11)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

/// An offset of receivables against payables: a row of ZAPOCTY with its list of invoices. Saving it only reserves the
/// invoices; it is posted later, through PlaFa.
class Zapocet final : public Document {
public:
    /// A new offset, dated with the working date.
    explicit Zapocet(Kh& kh);

    /// Loads the offset and lists its invoices, ticked. False, and an empty offset, when there is none.
    bool nacti(const QString& id);
    /// Numbers a new offset, stores the ticked invoices as its list and marks them as held by it. The object is then
    /// the stored offset. False when that is gone.
    bool uloz();

    /// The name of the second partner.
    QString zfna2() const;
    /// A row for `pomzap`, not ticked, from a row of FAKTURY.
    Row offered(const Row& invoice) const;

    MemoryRows pomzap{POMZAP::columns};

private:
    const TableDeclaration& home() const override { return ZAPOCTY::table; }
    /// Ticks the invoices of the stored list, with their amounts, and leaves the others unticked.
    void take_stored_list();
    /// Ticks the invoice of a stored entry of the list, with its amounts, offering it first when it is not offered.
    void tick(const Row& listed);
    /// After the user kept the other station's list: the invoices among the conflicts take their stored entries.
    void take_stored_entries(const std::vector<EditConflict>& conflicts);
    /// How the question names an invoice: its kind and book number.
    QString entry_key(const QString& invoice_id) const;
    /// Invoices and their amounts to offset, by the invoices' kinds and book numbers.
    ListedEntries listed(const std::vector<std::pair<QString, Decimal>>& items) const;
    /// The list of invoices as it is stored now.
    ListedEntries stored_list() const;
    /// The invoices of the list that another station changed since it was loaded, and that a save would write over.
    std::vector<EditConflict> list_conflicts_now() const;
    /// Asks when another station stored other values in the offset or its list since it was loaded; false, with the
    /// offset as it is stored now, when the user keeps them.
    bool settle_offset();
    /// One round of `uloz`, from the question on.
    bool save();
    void store_new();
    void store_invoices();

    /// The list of invoices as it was loaded.
    ListedEntries listed_;
};

}
