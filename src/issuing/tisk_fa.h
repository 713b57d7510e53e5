#pragma once

#include "dictionary/opisy.h"
#include "frame/edit_conflicts.h"
#include "issuing/invoice_rows.h"
#include "issuing/item_lines.h"
#include "platform/report/print_job.h"

#include <set>

namespace vorn {

class Kh;

/// The kinds of issued documents, as OPISY.DRU holds them.
namespace issued_kind {
inline constexpr auto invoice = "F";   ///< tax invoice, debit note or credit note
inline constexpr auto proforma = "PF"; ///< printed only, never stored
inline constexpr auto advance = "Z";
inline constexpr auto correction = "I"; ///< VAT correction on the receivables of an insolvent customer
inline constexpr auto penalty = "P";
}

/// The three built-in types of a tax invoice; an own type of NAST_VF is 1000 + its number.
enum IssuedType { invoice_type = 1, debit_note_type = 2, credit_note_type = 3, own_type_base = 1000 };

/// The customer and the proforma number (0 for none) of a group of items prepared for invoicing.
struct PreparedGroup {
    qint64 customer = 0;
    qint64 proforma = 0;
};

/// What a save did, for the editor to tell and to go on from.
struct IssuedSave {
    bool stored = false;
    bool staged = false;
    bool was_new = false;
    /// The settings ask for the posting of the staged tax invoice to be confirmed now.
    bool wants_posting = false;
    qint64 number = 0;
    QString message; ///< told to the user after the commit, when not empty
};

/// One issued document in memory, while an editor types it, or a list prints or mails it: its fields are those of
/// OPISY, its item lines those of ZBOZI. It numbers the document from its series, computes its totals, stores it with
/// its lines and stages it for the invoice book in one transaction, and prepares its print.
class TiskFa {
public:
    explicit TiskFa(Kh& kh);

    /// A new document of the kind with its defaults.
    void prazdna(const QString& kind);
    /// Loads a stored document. A missing one is told and leaves a new tax invoice.
    bool nacti(const QString& id);
    /// Makes the loaded document a new one of today with the next number: "Načíst" of the editor.
    void as_copy();
    /// The number that a new document of the kind is offered now, past those that the book already holds; it
    /// reserves nothing.
    qint64 n_cislo(const QString& kind) const;

    /// The price and rounding rules of this document.
    PricingRules pricing_rules() const;
    /// Recomputes the lines' amounts and the totals (tax invoices and proformas).
    const IssuedTotals& prepocet();
    /// Recomputes one line while it is typed.
    void recompute_line(Row& line) const;

    /// Stores the document, stages it and moves its series, all or nothing. An editor then starts the next document
    /// when `was_new`, and closes otherwise. A new document whose number was typed over one that the book already
    /// holds is refused and stays as it is.
    IssuedSave uloz();

    /// Moves the document's series past its number, inside the caller's Transaction. A counter never goes back; a
    /// document that another station's took the offered number meanwhile takes the next free one, except a proforma,
    /// which keeps the number it was printed with.
    void dalsi_cislo();

    /// The print of the document: the layout by kind and language, its lines padded to the body's length, and the
    /// texts that the layouts read.
    PrintJob print_job();
    /// "FA_214001": the name of the document's PDF.
    QString file_name() const;

    /// Kept apart from OPISY.DRU, whose one letter cannot hold a proforma's "PF".
    const QString& kind() const { return kind_; }
    bool is_new() const { return klic.isEmpty(); }
    bool is_credit_note() const { return doc[OPISY::OTYP] == credit_note_type; }
    bool is_in_crowns() const;
    /// The customer's contact person and first e-mail address that is not blank.
    QString contact() const;
    QString mail_address() const;
    /// The type that the editor shows: 1 to 3, or 1000 + an own type.
    int pom_typ = invoice_type;
    /// Chooses the type: a document takes the kind of invoice of an own type, and a new one its reverse charge.
    void set_type(int type);

    /// The fields of OPISY.
    Row doc;
    /// The item lines of a tax invoice or a proforma.
    MemoryRows zbozi{ZBOZI::columns};
    /// The customer's invoices of a VAT correction or a penalty invoice.
    MemoryRows fakt1{FAKT1::columns};
    IssuedTotals totals;
    // The advance invoice's entry.
    Decimal zal_zaklad;
    Decimal zal_dph;
    Decimal zal_saz;
    /// The identity of the stored document that was loaded; empty while it is new.
    QString klic;
    /// The prepared items that the lines were drawn from are marked billed by the save, in its transaction.
    std::optional<PreparedGroup> bills_prepared;
    /// How the question about another station's changes names the fields; the editor gives its captions.
    FieldCaption captions;

private:
    /// Computes what the fields of the document take from its lines, rows, entry and type.
    void derive_totals(const Row& dodf);
    /// The fields that a save merges with what another station stored; the totals and what else follows from other
    /// fields are computed again from what the merge keeps.
    QStringList merged_fields() const;
    /// The caption of the document's list in the question: item lines or invoices.
    QString list_caption() const;
    /// What the editor holds: the merged fields and the list as it would be stored.
    EditState window_state() const;
    /// The stored document and its list as they are now; nothing when the document is gone.
    std::optional<EditState> stored_state() const;
    /// Lays into the document what the merge keeps as stored, fields and lines, and computes the totals again.
    void take_stored(const EditMerge& merge);
    /// The item lines as the merge sees them: each by its own record, a line typed since by its place here.
    KeyedList<Row> item_lines() const;
    std::vector<Row> typed_lines() const;
    /// The lines as they are stored now, each as the editor holds it, with its record.
    std::vector<Row> stored_lines() const;
    /// Takes the lines as they are stored now.
    void load_lines(const QString& id);
    /// A stored item line as the editor holds it.
    Row typed_line(const Row& stored) const;
    void take_stored_lines(const EditMerge& merge);
    /// The lines become these, and the empty rows after them, which the editor keeps for typing, stay after them.
    void lay_lines(const std::vector<Row>& lines);
    /// Writes the lines or invoices and stages the document, inside the save's transaction; `merge` is what a save of
    /// a stored document decided, none for a new one. A refusal answers its words, and the save is then rolled back.
    Verdict store_lists_and_stage(IssuedSave& result, const Row& dodf, const EditMerge* merge,
                                  Transaction& transaction);

    /// A row of a VAT correction or a penalty invoice as the merge sees it: as it is stored, and where the window holds
    /// it, its place among the customer's invoices there; `record` is the stored row it is, was loaded from or was
    /// last written to, and for a row typed since, minus its place.
    struct InvoiceRow {
        QString key;
        Row row;
        int place = 0;
        qint64 record = 0;
    };
    /// The rows as the merge sees them: a correction's by its invoice, a penalty invoice's by its invoice and the
    /// payment it charges, and a row that names no invoice by its record. Never by a place among the rows.
    KeyedList<InvoiceRow> invoice_rows() const;
    std::vector<InvoiceRow> keyed_invoice_rows(std::vector<InvoiceRow> rows) const;
    /// The window's rows as they would be stored under the document `id`.
    std::vector<InvoiceRow> window_invoice_rows(const QString& id) const;
    std::vector<InvoiceRow> stored_invoice_rows_keyed() const;
    /// Gives each row typed since the read its place as its mark, which it keeps while the merge lays the rows anew.
    void mark_typed_invoice_rows();
    void take_stored_invoice_rows(const EditMerge& merge);

    std::optional<Row> own_type(int type) const;
    /// Whether another issued document of the kind, stored, staged or booked, has the number.
    bool is_held(qint64 number, const QString& kind) const;
    /// The first number from this one on that no document holds.
    qint64 free_from(qint64 number, const QString& kind) const;
    void set_advance_entry();
    void take_advance_entry();
    void write_lines(const QString& id);
    void load_invoice_rows(const QString& id);
    /// A stored invoice row of a VAT correction or a penalty invoice as the editor holds it.
    Row invoice_row(const Row& stored) const;
    /// The rows of OPISY_FA that the document's invoices are stored as.
    std::vector<Row> wanted_invoice_rows(const QString& id) const;
    void write_invoice_rows(const QString& id, const EditMerge* merge);

    /// What the editor shows of the document: a save works on it inside its transaction and gives it back as it was
    /// read, so that the window takes what the save made of it (record numbers, lines) only once it is committed.
    struct Window {
        Row doc;
        MemoryRows zbozi;
        MemoryRows fakt1;
        IssuedTotals totals;
        int pom_typ = 0;
        Decimal zal_zaklad;
        Decimal zal_dph;
        Decimal zal_saz;
    };
    Window window() const;
    void lay_window(const Window& window);

    /// What was read of the stored document and its lines or invoices, when loaded or last saved.
    ThreeWayEdit edit_;
    /// The rows that a penalty invoice charges, or all rows of a VAT correction up to the last one that counts.
    std::vector<Row> stored_invoice_rows() const;
    /// What the refusal calls the document when another station removed it meanwhile.
    QString record_name() const;
    void sum_invoice_rows();
    /// Stages the document in the entry file, inside the save's transaction, and tells `result` whether it did: a kind
    /// that the staging codes do not find stages nothing. A refusal of the staged invoice's write (another station
    /// holds its record, or removed it) answers its words.
    Verdict stage(IssuedSave& result, Transaction& transaction);
    QString layout() const;
    QString user_layout() const;
    /// The foreign-language template of the document, its captions trimmed; a blank one when there is none.
    Row language_pattern() const;
    Row print_values() const;

    Kh& kh_;
    QString kind_;
    qint64 proposed_ = 0; ///< the number first offered, which another station may take meanwhile
};

}
