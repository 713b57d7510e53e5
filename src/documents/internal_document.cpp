/*
 * Edits one accounting document as work rows, its lines in `lines_` and its VAT records in `vat_`,
 * and writes them to the header, book and VAT tables. `open` has to succeed first, because it
 * points both row sets either at exclusively opened draft files or at memory copies of a stored
 * document. The window then changes the rows, `kontrdok` checks them and one of three saves stores
 * them: `ulozdok` a new document, `uloz_opravu` a correction, `ulozpoc` the opening balance. A
 * correction is compared with what is stored at that moment, so changes from another station are
 * merged by record and not overwritten.
 */
#include "documents/internal_document.h"

#include "dictionary/anucty.h"
#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/doklad1.h"
#include "dictionary/doklad1_d.h"
#include "dictionary/drudokl.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/pap_operace.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "documents/numbering.h"
#include "documents/opening_balance.h"
#include "frame/chart_of_accounts.h"
#include "frame/identity.h"
#include "frame/kh.h"
#include "frame/merge_text.h"
#include "frame/periods.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/transaction.h"
#include "posting/stored_rows.h"

#include <set>

namespace vorn {

const SharedEditor internal_document_editor("internal_document");

// A line without an amount on either side is a row still being typed: the check passes over it and
// the saves leave it out. A negative amount counts too.
bool counts(const Row& line) {
    return line[DOKLAD1::MD] != 0 || line[DOKLAD1::DAL] != 0;
}

namespace {

/// The record of the book that a work line of a stored document came from; 0 for a line typed since.
constexpr auto RECNO = fields::long_number("RECNO", 10);

/// The work lines of a stored document: a line with the record it came from.
SchemaPointer stored_lines_schema() {
    // Work rows have record numbers of their own, so the number in the book has to travel in a
    // separate column; the correction matches lines by it.
    return Schema::make(DOKLAD1::columns)->extended({RECNO});
}

/// A stored line or VAT record copied into the work rows.
Row work_copy(const RowSet& work, const Row& stored) {
    Row row = work.blank();
    row.copy_from(stored);
    return row;
}

/// What a stored line takes from its work line, whoever writes it.
Row& take_posting(Row& stored, const Row& line) {
    // Document, period, date and VAT link are left alone, because each caller derives them
    // differently and has to set them itself.
    return stored.set(KNIHA::UCET, line[DOKLAD1::UCET])
        .set(KNIHA::STR, line[DOKLAD1::STR])
        .set(KNIHA::ZAK, line[DOKLAD1::ZAK])
        .set(KNIHA::MD, line[DOKLAD1::MD])
        .set(KNIHA::DAL, line[DOKLAD1::DAL])
        .set(KNIHA::POZN, line[DOKLAD1::POZN])
        .set(KNIHA::SPARZN, line[DOKLAD1::SPARZN])
        .set(KNIHA::SPARID, line[DOKLAD1::SPARID])
        .set(KNIHA::PAP_ID, line[DOKLAD1::PAP_ID]);
}

// Without `with_vat` only the three CASDD amounts decide, and a record with nothing but DANDD
// amounts answers false.
bool has_vat_amounts(const Row& record, bool with_vat) {
    return record[DOKLAD1_D::CASDD0] != 0 || record[DOKLAD1_D::CASDD1] != 0 || record[DOKLAD1_D::CASDD2] != 0 ||
           (with_vat && (record[DOKLAD1_D::DANDD1] != 0 || record[DOKLAD1_D::DANDD2] != 0));
}

/// Writes rows over the stored ones in their order, appends when they run out and deletes those left over.
class Overwriter {
public:
    // The order of `stored` decides which record each write lands on; an empty list turns every
    // write into an append.
    Overwriter(Table& table, std::vector<Row> stored) : table_(table), stored_(std::move(stored)) {}
    ~Overwriter() = default;

    /// `fill` gets the row to write into: a stored one, or a blank one that will be appended.
    void write(const std::function<void(Row&)>& fill) {
        // With three stored rows and five writes, the first three are updates and the last two
        // appends.
        if (next_ < stored_.size()) {
            Row& row = stored_[next_++];
            fill(row);
            table_.update(row);
        } else {
            Row row = table_.blank();
            fill(row);
            table_.append(row);
        }
    }
    // Belongs after the last write. With five stored rows and three writes it deletes the last
    // two; without this call they would stay in the table.
    void remove_rest() {
        for (; next_ < stored_.size(); ++next_)
            table_.remove(stored_[next_]);
    }

private:
    Table& table_;
    std::vector<Row> stored_;
    std::size_t next_ = 0;
};

}

// The memory rows are built for every document, but lines use them only for a stored one, while
// VAT records also use them when a draft has no VAT file. `pap_ano_` needs both a state-funded
// firm and the setting in DOD.
InternalDocument::InternalDocument(Kh& kh, EditorArguments arguments)
    : kh_(kh), arguments_(std::move(arguments)), memory_lines_(stored_lines_schema()), edit_(internal_document_editor),
      memory_vat_(DANE_ID::columns) {
    const Row dod = kh_.dod();
    pap_ano_ = kh_.firm().utyp_org == OrganisationType::StateFunded && dod[DOD::PAP_ANO];
}

InternalDocument::~InternalDocument() = default;

bool InternalDocument::open() {
    bool opened = false;
    if (arguments_.doklad == EditorArguments::new_document)
        opened = open_draft(DOKLAD1::table, &DOKLAD1_D::table);
    else if (arguments_.doklad == EditorArguments::imported)
        opened = open_draft(DOKLAD2::table, &DOKLAD2_D::table);
    else if (arguments_.doklad == EditorArguments::opening_draft)
        opened = open_draft(DOKLADZ::table, nullptr);
    else
        opened = open_stored();
    // `open_failure_` has a text only when a draft file could not be opened; a stored document
    // whose header is not found gives the bare message.
    if (!opened) {
        kh_.stop("Nebyly otevřeny soubory DOKLAD nebo DOKLAD_D." +
                 (open_failure_.isEmpty() ? QString() : "\n\n" + open_failure_));
        return false;
    }
    if (arguments_.is_new()) {
        // A typed document and the other drafts remember their last kind in separate fields, so
        // work in one does not change the proposal in the other.
        const Field<QString>& remembered =
            arguments_.doklad == EditorArguments::new_document ? DOD::DRUHD1 : DOD::DRUHD2;
        QString kind = kh_.dod()[remembered];
        // The remembered kind may no longer exist. The first kind of the list then replaces it and
        // is remembered at once; with no kinds at all it stays empty and nothing is saved.
        if (!document_kind(kh_, kind)) {
            const QStringList kinds = document_kinds(kh_);
            kind = kinds.isEmpty() ? QString() : kinds.front();
            if (!kind.isEmpty())
                kh_.save_only_row(DOD::table, kh_.dod().set(remembered, kind));
        }
        druh_ = kind;
        // This number is only a proposal to show; `ulozdok` asks for the number again when it
        // stores.
        ncislo_ = nasl_idoklad(kh_, druh_);
        podrozv_ = is_off_balance(kh_, druh_);
    }
    // The window needs at least one row to type into, even for a draft that is still empty.
    if (lines_->is_empty())
        lines_->append(lines_->blank());
    return true;
}

// Exclusive opening makes a second use of the same draft fail here, and `open` shows the message.
// If the VAT file fails after the lines were opened, both are released, so the draft is never left
// half open.
bool InternalDocument::open_draft(const TableDeclaration& lines, const TableDeclaration* vat) {
    try {
        draft_lines_ = kh_.session().open_file(kh_.station().path_of(lines), {.exclusive = true});
        if (vat)
            draft_vat_ = kh_.session().open_file(kh_.station().path_of(*vat), {.exclusive = true});
    } catch (const Error& error) {
        open_failure_ = error.message();
        draft_lines_.reset();
        draft_vat_.reset();
        return false;
    }
    lines_ = draft_lines_.get();
    // A draft without a VAT file keeps its VAT records in memory, so the other methods need not
    // test `vat_` for null. The cast gives both branches one pointer type.
    vat_ = draft_vat_ ? static_cast<RowSet*>(draft_vat_.get()) : &memory_vat_;
    return true;
}

// Copies the stored document into memory and leaves the tables unlocked by this method, which is
// why the save has to compare again. The VAT records are read first, since each line's ANO_D
// depends on them.
bool InternalDocument::open_stored() {
    const auto header = kh_.table(IDOKLADY::table).find(IDOKLADY::ID, arguments_.id);
    if (!header)
        return false;
    druh_ = (*header)[IDOKLADY::DRUH];
    ncislo_ = static_cast<int>((*header)[IDOKLADY::DOKLAD]);
    podrozv_ = is_off_balance(kh_, druh_);
    const std::vector<Row> records = kh_.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, arguments_.id);
    for (const Row& record : records)
        memory_vat_.append(work_vat(record));
    for (const Row& line : stored_work_lines(records))
        memory_lines_.append(line);
    lines_ = &memory_lines_;
    vat_ = &memory_vat_;
    // Remembers the document as it was opened, the base from which the save tells this window's
    // changes from another station's. It has to follow the two assignments above, because
    // `window_state` reads through those pointers.
    edit_.read(window_state());
    return true;
}

namespace {

// Serves both as the key of the document's own VAT record, whose ID is blank, and as the name
// shown for it.
const QString header_key = "dokladu";

// The document's own record is never linked by a line, and a blank link matches nothing, even a
// record whose ID is blank too. Surrounding spaces are ignored.
bool links(const Row& record, const QString& link) {
    return !record[DANE_ID::HLAVICKA] && !is_blank(link) && record[DANE_ID::ID].trimmed() == link.trimmed();
}

/// A line that a correction stores: one with an amount and an account.
bool stored_line(const Row& line) {
    return counts(line) && line[DOKLAD1::UCET] != 0;
}

using KeyedRow = std::pair<QString, Row>;
using Keyed = std::vector<KeyedRow>;

// Null when the key is not there. The pointer leads into `rows` and holds only until that vector
// changes.
const Row* keyed(const Keyed& rows, const QString& key) {
    const auto found = std::ranges::find(rows, key, &KeyedRow::first);
    return found == rows.end() ? nullptr : &found->second;
}

/// The lines that a correction stores, each by the record it came from; a line typed since by its place among the
/// work rows, which cannot be taken for a record.
Keyed keyed_lines(const std::vector<Row>& rows) {
    // The two vectors run in parallel, so `keys[place]` belongs to `kept[place]`; lines that are
    // not stored get no key at all.
    std::vector<Row> kept;
    std::vector<qint64> records;
    for (const Row& line : rows)
        if (stored_line(line)) {
            kept.push_back(line);
            records.push_back(line[RECNO]);
        }
    // A line from the book is keyed by its record number as text, which `write_correction` turns
    // back into a number; the key of a line typed since starts with a plus sign.
    const std::vector<QString> keys = record_keys(records);
    Keyed lines;
    for (size_t place = 0; place < kept.size(); ++place)
        lines.emplace_back(keys[place], kept[place]);
    return lines;
}

/// The key of a stored VAT record: the document's own, or a line's by its identity.
QString record_key(const Row& record) {
    return record[DANE_ID::HLAVICKA] ? header_key : record[DANE_ID::ID].trimmed();
}

/// The VAT records that a correction stores: the document's own and those that the lines link, each with an amount.
Keyed keyed_records(const Keyed& lines, const std::vector<Row>& records) {
    // The own record comes first, then the linked ones in the order of the lines. A record without
    // amounts is left out, and so a correction deletes it from the table.
    Keyed kept;
    const auto with_amounts = [](const Row& record) { return has_vat_amounts(record, true); };
    if (const auto own = std::ranges::find_if(
            records, [&](const Row& record) { return record[DANE_ID::HLAVICKA] && with_amounts(record); });
        own != records.end())
        kept.emplace_back(header_key, *own);
    for (const auto& [key, line] : lines) {
        const QString link = line[DOKLAD1::ID_D];
        // Two lines may link the same record; the second finds its key already kept, so the record
        // is listed once.
        if (!line[DOKLAD1::ANO_D] || is_blank(link) || keyed(kept, link.trimmed()))
            continue;
        const auto record =
            std::ranges::find_if(records, [&](const Row& row) { return links(row, link) && with_amounts(row); });
        if (record != records.end())
            kept.emplace_back(link.trimmed(), *record);
    }
    return kept;
}

/// A line as the question shows it: its account, centre, job, both sides and its text, then what else it holds.
QString shown_line(const Row& line) {
    QStringList shown;
    for (const AnyField& field : std::initializer_list<AnyField>{DOKLAD1::UCET, DOKLAD1::STR, DOKLAD1::ZAK, DOKLAD1::MD,
                                                                 DOKLAD1::DAL, DOKLAD1::POZN})
        shown << merge_text(line, field);
    for (const AnyField& field : std::initializer_list<AnyField>{DOKLAD1::SPARZN, DOKLAD1::PAP_ID})
        if (const QString text = line.value(field).to_text().trimmed(); !text.isEmpty())
            shown << text;
    if (line[DOKLAD1::ANO_D] && !is_blank(line[DOKLAD1::ID_D]))
        shown << "DPH " + line[DOKLAD1::ID_D].trimmed();
    return shown.join(' ');
}

/// A VAT record as the question shows it: all that it holds but its links.
QString shown_vat(const Row& record) {
    QStringList shown;
    for (const Column& column : record.schema()->columns())
        if (column.name != "ID" && column.name != "ID_IDOKL" && column.name != "HLAVICKA")
            shown << merge_text(record, column.name);
    return shown.join(' ');
}

KeyedList<KeyedRow> line_list(const QString& caption) {
    return {caption, &KeyedRow::first, [](const KeyedRow& line) { return shown_line(line.second); }};
}

/// The VAT records, each named by the place of the line that links it; the document's own as the document's.
KeyedList<KeyedRow> vat_list(const QString& caption, const Keyed& lines) {
    // The lines are captured by copy, because the list returned here is used after the argument
    // may be gone.
    return {caption, &KeyedRow::first, [](const KeyedRow& record) { return shown_vat(record.second); },
            [lines](const KeyedRow& record) {
                if (record.first == header_key)
                    return header_key;
                const auto line = std::ranges::find_if(lines, [&](const KeyedRow& line) {
                    return line.second[DOKLAD1::ANO_D] && line.second[DOKLAD1::ID_D].trimmed() == record.first;
                });
                // Places count from one: a record linked by the third line is named "řádku 3". A
                // record that no line links has an empty name.
                return line == lines.end() ? QString() : "řádku " + QString::number(line - lines.begin() + 1);
            }};
}

// The window and the stored document both pass through here, so they are filtered and keyed by the
// same rules and differ only where their contents do. The captions are also the names by which the
// merge is later asked for its lists, so they have to be the same everywhere.
EditState state_of(const QString& line_caption, const QString& vat_caption, const std::vector<Row>& rows,
                   const std::vector<Row>& records) {
    const Keyed lines = keyed_lines(rows);
    EditState state;
    state.add_list(line_caption, line_list(line_caption).entries(lines))
        .add_list(vat_caption, vat_list(vat_caption, lines).entries(keyed_records(lines, records)));
    return state;
}

}

// ANO_D is worked out from the VAT records and not from the link alone: a line whose ID_D points
// at a record that is not among `records` gets false.
Row InternalDocument::work_line(const Row& stored, const std::vector<Row>& records) const {
    Row copy = work_copy(memory_lines_, stored);
    const QString link = stored[KNIHA::ID_D];
    return copy.set(RECNO, stored.number()).set(DOKLAD1::ANO_D, std::ranges::any_of(records, [&](const Row& record) {
                                                    return links(record, link);
                                                }));
}

// `set_header_vat` also blanks the ID of the document's own record; doing the same here keeps an
// untouched record from looking changed.
Row InternalDocument::work_vat(const Row& stored) const {
    Row copy = work_copy(memory_vat_, stored);
    if (copy[DANE_ID::HLAVICKA])
        copy.set(DANE_ID::ID, {});
    return copy;
}

std::vector<Row> InternalDocument::stored_book_lines() const {
    return kh_.table(KNIHA::table).rows([this](const Row& row) { return row[KNIHA::DID] == arguments_.id; });
}

std::vector<Row> InternalDocument::stored_work_lines(const std::vector<Row>& records) const {
    std::vector<Row> lines;
    for (const Row& line : stored_book_lines())
        lines.push_back(work_line(line, records));
    return lines;
}

// Rows without an amount or an account are not part of the state, so the blank row that `open`
// adds after the first reading does not count as a change.
EditState InternalDocument::window_state() const {
    return state_of(kh_.tx("Řádek"), kh_.tx("Záznam DPH"), lines_->rows(), vat_->rows());
}

// Reads the tables again in the way `open_stored` did. No value means that the header is gone,
// which is different from a document without lines.
std::optional<EditState> InternalDocument::stored_state() const {
    if (!kh_.table(IDOKLADY::table).find(IDOKLADY::ID, arguments_.id))
        return std::nullopt;
    const std::vector<Row> records = kh_.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, arguments_.id);
    std::vector<Row> work_records;
    for (const Row& record : records)
        work_records.push_back(work_vat(record));
    return state_of(kh_.tx("Řádek"), kh_.tx("Záznam DPH"), stored_work_lines(records), work_records);
}

// Replaces the work rows by the merged document. It writes into the memory rows directly, so it
// fits only a document opened by `open_stored`, where `lines_` and `vat_` point at them.
void InternalDocument::take_stored(const EditMerge& merge) {
    const QString line_caption = kh_.tx("Řádek");
    const QString vat_caption = kh_.tx("Záznam DPH");
    const std::vector<Row> records = kh_.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, arguments_.id);
    std::vector<Row> stored_vat;
    for (const Row& record : records)
        stored_vat.push_back(work_vat(record));
    const Keyed stored = keyed_lines(stored_work_lines(records));
    // Both row sets are copied out before anything is cleared below, since `lines_` and `vat_` are
    // the memory rows that get refilled.
    const std::vector<Row> window_lines = lines_->rows();
    const std::vector<Row> window_vat = vat_->rows();
    const Keyed typed = keyed_lines(window_lines);

    std::vector<Row> vat;
    std::set<QString> listed;
    for (const auto& [key, record] :
         vat_list(vat_caption, typed)
             .merged(merge, keyed_records(typed, window_vat), keyed_records(stored, stored_vat))) {
        listed.insert(key);
        vat.push_back(record);
    }
    // A record that no stored line links yet, such as one of a line still without its amount, stays in the window
    // unless the other station removed it.
    for (const Row& record : window_vat) {
        const QString key = record_key(record);
        if (!listed.contains(key) && merge.entry(vat_caption, key) != MergeSide::Theirs)
            vat.push_back(record);
    }

    // Merged lines bring their RECNO with them, so the next save can still match each one with its
    // record in the book.
    std::vector<Row> lines;
    for (const auto& [key, line] : line_list(line_caption).merged(merge, typed, stored))
        lines.push_back(line);
    // The lines that a correction does not store, such as the blank one being typed, follow.
    for (const Row& line : window_lines)
        if (!stored_line(line))
            lines.push_back(line);

    memory_vat_.clear();
    for (const Row& record : vat)
        memory_vat_.append(memory_vat_.blank().copy_from(record));
    memory_lines_.clear();
    for (Row line : lines) {
        // The merge may have dropped a VAT record or brought one in, so ANO_D is worked out again
        // from the records that are now in the window.
        const QString link = line[DOKLAD1::ID_D];
        const bool linked = std::ranges::any_of(vat, [&](const Row& record) { return links(record, link); });
        memory_lines_.append(memory_lines_.blank().copy_from(line.set(DOKLAD1::ANO_D, linked)));
    }
    if (memory_lines_.is_empty())
        memory_lines_.append(memory_lines_.blank());
    prepoc_sum();
}

// Does nothing for a stored document, whose kind and number are fixed. For a new one the choice is
// remembered in DOD as the next proposal, and the number follows, because each kind is numbered by
// itself.
void InternalDocument::set_kind(const QString& kind) {
    if (!arguments_.is_new() || kind == druh_)
        return;
    druh_ = kind;
    ncislo_ = nasl_idoklad(kh_, kind);
    kh_.save_only_row(
        DOD::table,
        kh_.dod().set(arguments_.doklad == EditorArguments::new_document ? DOD::DRUHD1 : DOD::DRUHD2, kind));
    // An unknown kind leaves `podrozv_` as it was; `kontrdok` works it out again before it relies
    // on it.
    if (const auto row = document_kind(kh_, kind))
        podrozv_ = (*row)[DRUDOKL::PODROZV];
}

void InternalDocument::prepoc_sum() {
    sumamd_ = lines_->sum(DOKLAD1::MD);
    sumadal_ = lines_->sum(DOKLAD1::DAL);
}

// Stops at the first fault, tells the user and leaves its record in `faulty_line_` for the window
// to go to; 0 means no fault. `lbKontrola` only adds the message of success, while faults are
// reported either way. A document with no amounts passes here, and the saves refuse it.
bool InternalDocument::kontrdok(bool lbKontrola) {
    podrozv_ = is_off_balance(kh_, druh_);
    prepoc_sum();
    // Computed before the lines are checked but reported after them, so a wrong account is named
    // before a difference it may have caused. Off-balance kinds need not balance.
    const bool out_of_balance = sumamd_ != sumadal_ && !podrozv_;
    const Row dod = kh_.dod();
    const Firm& firm = kh_.firm();
    Table& analytic = kh_.table(ANUCTY::table);
    Table& centres = kh_.table(STR::table);
    Table& jobs = kh_.table(UZAKAZ::table);

    QString fault;
    RecordNumber faulty = 0;
    lines_->scan_while([&](const Row& line) {
        // Rows without an amount are not stored, so a half-typed account on one of them must not
        // block the document.
        if (!counts(line))
            return true;
        const int account = line[DOKLAD1::UCET];
        const int centre = line[DOKLAD1::STR];
        const QString job = line[DOKLAD1::ZAK];
        const auto known_centre = [&] { return centres.find(STR::SCIS, centre).has_value(); };
        const auto known_job = [&] { return jobs.find(UZAKAZ::ZCIS, job).has_value(); };
        if (!analytic.find(ANUCTY::AUCET, account)) {
            // With a synthetic account, its flags and the firm's settings decide whether centre
            // and job are looked at. Without one, whatever centre or job was typed still has to
            // exist.
            fault = "Chybný účet !";
        } else if (const auto sucet = synthetic_account_of(kh_, account)) {
            // Centre 0 is a fault only when DVSTR demands a centre; with DVSTR off it passes. A
            // centre other than 0 must be known in both cases.
            if (firm.cfstr && (*sucet)[SYUCTY::SSTRED]) {
                if (centre == 0 && dod[DOD::DVSTR])
                    fault = "Chybí středisko !";
                else if (centre != 0 && !known_centre())
                    fault = "Chybné středisko !";
            }
            // The test for an empty `fault` keeps the message about the centre from being replaced
            // by one about the job.
            if (fault.isEmpty() && firm.cfzak && (*sucet)[SYUCTY::SZAKAZ]) {
                if (is_blank(job) && dod[DOD::DVZAK])
                    fault = "Chybí zakázka !";
                else if (!is_blank(job) && !known_job())
                    fault = "Chybná zakázka !";
            }
        } else if (centre != 0 && !known_centre()) {
            fault = "Chybné středisko !";
        } else if (!is_blank(job) && !known_job()) {
            fault = "Chybná zakázka !";
        }
        // Answering false ends the scan, so later lines are neither checked nor given their
        // abbreviation.
        if (!fault.isEmpty()) {
            faulty = line.number();
            return false;
        }
        if (pap_ano_ && !is_blank(line[DOKLAD1::PAP_ID])) {
            // The scan hands out constant rows, so the abbreviation is set on a copy and written
            // back by its record.
            Row shown = line;
            lines_->update(shown.set(DOKLAD1::PAP_ZKR, pap_abbreviation(line[DOKLAD1::PAP_ID])));
        }
        return true;
    });
    if (!fault.isEmpty()) {
        faulty_line_ = faulty;
        kh_.stop(fault);
        return false;
    }
    if (out_of_balance) {
        // A difference in the sums belongs to no single line, so the first one is named, or 0 when
        // there are no rows.
        const auto first = lines_->first();
        faulty_line_ = first ? first->number() : 0;
        kh_.inform("Rozdíl v součtu MÁ DÁTI a DAL ");
        return false;
    }
    faulty_line_ = 0;
    if (lbKontrola)
        kh_.inform("Doklad je zcela vpořádku. ");
    return true;
}

QString InternalDocument::pap_abbreviation(const QString& pap_id) {
    if (is_blank(pap_id))
        return {};
    const auto operation = kh_.table(PAP_OPERACE::table).find(PAP_OPERACE::ID, pap_id);
    return operation ? (*operation)[PAP_OPERACE::ZKRATKA] : QString("???");
}

std::vector<Row> InternalDocument::lines_with_amount() const {
    return lines_->rows(counts);
}

// Nothing is stored here: the row is a proposal for the header dialog. Period comes from the last
// one used in DOD, both dates from the working date and both persons from the current user.
Row InternalDocument::proposed_header() {
    Row header = kh_.table(IDOKLADY::table).blank();
    const int user = kh_.user().uz_cislo;
    header.set(IDOKLADY::DRUH, druh_)
        .set(IDOKLADY::DOKLAD, ncislo_ = nasl_idoklad(kh_, druh_))
        .set(IDOKLADY::OBDOBI, kh_.dod()[DOD::DOBDU])
        .set(IDOKLADY::DAT, kh_.datum())
        .set(IDOKLADY::DATUSKUT, kh_.datum())
        .set(IDOKLADY::ZAUCT, user)
        .set(IDOKLADY::ODPOVED, user);
    return header;
}

// Stores the work rows as a new document and answers the stored lines for printing, or no value
// when no line has an amount. Header, counter, lines and VAT records share one transaction, so a
// failure cannot use up a number without its document.
std::optional<MemoryRows> InternalDocument::ulozdok(const Row& edited) {
    if (lines_->count(counts) == 0) {
        kh_.oznam("Doklad neobsahuje žádné položky");
        return std::nullopt;
    }
    // The lines are copied for printing, because the work rows are emptied before this method
    // returns.
    MemoryRows printed(lines_->schema());
    Transaction transaction(kh_.session());
    Table& headers = kh_.table(IDOKLADY::table);
    Table& book = kh_.table(KNIHA::table);
    Table& records = kh_.table(DANE_ID::table);

    const QString kind = edited[IDOKLADY::DRUH];
    // The kind may have been changed in the dialog and another station may have stored a document
    // meanwhile, so the number in `edited` is ignored and the next one is taken inside the
    // transaction.
    const int number = nasl_idoklad(kh_, kind);
    const QString id = kh_.new_id(IdKind::OtherDocument, headers);
    Row header = headers.blank();
    header.copy_from(edited);
    header.set(IDOKLADY::ID, id).set(IDOKLADY::DRUH, kind).set(IDOKLADY::DOKLAD, number);
    // The appended row comes back with its record number, which the update at the end needs when
    // the totals are known.
    header = headers.append(header);
    advance_counter(kh_, kind, number);

    Row dod = kh_.dod();
    // The period just used becomes the one that `proposed_header` offers next.
    dod.set(DOD::DOBDU, header[IDOKLADY::OBDOBI]);
    if (arguments_.doklad == EditorArguments::new_document)
        dod.set(DOD::DRUHD1, kind);
    else
        dod.set(DOD::DRUHD2, kind);
    dod.set(DOD::POSL_DOKL, kind.trimmed() + "-" + QString::number(number));
    kh_.save_only_row(DOD::table, dod);

    Decimal turnover;
    int count = 0;
    int vat_count = 0;
    for (Row line : lines_with_amount()) {
        line.set(DOKLAD1::DOKLAD, number)
            .set(DOKLAD1::OBDOBI, header[IDOKLADY::OBDOBI])
            .set(DOKLAD1::DID, id)
            .set(DOKLAD1::DDRUH, kind);
        // Lines of a typed document all take the header's date; lines of other drafts keep the
        // dates they came with.
        if (arguments_.doklad == EditorArguments::new_document)
            line.set(DOKLAD1::DAT, header[IDOKLADY::DAT]);
        Row stored = book.blank();
        stored.copy_from(line);
        // The link is cleared first and set again only when its VAT record is found, so a book
        // line never points at a record that was not stored with it.
        stored.set(KNIHA::ID_D, {}).set(KNIHA::ZUST, false).set(KNIHA::STARY, false);
        if (line[DOKLAD1::ANO_D]) {
            const QString link = line[DOKLAD1::ID_D];
            if (const auto record =
                    vat_->first([&](const Row& row) { return !is_blank(link) && row[DOKLAD1_D::ID] == link; })) {
                stored.set(KNIHA::ID_D, link);
                Row vat_row = records.blank();
                vat_row.copy_from(*record);
                records.append(vat_row.set(DANE_ID::ID_IDOKL, id).set(DANE_ID::HLAVICKA, false));
                ++vat_count;
            }
        }
        book.append(stored);
        printed.append(line);
        // Turnover adds up the MD side only: a line with 100 MD and one with 100 DAL give turnover
        // 100 and count 2.
        turnover += line[DOKLAD1::MD];
        ++count;
    }
    const auto header_record = vat_->first([](const Row& row) { return row[DOKLAD1_D::HLAVICKA]; });
    if (header_record && has_vat_amounts(*header_record, false)) {
        Row vat_row = records.blank();
        vat_row.copy_from(*header_record);
        // The document's own record is marked by HLAVICKA and has a blank ID, so no line can link
        // it.
        records.append(vat_row.set(DANE_ID::ID_IDOKL, id).set(DANE_ID::HLAVICKA, true).set(DANE_ID::ID, {}));
        ++vat_count;
    }
    headers.update(header.set(IDOKLADY::POC, count).set(IDOKLADY::OBRAT, turnover).set(IDOKLADY::POC_DPH, vat_count));
    transaction.commit();
    // The window is emptied only once the document is stored, so that a save that fails keeps what was typed.
    ncislo_ = number;
    vymazat();
    ncislo_ = nasl_idoklad(kh_, druh_);
    kh_.row_changed(id);
    return printed;
}

// `edit_` runs the save and calls back: it asks for both states, has `take_stored` refill the
// window from a merge and has `write_correction` write one inside its transaction.
bool InternalDocument::uloz_opravu() {
    return edit_.save(kh_,
                      {
                          .window = [this] { return window_state(); },
                          .stored = [this] { return stored_state(); },
                          .take_stored = [this](const EditMerge& merge) { take_stored(merge); },
                          .write = [this](const EditMerge& merge,
                                          Transaction& transaction) { return write_correction(merge, transaction); },
                          .record = kh_.tx("Doklad"),
                      });
}

// Writes a merged correction: VAT records first, then the lines that link them, then the header
// totals. The order matters, because a line's link is kept only if its record is already in
// `kept_records`.
Verdict InternalDocument::write_correction(const EditMerge& merge, Transaction& transaction) {
    Table& headers = kh_.table(IDOKLADY::table);
    // The save found the header under the lock just before.
    Row header = headers.find(IDOKLADY::ID, arguments_.id).value();
    const QString line_caption = kh_.tx("Řádek");
    const QString vat_caption = kh_.tx("Záznam DPH");
    Table& records = kh_.table(DANE_ID::table);
    const std::vector<Row> stored_records = records.find_all(DANE_ID::ID_IDOKL, arguments_.id);
    std::vector<Row> stored_vat;
    for (const Row& record : stored_records)
        stored_vat.push_back(work_vat(record));
    const Keyed stored = keyed_lines(stored_work_lines(stored_records));
    const Keyed typed = keyed_lines(lines_->rows());

    // The VAT records: what the merge leaves out goes, with any record that no stored line links, and what it takes
    // from the window is written over the record as stored, or added. The other records stay as they are stored.
    const KeyedList<KeyedRow> vat_records = vat_list(vat_caption, typed);
    const std::vector<EditMerge::Entry> vat = merge.list(vat_caption);
    std::map<QString, Row> kept_records;
    for (const Row& record : stored_records) {
        const QString key = record_key(record);
        // Of two stored records with the same key only the first is kept, so each key has one
        // record to write over.
        if (std::ranges::find(vat, key, &EditMerge::Entry::key) == vat.end() || kept_records.contains(key))
            records.remove(record);
        else
            kept_records.emplace(key, record);
    }
    for (const auto& [written, before] :
         vat_records.writes(merge, keyed_records(typed, vat_->rows()), keyed_records(stored, stored_vat)).written) {
        const auto& [key, typed_record] = written;
        const bool own = key == header_key;
        // A record that no stored line linked is still written over, never doubled.
        const auto found = kept_records.find(key);
        Row record = found == kept_records.end() ? records.blank() : found->second;
        // The document's identity and HLAVICKA are set after the copy, which would otherwise put
        // the window's values in their place; a record typed since has no ID_IDOKL yet.
        record.copy_from(typed_record).set(DANE_ID::ID_IDOKL, arguments_.id).set(DANE_ID::HLAVICKA, own);
        if (own)
            record.set(DANE_ID::ID, {});
        if (found == kept_records.end())
            kept_records.emplace(key, records.append(record));
        else
            records.update(record);
    }

    // The lines, the same way, each over its own record. A line typed since takes the date of the line before it, or
    // the document's.
    Table& book = kh_.table(KNIHA::table);
    const std::vector<EditMerge::Entry> listed = merge.list(line_caption);
    // Lines that the merge no longer lists are deleted by record number; those taken over from
    // another station are listed and stay untouched.
    for (const Row& line : stored_book_lines())
        if (std::ranges::find(listed, QString::number(line.number()), &EditMerge::Entry::key) == listed.end())
            book.remove(line);
    // Lines dated the 5th, blank, the 10th and blank get the 5th, 5th, 10th and 10th. A blank date
    // before the first dated line becomes the header's. All typed lines pass through, not just the
    // written ones, so that the carried date is right.
    std::map<QString, Date> dates;
    Date carried = header[IDOKLADY::DAT];
    for (const auto& [key, line] : typed) {
        if (!line[DOKLAD1::DAT].is_empty())
            carried = line[DOKLAD1::DAT];
        dates[key] = carried;
    }
    // `before` is the line as it is stored now, or empty when the book has none under that key.
    for (const auto& [written, before] : line_list(line_caption).writes(merge, typed, stored).written) {
        const auto& [key, line] = written;
        // A line kept here that another station removed takes its record back, and with it its place.
        const std::optional<Row> taken_back =
            before || key.startsWith('+') ? std::nullopt : take_back(book, key.toLongLong(), [this](const Row& row) {
                return row[KNIHA::DID] == arguments_.id;
            });
        // A stored or recovered record keeps its own period, number and kind; only a blank one has
        // to take them from the header.
        Row stored_line = before       ? book.read(RecordNumber(before->second[RECNO]))
                          : taken_back ? *taken_back
                                       : book.blank()
                                             .set(KNIHA::DID, arguments_.id)
                                             .set(KNIHA::OBDOBI, header[IDOKLADY::OBDOBI])
                                             .set(KNIHA::DOKLAD, header[IDOKLADY::DOKLAD])
                                             .set(KNIHA::DDRUH, header[IDOKLADY::DRUH])
                                             .set(KNIHA::ZUST, header[IDOKLADY::ZUST]);
        // A line links only a record that is stored with it.
        const QString link = line[DOKLAD1::ANO_D] ? line[DOKLAD1::ID_D].trimmed() : QString();
        take_posting(stored_line, line)
            .set(KNIHA::DAT, dates[key])
            .set(KNIHA::ID_D, kept_records.contains(link) ? link : QString());
        if (before || taken_back)
            book.update(stored_line);
        else
            book.append(stored_line);
    }

    // The header counts what is stored now.
    Decimal turnover;
    int count = 0;
    // Counted from the book and not from the window, because the document may also hold lines that
    // another station added.
    for (const Row& line : stored_book_lines()) {
        turnover += line[KNIHA::MD];
        ++count;
    }
    headers.update(header.set(IDOKLADY::OBRAT, turnover)
                       .set(IDOKLADY::POC, count)
                       .set(IDOKLADY::POC_DPH, int(kept_records.size())));
    // Other windows hear of the change only after the commit, when they can read it.
    transaction.after_commit([this] { kh_.row_changed(arguments_.id); });
    return Verdict::stores();
}

// Stores the opening balance as document number 0 of the reserved kind. There are three ways: a
// draft typed anew first clears the old lines, a correction of an existing header writes over its
// lines, and otherwise the lines are appended.
bool InternalDocument::ulozpoc(const Row& edited) {
    if (lines_->count(counts) == 0) {
        kh_.stop("Doklad neobsahuje žádné položky.");
        return false;
    }
    const int urokp = kh_.firm().urokp;
    Transaction transaction(kh_.session());
    Table& headers = kh_.table(IDOKLADY::table);
    Table& book = kh_.table(KNIHA::table);
    const bool typed_anew = arguments_.doklad == EditorArguments::opening_draft;
    if (typed_anew) {
        kh_.notice("Mažu pohyby za období " + format(urokp, "9999/99"));
        // Takes out every line of the opening period, whatever its document, and every line marked
        // ZUST in any other period. Being inside the transaction, the deletion is undone if the
        // save fails later.
        book.remove_where([&](const Row& line) { return line[KNIHA::OBDOBI] == urokp || line[KNIHA::ZUST]; });
    }
    // A record number other than 0 means that `edited` was read from the table, so its lines are
    // already in the book.
    const bool rewrites = !typed_anew && edited.number() != 0;
    Row header = make_room_for_document_zero(headers);
    // The identity already on document zero wins, then the one in `edited`, and a new one is made
    // only when both are blank. Lines already in the book thus stay joined to their header.
    QString id = header[IDOKLADY::ID];
    if (is_blank(id))
        id = is_blank(edited[IDOKLADY::ID]) ? kh_.new_id(IdKind::OtherDocument, headers) : edited[IDOKLADY::ID];

    std::vector<Row> stored;
    // Left empty unless lines are rewritten, which makes the writer below append every line.
    if (rewrites)
        stored = book.rows([&](const Row& line) { return line[KNIHA::DID] == id; });
    Overwriter lines(book, std::move(stored));
    Decimal turnover;
    int count = 0;
    for (const Row& line : lines_with_amount()) {
        lines.write([&](Row& row) {
            // Every line gets the firm's opening period and the ZUST mark, whatever the header
            // says, and no VAT link, as the opening balance stores no VAT records.
            row.set(KNIHA::DID, id)
                .set(KNIHA::ZUST, true)
                .set(KNIHA::DOKLAD, 0)
                .set(KNIHA::DDRUH, reserved_kind)
                .set(KNIHA::DAT, edited[IDOKLADY::DAT])
                .set(KNIHA::OBDOBI, urokp)
                .set(KNIHA::ID_D, {});
            take_posting(row, line);
        });
        turnover += line[DOKLAD1::MD];
        ++count;
    }
    // Fewer lines than before would otherwise leave the old ones at the end in the book.
    if (rewrites)
        lines.remove_rest();
    // Only what the user can fill in comes from `edited`; identity, kind, number and totals are
    // set below, so the dialog cannot change them.
    for (const AnyField& field :
         std::initializer_list<AnyField>{IDOKLADY::DAT, IDOKLADY::DATUSKUT, IDOKLADY::OBDOBI, IDOKLADY::UCTOVAL,
                                         IDOKLADY::ZAUCT, IDOKLADY::ODPOVED, IDOKLADY::POZN, IDOKLADY::OPRAVY})
        header.set_value(field, edited.value(field));
    headers.update(header.set(IDOKLADY::ID, id)
                       .set(IDOKLADY::ZUST, true)
                       .set(IDOKLADY::DRUH, reserved_kind)
                       .set(IDOKLADY::DOKLAD, 0)
                       .set(IDOKLADY::OBRAT, turnover)
                       .set(IDOKLADY::POC, count));
    keep_next_period_in_year(kh_);
    transaction.commit();
    vymazat();
    kh_.row_changed(id);
    return true;
}

// An empty condition matches every row. A blank line is added at once, so that the window is never
// without one, and a new document gets its next number.
void InternalDocument::vymazat() {
    vat_->remove_where({});
    lines_->remove_where({});
    lines_->append(lines_->blank());
    sumamd_ = sumadal_ = {};
    if (arguments_.is_new())
        ncislo_ = nasl_idoklad(kh_, druh_);
}

// Answers the record of the empty line. Contents move between records instead of the records
// themselves, so the order stays that of the record numbers; VAT link and RECNO move along with
// each line.
RecordNumber InternalDocument::vloz_radek(RecordNumber before) {
    const std::vector<Row> listed = lines_->rows();
    if (before == 0)
        return lines_->append(lines_->blank()).number();
    auto from = std::find_if(listed.begin(), listed.end(), [&](const Row& row) { return row.number() == before; });
    if (from == listed.end())
        return lines_->append(lines_->blank()).number();
    // Every line from this one on moves one place down; the last one goes into a new row at the end.
    Row last = lines_->blank();
    last.copy_from(listed.back());
    lines_->append(last);
    // With A, B, C and an insert before B, a new row takes C, C's row takes B and B's row is
    // blanked. Sources are read from the copy in `listed`, so a row already written over does no
    // harm. Inserting before the last line skips the loop.
    for (auto it = listed.end() - 1; it != from; --it) {
        Row target = *it;
        target.copy_from(*(it - 1));
        lines_->update(target);
    }
    Row blank_row = *from;
    blank_row.copy_from(lines_->blank());
    lines_->update(blank_row);
    return before;
}

// When there is none yet, the answer is a blank row with record number 0 that is not added to
// `vat_`; `set_header_vat` appends it if the user keeps it.
Row InternalDocument::header_vat() const {
    if (const auto record = vat_->first([](const Row& row) { return row[DOKLAD1_D::HLAVICKA]; }))
        return *record;
    Row record = vat_->blank();
    return record.set(DOKLAD1_D::HLAVICKA, true);
}

bool InternalDocument::dph_hlavicka() const {
    return vat_->first([](const Row& row) { return row[DOKLAD1_D::HLAVICKA]; }).has_value();
}

// A date already filled in is left alone together with its period; when the date is empty, both
// come from the working date so that they agree.
void InternalDocument::propose_vat_date(Row& record) const {
    if (record[DOKLAD1_D::DUZP].is_empty())
        record.set(DOKLAD1_D::DUZP, kh_.datum()).set(DOKLAD1_D::OBDOBI, obdobi(kh_.datum()));
}

void InternalDocument::set_header_vat(const Row& record, bool removed) {
    Row stored = record;
    if (removed) {
        // The row is blanked and not deleted. With HLAVICKA gone, `dph_hlavicka` answers false and
        // the saves no longer find it. A record that was never added needs nothing.
        if (stored.number() != 0)
            vat_->update(stored.copy_from(vat_->blank()));
        return;
    }
    stored.set(DOKLAD1_D::HLAVICKA, true).set(DOKLAD1_D::ID, {});
    if (stored.number() == 0)
        vat_->append(stored);
    else
        vat_->update(stored);
}

// A link whose record is not found is treated like no link: the answer is a blank record with a
// new identity, which joins the rows only through `set_line_vat`.
Row InternalDocument::line_vat(const Row& line) {
    const QString link = line[DOKLAD1::ID_D];
    if (!is_blank(link))
        if (const auto record = vat_->first([&](const Row& row) { return row[DOKLAD1_D::ID] == link; }))
            return *record;
    Row record = vat_->blank();
    return record.set(DOKLAD1_D::ID, kh_.new_id(IdKind::VatRecord));
}

void InternalDocument::set_line_vat(Row line, const Row& record, bool stored) {
    if (!stored) {
        // Only the link goes. The VAT record may stay in `vat_`, but the saves store just the
        // records that a line links.
        lines_->update(line.set(DOKLAD1::ID_D, {}).set(DOKLAD1::ANO_D, false));
        return;
    }
    Row kept = record;
    kept.set(DOKLAD1_D::HLAVICKA, false);
    if (kept.number() == 0)
        vat_->append(kept);
    else
        vat_->update(kept);
    // The identity given by `line_vat` becomes the line's link, and ANO_D is set with it, because
    // the saves follow a link only when both are there.
    lines_->update(line.set(DOKLAD1::ID_D, record[DOKLAD1_D::ID]).set(DOKLAD1::ANO_D, true));
}

// Replaces everything in the window by a copy of another document, read from the current tables or
// from the previous year's folder named in DOD.
void InternalDocument::nacist_vzor(const QString& id, bool previous_year) {
    std::vector<Row> template_lines;
    std::vector<Row> template_vat;
    if (!previous_year) {
        template_lines = kh_.table(KNIHA::table).rows([&](const Row& row) { return row[KNIHA::DID] == id; });
        template_vat = kh_.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, id);
    } else {
        const QString folder = kh_.dod()[DOD::DCKNIHAS].trimmed();
        const auto read = [&](const TableDeclaration& table, const AnyField& key) {
            // No folder or no such file gives no rows, so the result is a window with one blank
            // line and not an error.
            const QString path = Paths::join_path(folder, table.file);
            if (folder.isEmpty() || !kh_.session().exists(path))
                return std::vector<Row>{};
            auto opened = kh_.session().open_file(path, {.read_only = true});
            return opened->rows([&](const Row& row) { return row.value(key).to_text() == id; });
        };
        template_lines = read(KNIHA::table, KNIHA::DID);
        template_vat = read(DANE_ID::table, DANE_ID::ID_IDOKL);
    }
    vat_->remove_where({});
    lines_->remove_where({});
    for (const Row& record : template_vat)
        if (record.value(DANE_ID::HLAVICKA).to_bool())
            vat_->append(work_copy(*vat_, record).set(DOKLAD1_D::ID, {}));
    for (const Row& stored : template_lines) {
        // Only the posting fields are copied, so date, number and document identity of the
        // template do not get into the new lines. A table of the other year need not have every
        // column, hence the test for each field.
        Row line = lines_->blank();
        for (const AnyField& field : std::initializer_list<AnyField>{
                 KNIHA::UCET, KNIHA::STR, KNIHA::ZAK, KNIHA::MD, KNIHA::DAL, KNIHA::POZN, KNIHA::SPARZN, KNIHA::PAP_ID})
            if (stored.has_field(field))
                line.set_value(field.name, stored.value(field));
        const QString link = stored.has_field(KNIHA::ID_D) ? stored.value(KNIHA::ID_D).to_text().trimmed() : QString();
        const auto record = std::find_if(template_vat.begin(), template_vat.end(), [&](const Row& row) {
            return !link.isEmpty() && row.value(DANE_ID::ID).to_text().trimmed() == link;
        });
        if (record != template_vat.end()) {
            // The copied record gets a new identity and the line links that one, so the new
            // document does not share a VAT record with its template.
            const QString fresh = kh_.new_id(IdKind::VatRecord);
            vat_->append(work_copy(*vat_, *record).set(DOKLAD1_D::ID, fresh).set(DOKLAD1_D::HLAVICKA, false));
            line.set(DOKLAD1::ANO_D, true).set(DOKLAD1::ID_D, fresh);
        }
        lines_->append(line);
    }
    if (lines_->is_empty())
        lines_->append(lines_->blank());
    prepoc_sum();
}

// Brings imported lines in line with the firm's settings: without centres STR becomes 0, and for a
// synthetic account without SSTRED it becomes the centre from DREZ. Lines whose account has no
// synthetic one keep their centre.
void InternalDocument::finish_import() {
    const Firm& firm = kh_.firm();
    const int overhead = kh_.dod()[DOD::DREZ];
    for (Row line : lines_->rows()) {
        if (!firm.cfstr) {
            line.set(DOKLAD1::STR, 0);
        } else {
            const auto synthetic = synthetic_account_of(kh_, line[DOKLAD1::UCET]);
            if (synthetic && !(*synthetic)[SYUCTY::SSTRED])
                line.set(DOKLAD1::STR, overhead);
        }
        // Rows that did not change are not written again.
        if (line.is_changed())
            lines_->update(line);
    }
    if (auto record = vat_->first([](const Row& row) { return row[DOKLAD1_D::HLAVICKA]; }))
        vat_->update(record->set(DOKLAD1_D::ID, {}));
    if (lines_->is_empty())
        lines_->append(lines_->blank());
    prepoc_sum();
}

// False means an empty new text or a refusal. After consent the answer is true, even if no note
// contained the old text.
bool InternalDocument::replace_notes(QString old_text, QString new_text) {
    old_text = old_text.trimmed();
    new_text = new_text.trimmed();
    if (new_text.isEmpty())
        return false;
    const QString question = old_text.isEmpty() ? "Zapsat do všech řádků text:\n" + new_text + " ?"
                                                : "Přepsat část poznámky '" + old_text + "'\nna '" + new_text + "' ?";
    if (!kh_.ask(question))
        return false;
    constexpr int note_width = 30;
    // Only lines with an amount are changed, so the blank row being typed gets no text.
    for (Row line : lines_->rows(counts)) {
        QString note = line[DOKLAD1::POZN];
        if (old_text.isEmpty()) {
            note = new_text;
        } else {
            const int at = note.indexOf(old_text);
            if (at < 0)
                continue;
            // Only the first occurrence in each note is replaced: with "leden" and "únor", "Nájem
            // leden" becomes "Nájem únor". A result longer than 30 characters loses its end in the
            // update below.
            note = note.left(at) + new_text + note.mid(at + old_text.size());
        }
        lines_->update(line.set(DOKLAD1::POZN, note.left(note_width)));
    }
    return true;
}

// Refreshes the names shown beside account and centre. An unknown number gives an empty name,
// which also clears one left from an earlier value.
void InternalDocument::fill_names() {
    for (Row line : lines_->rows()) {
        const auto account = kh_.table(ANUCTY::table).find(ANUCTY::AUCET, line[DOKLAD1::UCET]);
        const auto centre = kh_.table(STR::table).find(STR::SCIS, line[DOKLAD1::STR]);
        line.set(DOKLAD1::NAZ_UCT, account ? (*account)[ANUCTY::ANAZEV] : QString())
            .set(DOKLAD1::NAZ_STR, centre ? (*centre)[STR::SNAZ] : QString());
        if (line.is_changed())
            lines_->update(line);
    }
}

}
