#pragma once

#include "dictionary/faktury.h"
#include "posting/document.h"
#include "posting/hlaknif.h"
#include "posting/remainder.h"

/// The names that an invoice in memory carries beside its codes. It also has KODFA, MUC, MDD and MCHYBA of FAKTURYR.
namespace vorn::FAKTURA {
inline constexpr auto DRNFA = fields::text("DRNFA", 30); ///< Of the invoice kind.
inline constexpr auto STNFA = fields::text("STNFA", 30); ///< Of the cost centre.
inline constexpr auto ZKNFA = fields::text("ZKNFA", 30); ///< Of the job.
inline constexpr auto DDNFA = fields::text("DDNFA", 30); ///< Of the kind of tax document.
}

namespace vorn {

/// The three tables in which invoices wait to be booked. Lines belong to their invoice by its link code KODFA.
struct EntryFile {
    const TableDeclaration& invoices;
    const TableDeclaration& lines;
    const TableDeclaration& reverse_charge;
};

extern const EntryFile received_entry_file;
extern const EntryFile issued_entry_file;
extern const EntryFile imported_entry_file;

/// A received or issued invoice, waiting in an entry file or booked in FAKTURY. It has the fields of FAKTURY.
class Faktura final : public Document {
public:
    explicit Faktura(Kh& kh, const EntryFile& entry_file = issued_entry_file);

    /// Loads a booked invoice, or a staged one with its posting lines; the identity tells which. When there is none,
    /// it answers false and starts a new invoice of the given side.
    bool nacti(const QString& id, const QString& side = {});
    /// Starts a new invoice with the firm's defaults. `fr` stays.
    void nova(const QString& side);
    /// Looks up the four names for the present codes.
    void look_up_names();

    bool is_received() const;
    Amounts amount() const { return invoice_amount(row); }
    Amounts remainder() const { return invoice_remainder.of(row); }

    /// The current period of the invoice's kind.
    int obdobi_faktur() const;
    /// Whether the invoice's period has come, so that it may be booked now.
    bool obdobi_ulozit() const;
    bool obdobi_ulozit(const QString& kind, int period) const;
    /// The VAT period by the kind and the dates. Where the date of supply rules, it also sets the posting period.
    int obdobi_pro_dph();

    enum class Counter { Keep, Advance };
    /// Sets the book number SBOFA to the next one: from a counter, or from the month, as the firm numbers its invoices.
    void sb_cislo(Counter counter = Counter::Keep);

    /// Proposes the posting in `doklad` from the accounts of the invoice's kind.
    bool uctovat();
    /// Checks the kind, the VAT breakdown and the posting lines; a failure leaves its reason in `kontrola_chyba`.
    bool zkontroluj();

    /// Stores the invoice in its entry file with its posting lines, or in the book, as `fr` says. A new invoice of the
    /// book is numbered here, so hold the lock of Book::Invoices for it. A stored one saves through the three-way
    /// merge, its fields, its posting lines in the entry file and its reverse-charge lines alike; `how` adds what
    /// follows from the change, and a "Ne" answers false with `kept_theirs`.
    bool uloz(const StoredSave& how = {});
    /// Stores a new invoice as `uloz` does, also inside the caller's transaction: it shows nothing, and a refusal
    /// answers its words.
    Verdict zapsat_novou();
    /// Stores a new or stored invoice inside the caller's transaction, for an invoice that another document's save
    /// writes with it: nothing is asked or shown, and a refusal (another station holds or removed the record, or
    /// changed it since it was loaded) answers its words.
    Verdict zapsat(Transaction& transaction);
    /// Stores only the VAT breakdown, the reverse-charge lines and the fields `also` of a booked invoice, through the
    /// three-way merge. False when it is gone or locked, or after a "Ne".
    bool uloz_dph(std::initializer_list<AnyField> also = {});
    /// Moves the invoice into the book, posts the lines of `doklad`, and removes it from the entry file if it was
    /// there. The object is then the booked invoice.
    bool book(const PostingLocks& locks);
    /// Writes `doklad` into the journal for an invoice that was booked unposted, in its kind's current period.
    void post(const PostingLocks& locks);
    /// Deletes the loaded staged invoice with its posting and reverse-charge lines.
    void remove_staged();

    /// The invoice belongs to the entry file, not to the book.
    bool fr = false;
    /// A blank staged record that a new staged invoice is saved into, in place of one appended.
    std::optional<RecordNumber> into_record;

private:
    const TableDeclaration& home() const override { return fr ? entry_file_.invoices : FAKTURY::table; }
    QString record_name() const override { return "Fakturu"; }
    std::map<QString, EditState::Entries> lists(bool stored) const override;
    void take_stored_lists(const EditMerge& merge) override;
    void write_lists(const EditMerge& merge) override;
    /// The reverse-charge lines as a save would store them.
    ReverseChargeLines reverse_charge_lines() const;
    /// The posting lines of a staged invoice that a save would store.
    std::vector<Row> typed_staged_lines() const;
    /// A staged posting line by its record in the entry file: a stored line by its own, a line typed since the read
    /// by its place among the window's lines, which no stored line can take.
    struct StagedLine {
        Row line;
        QString key;
    };
    /// The posting lines as the merge sees them: those of the window (`stored` false) by the record they were loaded
    /// from, those of the entry file by their own.
    static std::vector<StagedLine> keyed_staged_lines(const std::vector<Row>& lines, bool stored);
    KeyedList<StagedLine> staged_line_list() const;
    /// The staged posting lines that the merge decided: as the window holds them, or as stored.
    std::vector<StagedLine> merged_staged_lines(const EditMerge& merge) const;
    std::optional<Row> find_kind() const;
    std::vector<Row> staged_lines() const;
    ReverseChargeRecords reverse_charge() const;
    void load_staged_parts();
    bool keeps_its_number() const;
    int number_by_month(const Row& kind) const;

    void prepare_new(const Row& kind);
    /// False, with nothing written, when the stored invoice is gone.
    bool store_into(Table& home, const std::optional<Row>& kind);
    bool refuse_gone();
    /// Lays into a stored invoice what every save of it completes; false when it is gone.
    bool prepare_stored();
    /// How a stored invoice saves through the merge, with what `how` adds.
    StoredSave stored_save(const StoredSave& how);
    /// The words of that refusal, for inside the save's transaction.
    Verdict gone();
    std::optional<Row> booked_from_staging() const;
    void complete_amounts();
    void store_staged_parts();
    void store_reverse_charge(Row& booked);
    /// Whether a booked invoice keeps its reverse-charge lines.
    bool applies_reverse_charge() const;

    const EntryFile& entry_file_;
};

/// The kinds of invoices that a side offers: those not retired, by code.
std::vector<Row> offered_kinds(Kh& kh, const QString& side);

/// DF_CIS and OF_CIS of DOD: whether book numbers start from the month, rather than run on through the year.
bool is_numbered_by_month(int numbering_mode);
/// The number before a month's first one: 300, 3000 or 30000 for March.
int month_number_base(int numbering_mode, int period);

/// The receivable account of the firm's issued advance invoices, which the deduction of an advance clears; 0 without
/// one.
int issued_advance_account(Kh& kh);
/// Whether the invoice's amount was lowered by the advances that its lines deduct, so that its posting clears them. An
/// invoice that keeps them in its amount (ZALFA above its bases and VAT) is settled with them in the ledger instead.
bool deducts_advances(const Row& invoice);

}
