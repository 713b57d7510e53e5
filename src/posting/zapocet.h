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
    /// the stored offset. A stored one is saved through the three-way merge of what was read, the window and what is
    /// stored now. False when the user kept another station's values (the window then shows them), when the offset
    /// is gone, agreed or booked, or when another offset took one of its invoices meanwhile (it is then unticked).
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
    /// The offset's fields and its list of invoices by their identities, with the amounts to offset: as the window
    /// holds them, or as they are stored now while the offset is there.
    EditState window_state() const;
    std::optional<EditState> stored_state() const;
    /// An invoice of the list by its identity: a ticked row of the window, or a row of the list as stored.
    struct ListedInvoice {
        QString key;
        Row row;
        bool stored = false;
    };
    std::vector<ListedInvoice> ticked() const;
    std::vector<ListedInvoice> listed() const;
    /// The invoices, each by its identity with the amount to offset, named by its kind and book number.
    KeyedList<ListedInvoice> invoice_list() const;
    /// After "Ne", and after a save: the fields and invoices that the merge keeps as stored come into the window.
    void take_stored(const EditMerge& merge);
    /// Inside the save's transaction: writes the fields and the invoices of the list that the merge takes from the
    /// window, while the offset is still only proposed.
    Verdict write_changes(const EditMerge& merge, Transaction& transaction);
    /// Inside the save's transaction: whether another offset holds none of these invoices now. Those it holds are
    /// named, and nothing is stored; once the save has been rolled back, the window shows them unticked.
    Verdict invoices_are_free(Transaction& transaction, const std::vector<QString>& invoice_ids);
    /// Inside the save: adds the new offset's row, and answers it as stored.
    Row store_new();
    /// Inside the save: lists the ticked invoices under the offset and marks them held by it.
    void store_invoices(const Row& offset);

    /// What was read of the stored offset.
    ThreeWayEdit edit_;
};

}
