/*
 * Lists accounting lines and VAT records whose document or header is gone, deletes them on
 * request, and does two more repairs: re-sorting the ledger and restoring note texts. Both listing
 * functions return rows in memory that carry the record number of each finding. The matching purge
 * takes that list, goes back to the table by that number and tests the record again inside a
 * transaction. Journal lines are checked against the cash, bank and invoice documents, ledger
 * lines and VAT records against the headers in IDOKLADY. The re-sorting replaces whole tables and
 * therefore opens them exclusively.
 */
#include "admin/administrator_tasks.h"

#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "posting/hlaknif.h"

#include <set>
#include <unordered_map>

namespace vorn {
namespace {

std::set<QString> identities(Kh& kh, const TableDeclaration& table) {
    std::set<QString> found;
    kh.table(table).scan([&](const Row& row) { found.insert(row.value("ID").to_text()); });
    return found;
}

/// The documents a journal line may come from.
struct Sources {
    // Reads the three tables once, so that testing a line is a set lookup. The sets are a
    // snapshot: a document added later is not seen, so a purge needs a new instance, not the one
    // that made the list.
    explicit Sources(Kh& kh)
        : cash(identities(kh, POKLADNA::table)), bank(identities(kh, PLATBY::table)),
          invoices(identities(kh, FAKTURY::table)) {}

    /// Whether the line has lost its document; `by_counter` tells that its invoice was the counter document.
    bool is_orphan(const Row& line, bool* by_counter = nullptr) const {
        // The first letter of the source type decides; the counter document is looked at only when
        // the source is none of P, B and F. A line of type "FO" is tested by DID even when STYP
        // begins with F too.
        const QString type = line[HLAKNIF::DTYP];
        if (type.startsWith('P'))
            return !cash.contains(line[HLAKNIF::DID]);
        if (type.startsWith('B'))
            return !bank.contains(line[HLAKNIF::DID]);
        if (type.startsWith('F'))
            return !invoices.contains(line[HLAKNIF::DID]);
        if (line[HLAKNIF::STYP].startsWith('F')) {
            // Set before the lookup, so it tells which document was tested, not whether that
            // document is missing.
            if (by_counter)
                *by_counter = true;
            return !invoices.contains(line[HLAKNIF::SID]);
        }
        // Neither a known source nor an invoice as counter document: there is nothing to look up,
        // and the line counts as orphaned.
        return true;
    }

    std::set<QString> cash;
    std::set<QString> bank;
    std::set<QString> invoices;
};

}

MemoryRows orphan_postings(Kh& kh) {
    MemoryRows listed(CISTIT_HK::columns);
    const Sources sources(kh);
    kh.table(HLAKNIF::table).scan([&](const Row& line) {
        bool by_counter = false;
        if (!sources.is_orphan(line, &by_counter))
            return;
        // The caption names the type of the document that was looked for, while the DTYP and DID
        // columns below keep the source fields as stored.
        const QString type = by_counter ? line[HLAKNIF::STYP] : line[HLAKNIF::DTYP];
        // The caption is cut to the 20 characters of DOKLAD: a two-letter type and the hyphen
        // leave 17 for the note. RECNO must be the line's own record number, since the purge finds
        // the line by nothing else.
        listed.append(listed.blank()
                          .set(CISTIT_HK::DOKLAD, (type + "-" + line[HLAKNIF::POZN].trimmed()).left(20))
                          .set(CISTIT_HK::OBDOBI, line[HLAKNIF::OBDOBI])
                          .set(CISTIT_HK::DAT, line[HLAKNIF::DAT])
                          .set(CISTIT_HK::UCET, line[HLAKNIF::UCET])
                          .set(CISTIT_HK::STR, line[HLAKNIF::STR])
                          .set(CISTIT_HK::MD, line[HLAKNIF::MD])
                          .set(CISTIT_HK::DAL, line[HLAKNIF::DAL])
                          .set(CISTIT_HK::DTYP, line[HLAKNIF::DTYP])
                          .set(CISTIT_HK::DID, line[HLAKNIF::DID])
                          .set(CISTIT_HK::RECNO, qint64(line.number())));
    });
    const std::set<QString> headers = identities(kh, IDOKLADY::table);
    kh.table(KNIHA::table).scan([&](const Row& line) {
        if (headers.contains(line[KNIHA::DID]))
            return;
        // KNIHA marks a ledger line. Journal and ledger have separate record numbers, so number 5
        // alone would be ambiguous; the purge chooses the table by this flag.
        listed.append(listed.blank()
                          .set(CISTIT_HK::DOKLAD,
                               ("kniha-" + line[KNIHA::DDRUH] + "-" + QString::number(line[KNIHA::DOKLAD])).left(20))
                          .set(CISTIT_HK::OBDOBI, line[KNIHA::OBDOBI])
                          .set(CISTIT_HK::DAT, line[KNIHA::DAT])
                          .set(CISTIT_HK::UCET, line[KNIHA::UCET])
                          .set(CISTIT_HK::STR, line[KNIHA::STR])
                          .set(CISTIT_HK::MD, line[KNIHA::MD])
                          .set(CISTIT_HK::DAL, line[KNIHA::DAL])
                          .set(CISTIT_HK::DTYP, line[KNIHA::DTYP])
                          .set(CISTIT_HK::DID, line[KNIHA::DID])
                          .set(CISTIT_HK::RECNO, qint64(line.number()))
                          .set(CISTIT_HK::KNIHA, true));
    });
    return listed;
}

void purge_postings(Kh& kh, const MemoryRows& listed) {
    Table& journal = kh.table(HLAKNIF::table);
    Table& ledger = kh.table(KNIHA::table);
    Transaction transaction(kh.session());
    // Tested again, since the documents may have come back meanwhile.
    const Sources sources(kh);
    const std::set<QString> headers = identities(kh, IDOKLADY::table);
    listed.scan([&](const Row& entry) {
        const auto number = RecordNumber(entry[CISTIT_HK::RECNO]);
        Table& lines = entry[CISTIT_HK::KNIHA] ? ledger : journal;
        // Record numbers start at 1, and the table may have become shorter since the list was
        // made; an entry outside the range is skipped.
        if (number < 1 || number > lines.record_count())
            return;
        const Row line = lines.read(number);
        // The same tests as in the listing, against the sets just read. A line whose document has
        // returned stays.
        const bool still_orphan =
            entry[CISTIT_HK::KNIHA] ? !headers.contains(line[KNIHA::DID]) : sources.is_orphan(line);
        // Reading by number can give a record that is already deleted, so that is checked before
        // removing.
        if (!line.is_deleted() && still_orphan)
            lines.remove(line);
    });
    transaction.commit();
}

MemoryRows orphan_vat_records(Kh& kh) {
    const std::set<QString> headers = identities(kh, IDOKLADY::table);
    // The columns of DANE_ID with the record number added, so that a listed record can be shown in
    // full and found again.
    MemoryRows listed(Schema::make(DANE_ID::columns)->extended({Column("RECNO", FieldType::Number, 10)}));
    kh.table(DANE_ID::table).scan([&](const Row& record) {
        if (!headers.contains(record[DANE_ID::ID_IDOKL]))
            listed.append(listed.blank().copy_from(record).set_value("RECNO", Value(qint64(record.number()))));
    });
    return listed;
}

void purge_vat_records(Kh& kh, const MemoryRows& listed) {
    Table& records = kh.table(DANE_ID::table);
    Transaction transaction(kh.session());
    const std::set<QString> headers = identities(kh, IDOKLADY::table);
    // By record number: the identity of a header's VAT record is blank, so it would find another document's.
    listed.scan([&](const Row& entry) {
        const RecordNumber number = entry.value("RECNO").to_int64();
        if (number < 1 || number > records.record_count())
            return;
        const Row record = records.read(number);
        // The number may by now hold a record of another header, so the header's identity must
        // still equal the listed one before the record is removed.
        if (!record.is_deleted() && record[DANE_ID::ID_IDOKL] == entry[DANE_ID::ID_IDOKL] &&
            !headers.contains(record[DANE_ID::ID_IDOKL]))
            records.remove(record);
    });
    transaction.commit();
}

Resorting setridit_hk(Kh& kh, bool headers) {
    // The station's own open tables would stand in the way of opening them exclusively.
    kh.session().close_all();
    OpenMode exclusive;
    exclusive.exclusive = true;
    Table* documents = kh.use(IDOKLADY::table.alias, kh.station().path_of(IDOKLADY::table), exclusive);
    Table* ledger = documents ? kh.use(KNIHA::table.alias, kh.station().path_of(KNIHA::table), exclusive) : nullptr;
    // Each table is tried only after the one before it opened, so a null here means that at least
    // one was refused. The VAT table is only held open; its rows are not touched.
    Table* vat = ledger ? kh.use(DANE_ID::table.alias, kh.station().path_of(DANE_ID::table), exclusive) : nullptr;
    if (!vat) {
        kh.session().close_all();
        return Resorting::Refused;
    }
    std::vector<Row> header_rows = documents->rows();
    // A stable sort keeps the stored order within a period: headers of 202402, 202401, 202402
    // become 202401 and then the two of 202402 as they stood.
    if (headers)
        std::ranges::stable_sort(header_rows, {}, [](const Row& header) { return header[IDOKLADY::OBDOBI]; });
    // Built after the sort above, so the lines follow the new order of the headers. Should an
    // identity occur twice, the first position counts.
    std::unordered_map<QString, int> position;
    for (int index = 0; index < int(header_rows.size()); ++index)
        position.emplace(header_rows[index][IDOKLADY::ID], index);
    std::vector<Row> lines = ledger->rows();
    // Every line must have its header before anything is rewritten.
    if (std::ranges::any_of(lines, [&](const Row& line) { return !position.contains(line[KNIHA::DID]); })) {
        kh.session().close_all();
        return Resorting::HeaderMissing;
    }
    // The lookup cannot fail, as missing headers were ruled out above. With headers A and B at 0
    // and 1, lines B1, A1, B2 become A1, B1, B2.
    std::ranges::stable_sort(lines, {}, [&](const Row& line) { return position.at(line[KNIHA::DID]); });
    if (headers)
        documents->replace_rows(header_rows);
    ledger->replace_rows(lines);
    kh.session().close_all();
    return Resorting::Done;
}

void nastav_pozn(Kh& kh) {
    // The settings row is read once and handed to each call that composes a text.
    const Row dod = kh.dod();
    std::unordered_map<QString, Row> cash;
    kh.table(POKLADNA::table).scan([&](const Row& row) { cash.emplace(row[POKLADNA::ID], row); });
    std::unordered_map<QString, Row> bank;
    kh.table(PLATBY::table).scan([&](const Row& row) { bank.emplace(row[PLATBY::ID], row); });
    std::unordered_map<QString, Row> invoices;
    kh.table(FAKTURY::table).scan([&](const Row& row) { invoices.emplace(row[FAKTURY::ID], row); });

    const auto text_of = [&](const std::unordered_map<QString, Row>& documents,
                             const QString& id) -> std::optional<QString> {
        const auto found = documents.find(id);
        // No document means no text, and the line keeps the note it has.
        if (found == documents.end())
            return std::nullopt;
        return journal_text(dod, found->second, CashSideRule::AsStored);
    };
    // Chooses the document in the same order as Sources::is_orphan: source type first, then an
    // invoice as counter document.
    const auto note_of = [&](const Row& line) -> std::optional<QString> {
        const QString type = line[HLAKNIF::DTYP];
        if (type.startsWith('P'))
            return text_of(cash, line[HLAKNIF::DID]);
        if (type.startsWith('B'))
            return text_of(bank, line[HLAKNIF::DID]);
        if (type.startsWith('F'))
            return text_of(invoices, line[HLAKNIF::DID]);
        if (line[HLAKNIF::STYP].startsWith('F'))
            return text_of(invoices, line[HLAKNIF::SID]);
        return std::nullopt;
    };
    Table& journal = kh.table(HLAKNIF::table);
    Transaction transaction(kh.session());
    // Lines with IPOZN set have a note of their own and are left out. Of the others, only those
    // whose text really differs are written.
    for (Row& line : journal.rows([](const Row& row) { return !row[HLAKNIF::IPOZN]; }))
        if (const auto note = note_of(line); note && line.set(HLAKNIF::POZN, *note).is_changed())
            journal.update(line);
    transaction.commit();
}

}
