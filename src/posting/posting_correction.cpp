/*
 * Lets a user correct the journal lines of one document, seen either as the source of its postings
 * or as the item that others settled. The constructor finds the document, and vyber_pohyby lists
 * its operations with one more row for a new movement. nacti_doklad then loads the lines of one
 * operation for editing and remembers them as they were stored. uloz compares that memory with the
 * journal under the locks, rewrites the lines in a transaction and loads them again. It therefore
 * needs nacti_doklad before it, which in turn needs the list.
 */
#include "posting/posting_correction.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/zapocty.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/pap.h"
#include "posting/payment_book.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

/// What a correction needs to know of the book that a document belongs to.
struct SourceBook {
    const char* type;
    const TableDeclaration& table;
    Field<int> document_period;
    // The field of DOD whose period a new movement gets.
    Field<int> current_period;
    // The field of DOD with the last closed period; operations up to and including it are locked.
    Field<int> booked_period;
    const char* description;
};

// Received and issued invoices share a table but have periods of their own in DOD, hence two
// entries. Offsets and write-offs have no entry, so book_of_type answers null for them.
constexpr SourceBook source_books[] = {
    {document_type::cash, POKLADNA::table, POKLADNA::OBDPO, DOD::DOBDP, DOD::DOBDZP, "Zaúčtování pokladny"},
    {document_type::bank, PLATBY::table, PLATBY::OBDPL, DOD::DOBDB, DOD::DOBDZB, "Zaúčtování banky"},
    {document_type::received_invoice, FAKTURY::table, FAKTURY::OBDFA, DOD::DOBDD, DOD::DOBDZD, "Zaúčtování DF"},
    {document_type::issued_invoice, FAKTURY::table, FAKTURY::OBDFA, DOD::DOBDO, DOD::DOBDZO, "Zaúčtování OF"},
};

const SourceBook* book_of_type(const QString& type) {
    const auto found = std::ranges::find_if(source_books, [&](const SourceBook& book) { return type == book.type; });
    return found == std::end(source_books) ? nullptr : found;
}

// Needs a document whose journal type is listed in source_books, as the result is dereferenced at
// once.
const SourceBook& book_of(const Row& document) {
    return *book_of_type(journal_type(document));
}

// An id that is neither cash nor bank is looked up among the invoices. FAKTURY::ID serves as the
// id column of all three tables.
std::optional<Row> find_document(Kh& kh, const QString& id) {
    const IdKind kind = id_kind(id);
    return kh.table(kind == IdKind::Cash   ? POKLADNA::table
                    : kind == IdKind::Bank ? PLATBY::table
                                           : FAKTURY::table)
        .find(FAKTURY::ID, id);
}

/// "PO-P1-17", "FD-DF-301", "ZAP-4"
QString name_of_document(Kh& kh, const QString& type, const QString& id) {
    if (type == document_type::offset) {
        const auto offset = kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, id);
        return "ZAP-" + QString::number(offset ? (*offset)[ZAPOCTY::ZCISLO] : 0);
    }
    // A type without a book has no document to name, so the word for a write-off stands for it.
    const SourceBook* book = book_of_type(type);
    if (!book)
        return document_type::write_off;
    const auto document = kh.table(book->table).find(FAKTURY::ID, id);
    if (!document)
        return type + "-" + "??" + "-0";
    // Having an invoice number is what tells an invoice from a payment, whose label comes from its
    // payment book.
    if (document->has_field(FAKTURY::SBOFA))
        return type + "-" + (*document)[FAKTURY::DRUFA] + "-" + QString::number((*document)[FAKTURY::SBOFA]);
    return type + "-" + PaymentBook::of(*document).label(*document);
}

// Compares the record number and every column, including those the editor does not show, so that
// another station's change to any of them is noticed by uloz.
bool is_same_line(const Row& a, const Row& b) {
    const auto is_same = [&](const AnyField& field) { return a.value(field) == b.value(field); };
    return a.number() == b.number() && std::ranges::all_of(HLAKNIF::columns, is_same);
}

}

// Each journal line names two documents, in DID and SID. The own view looks for this document in
// DID and takes SID as the other end; the other view does the reverse. An offset, for instance, is
// posted with its own id in DID and the invoice in SID, so from the invoice it is found through
// SID.
PostingCorrection::PostingCorrection(Kh& kh, const QString& document_id, JournalView view)
    : doklad(kh), kh_(kh), view_(view),
      ends_(view == JournalView::Own ? Ends{HLAKNIF::DID, HLAKNIF::STYP, HLAKNIF::SID}
                                     : Ends{HLAKNIF::SID, HLAKNIF::DTYP, HLAKNIF::DID}),
      document_(find_document(kh, document_id)) {}

bool PostingCorrection::vyber_pohyby() {
    if (!document_)
        return false;
    const std::vector<Row> lines = kh_.table(HLAKNIF::table).find_all(ends_.own_id, (*document_)[FAKTURY::ID]);
    // Without lines the user must agree to a first posting; the list then holds only the row for a
    // new movement.
    if (lines.empty() && !agrees_to_first_posting())
        return false;

    const Row dod = kh_.dod();
    const SourceBook& book = book_of(*document_);
    operations.clear();
    // One listed row stands for each combination of period, operation and other document, so an
    // operation that settled several invoices appears once for each of them.
    for (const auto& group :
         group_rows(lines, {HLAKNIF::OBDOBI, HLAKNIF::ID_OPERACE, ends_.other_id, ends_.other_type})) {
        const Row& line = group.front();
        const QString type = line[ends_.other_type].isEmpty() ? document_type::write_off : line[ends_.other_type];
        // The closed period itself is locked: with 5 as the last closed one, lines of period 5 are
        // locked and those of 6 are open.
        operations.append(operations.blank()
                              .set(OPRUCTS::OBDOBI, line[HLAKNIF::OBDOBI])
                              .set(OPRUCTS::ID_OPERACE, line[HLAKNIF::ID_OPERACE])
                              .set(OPRUCTS::STYP, type)
                              .set(OPRUCTS::SID, line[ends_.other_id])
                              .set(OPRUCTS::STEXT, label(type, line[ends_.other_id], line[HLAKNIF::ID_OPERACE]))
                              .set(OPRUCTS::SZAMK, line[HLAKNIF::OBDOBI] <= dod[book.booked_period]));
    }
    // This row has no operation id, which makes header_of keep a newly made one when it is saved.
    operations.append(operations.blank()
                          .set(OPRUCTS::OBDOBI, dod[book.current_period])
                          .set(OPRUCTS::STYP, document_type::write_off)
                          .set(OPRUCTS::STEXT, kh_.tx("Nový pohyb")));
    return true;
}

// A first posting can be started only from the document's own view, and only when its period lies
// within DOBDU1 to DOBDU2, both included.
bool PostingCorrection::agrees_to_first_posting() const {
    const Row dod = kh_.dod();
    const int period = (*document_)[book_of(*document_).document_period];
    if (view_ == JournalView::Saldo)
        kh_.inform("Neproběhla žádání úhrada.");
    else if (period < dod[DOD::DOBDU1] || period > dod[DOD::DOBDU2])
        kh_.inform("Doklad nepatří do tohoto hospodářského roku.");
    else
        return kh_.ask("Doklad není předkontován. Zadat zaúčtování ?", true);
    return false;
}

QString PostingCorrection::label(const QString& other_type, const QString& other_id,
                                 const QString& operation_id) const {
    QString text = name_of_document(kh_, other_type, other_id);
    if (const auto operation = kh_.table(OPERACE::table).find(OPERACE::ID, operation_id))
        text += " - " + (*operation)[OPERACE::POPIS];
    // Cut to the width of the column that holds it, since an operation's description may be
    // longer.
    return text.left(OPRUCTS::STEXT.width);
}

// Uses the listed row's period, operation and other document, so the row must keep these values
// for its lines to be found again.
std::vector<Row> PostingCorrection::lines_of(const Row& operation) const {
    return find_where(kh_.table(HLAKNIF::table), ends_.own_id, (*document_)[FAKTURY::ID], [&](const Row& line) {
        return line[ends_.other_id] == operation[OPRUCTS::SID] && line[HLAKNIF::OBDOBI] == operation[OPRUCTS::OBDOBI] &&
               line[HLAKNIF::ID_OPERACE] == operation[OPRUCTS::ID_OPERACE];
    });
}

void PostingCorrection::nacti_doklad(RecordNumber operation) {
    loaded_ = operation;
    // Kept as the state that uloz compares with the journal and that rewrite_rows replaces.
    loaded_lines_ = lines_of(operations.read(operation));

    doklad.zap();
    for (const Row& stored : loaded_lines_) {
        // A payment's lines are corrected from the payment, not from the invoice that it paid.
        const bool of_payment = view_ == JournalView::Saldo && stored[HLAKNIF::DTYP] != document_type::write_off &&
                                stored[HLAKNIF::DTYP] != document_type::offset;
        Row line = doklad.add_stored_line(stored);
        // A line is locked with its whole operation, as part of a payment, or by its own marks:
        // ZAMK, EXPORT or a pairing in SPARID.
        line.set(DOKLAD::ZAMK, is_locked() || of_payment || stored[HLAKNIF::ZAMK] || stored[HLAKNIF::EXPORT] ||
                                   stored[HLAKNIF::SPARID]);
        // Without IPOZN the stored text is not offered for editing, and an untouched line goes
        // back to `stamp` with an empty note.
        if (!stored[HLAKNIF::IPOZN])
            line.set(DOKLAD::POZN, {});
        doklad.lines.update(line.set(DOKLAD::PAP_ZKR, pap_abbreviation(kh_, line[DOKLAD::PAP_ID])));
    }
}

bool PostingCorrection::is_locked() const {
    return operations.read(loaded_)[OPRUCTS::SZAMK];
}

// Issued invoices and receipts stand on Md, received invoices and expenses on Dal. For an invoice
// this is the opposite of the side on which its payment settles it.
Side PostingCorrection::own_side() const {
    const bool on_md = document_->has_field(FAKTURY::SMEFA) ? (*document_)[FAKTURY::SMEFA] != invoice_side::received
                                                            : PaymentBook::of(*document_).is_receipt(*document_);
    return on_md ? Side::Md : Side::Dal;
}

bool PostingCorrection::uloz() {
    // A locked operation gets empty locks, so it ends at the same test as locks that could not be
    // taken.
    const PostingLocks locks = is_locked() ? PostingLocks() : zamkni_hkf(kh_);
    if (!locks)
        return false;
    Row operation = operations.read(loaded_);
    // Tested only once the locks are held, so the answer stays valid for the rewrite. On a
    // difference the current lines are loaded, which replaces the user's edits.
    if (!std::ranges::equal(lines_of(operation), loaded_lines_, is_same_line)) {
        nacti_doklad(loaded_);
        return kh_.refuse("Zaúčtování mezitím změnil jiný uživatel. Oprava nebyla uložena.");
    }

    Transaction transaction(kh_.session());
    const Hlaknif journal(kh_, locks, header_of(operation));
    std::vector<Row> wanted;
    // Lines without an amount are left out, so clearing the amounts of a line removes it from the
    // posting.
    for (const Row& edited : doklad.lines.rows(has_amount))
        wanted.push_back(journal_line(journal, edited));
    rewrite_rows(kh_.table(HLAKNIF::table), loaded_lines_, wanted);
    transaction.commit();

    // A new movement learns its id here; without it, the reload below would look for lines with an
    // empty operation and not find those just written.
    operations.update(operation.set(OPRUCTS::ID_OPERACE, journal.operation().id));
    nacti_doklad(loaded_);
    return true;
}

Operation PostingCorrection::header_of(const Row& operation) const {
    // Starts with this document as the source (DTYP, DID) and the listed one as the other end
    // (STYP, SID).
    Operation header = new_operation(kh_, *document_, book_of(*document_).description, operation[OPRUCTS::OBDOBI]);
    header.styp = operation[OPRUCTS::STYP];
    header.sid = operation[OPRUCTS::SID];
    // Here this document is the settled one, so the two ends change places. For a new movement on
    // an invoice, DTYP becomes the write-off and SID the invoice's id.
    if (view_ == JournalView::Saldo) {
        header.id = kh_.new_id(IdKind::WriteOff, kh_.table(OPERACE::table));
        header.popis += " ze salda";
        std::swap(header.dtyp, header.styp);
        std::swap(header.did, header.sid);
    }
    // Comes last so that an existing operation keeps its id instead of the one just made.
    if (!operation[OPRUCTS::ID_OPERACE].isEmpty())
        header.id = operation[OPRUCTS::ID_OPERACE];
    return header;
}

/// A line that was loaded starts from its own record, so that marks such as ZAMK and EXPORT move with it.
Row PostingCorrection::journal_line(const Hlaknif& journal, const Row& edited) const {
    // PRECN holds the number of the journal record that an edited line came from. A line the user
    // added matches none and starts blank.
    const auto origin = std::ranges::find(loaded_lines_, edited[DOKLAD::PRECN], &Row::number);
    Row line = origin == loaded_lines_.end() ? kh_.table(HLAKNIF::table).blank() : *origin;
    assign(line, assignment_of(edited));
    line.set(HLAKNIF::MD, edited[DOKLAD::MD])
        .set(HLAKNIF::DAL, edited[DOKLAD::DAL])
        .set(HLAKNIF::SPARZN, edited[DOKLAD::SPARZN])
        .set(HLAKNIF::PAP_ID, edited[DOKLAD::PAP_ID]);
    // Stamped after the edited fields, so the line carries the header of the operation it is saved
    // under, even when it began as a copy of a stored record.
    journal.stamp(line, edited[DOKLAD::POZN]);
    return line;
}

}
