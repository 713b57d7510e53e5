#pragma once

#include "frame/edit_conflicts.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"
#include "platform/xbase/table.h"

#include <memory>

namespace vorn {

class Kh;
class Transaction;

/// What the document editor was opened on: a new document, the import draft, the opening balance typed by hand, or a
/// stored document (its number; 0 is the opening balance).
struct EditorArguments {
    static constexpr int new_document = -1;
    static constexpr int imported = -2;
    static constexpr int opening_draft = -3;

    int doklad = new_document;
    QString id = {};
    /// For a stored document: 0 correction, 1 its VAT data only, 2 reading.
    int lnmod = 0;

    bool is_new() const { return doklad == new_document || doklad == imported; }
    bool is_stored() const { return doklad >= 0; }
    bool is_opening() const { return doklad == opening_draft || doklad == 0; }
};

/// One other accounting document while it is typed or corrected: its lines and VAT records in work rows, the checks and
/// the saves. A new document lives in its draft tables, which this object holds exclusively, so that it survives the
/// closing of its window and of the program; a stored one is copied into memory and changes only when it is saved.
class InternalDocument {
public:
    InternalDocument(Kh& kh, EditorArguments arguments);
    ~InternalDocument();

    /// Opens the work rows; false, after telling the user, when a draft is held elsewhere or the document is gone.
    bool open();

    const EditorArguments& arguments() const { return arguments_; }
    RowSet& lines() { return *lines_; }
    RowSet& vat() { return *vat_; }

    const QString& druh() const { return druh_; }
    /// A new document's kind; remembered in the firm settings at once.
    void set_kind(const QString& kind);
    /// The number that the document has, or that a save would now give it.
    int ncislo() const { return ncislo_; }
    bool podrozv() const { return podrozv_; }
    bool pap_ano() const { return pap_ano_; }

    // The totals of the lines with an amount.
    Decimal sumamd() const { return sumamd_; }
    Decimal sumadal() const { return sumadal_; }
    Decimal rozdil() const { return sumamd_ - sumadal_; }
    void prepoc_sum();

    /// Tests every line with an amount and the balance; the first failure is shown. `lbKontrola` adds the message
    /// of success.
    bool kontrdok(bool lbKontrola);
    /// After a failed check, the line to correct.
    RecordNumber faulty_line() const { return faulty_line_; }

    /// The lines that carry an amount, in work order.
    std::vector<Row> lines_with_amount() const;

    /// The header that a new document would be stored with, for its dialog.
    Row proposed_header();
    /// Stores the work rows as a new document with the header from its dialog, and empties the draft. Answers the
    /// stored lines for the print, or nothing when there was no line to store.
    std::optional<MemoryRows> ulozdok(const Row& header);
    /// Rewrites the lines and the VAT records of the stored document, all or nothing.
    bool uloz_opravu();
    /// Stores the work rows as document 0 under the header from its dialog. Typed anew, it replaces every opening
    /// line of the year; corrected, it rewrites its own lines in place.
    bool ulozpoc(const Row& header);

    /// Empties the work rows to one blank line.
    void vymazat();
    /// Inserts a blank line before a line; without one, appends it. Answers the new line.
    RecordNumber vloz_radek(RecordNumber before);

    /// The VAT record of the document as a whole; blank with HLAVICKA when none is entered yet.
    Row header_vat() const;
    bool dph_hlavicka() const;
    /// Stores the header record as the VAT dialog left it, or, with `removed`, blanks it.
    void set_header_vat(const Row& record, bool removed);
    /// The VAT record of a line, found by its link, or a new one with a fresh link.
    Row line_vat(const Row& line);
    /// After the VAT dialog answered for a line.
    void set_line_vat(Row line, const Row& record, bool stored);
    /// Proposes the date and period of a VAT record that has none.
    void propose_vat_date(Row& record) const;

    /// Replaces the work rows by the lines and VAT records of a stored document of this year or the previous one.
    void nacist_vzor(const QString& id, bool previous_year);

    /// The account and centre names of every line, for the prints.
    void fill_names();

    /// After an import: the lines' centres follow the firm's rule, the header VAT record is the document's own again,
    /// and the totals follow.
    void finish_import();

    /// Writes a new text over a part of each line's note, or into every note when `old_text` is blank. Only lines
    /// with an amount change; the user is asked first. True when the notes changed.
    bool replace_notes(QString old_text, QString new_text);

    /// The abbreviation of a PAP operation as a line shows it.
    QString pap_abbreviation(const QString& pap_id);

private:
    bool open_draft(const TableDeclaration& lines, const TableDeclaration* vat);
    bool open_stored();
    /// A stored line or VAT record as a work row.
    Row work_line(const Row& stored, const std::vector<Row>& records) const;
    Row work_vat(const Row& stored) const;
    std::vector<Row> stored_book_lines() const;
    /// The stored document's lines as work rows, each with the record it came from.
    std::vector<Row> stored_work_lines(const std::vector<Row>& records) const;
    /// What a correction would store: the lines with an amount and an account, by the record each came from, and
    /// the VAT records they link with the document's own. The window's, or what is stored now, when the document is
    /// still there.
    EditState window_state() const;
    std::optional<EditState> stored_state() const;
    /// After "Ne", and after a correction: the lines and VAT records that the merge keeps as stored come into the
    /// window, and the user's other edits stay.
    void take_stored(const EditMerge& merge);
    /// Inside the correction's transaction: writes the lines and VAT records that the merge takes from the window.
    Verdict write_correction(const EditMerge& merge, Transaction& transaction);

    Kh& kh_;
    EditorArguments arguments_;
    std::shared_ptr<Table> draft_lines_;
    std::shared_ptr<Table> draft_vat_;
    QString open_failure_; ///< Why a draft could not be opened, for the message.
    MemoryRows memory_lines_;
    /// The stored document's lines and VAT records as they were read or last saved.
    ThreeWayEdit edit_;
    MemoryRows memory_vat_;
    RowSet* lines_ = nullptr;
    RowSet* vat_ = nullptr;

    QString druh_;
    int ncislo_ = 0;
    bool podrozv_ = false;
    bool pap_ano_ = false;
    Decimal sumamd_;
    Decimal sumadal_;
    RecordNumber faulty_line_ = 0;
};

/// True when a line carries an amount on either side.
bool counts(const Row& line);

}
