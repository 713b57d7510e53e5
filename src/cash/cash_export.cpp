/*
 * Exports the cash documents of one period into DBF tables, two for a desk: its documents and
 * their journal lines. export_cash takes the posting lock, groups the documents by desk and writes
 * both tables before it touches the books. Then post_unposted moves what is still unposted against
 * the export account, in a transaction for that desk. The files are mailed, if so set, after the
 * lock is released. The result is empty when the lock was not obtained, and otherwise a number of
 * desks.
 */
#include "cash/cash_export.h"

#include "cash/exchange_settings.h"
#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/cash_side.h"
#include "frame/kh.h"
#include "frame/mail.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/memory_rows.h"
#include "posting/aktualni_obdobi.h"
#include "posting/hlaknif.h"

#include <algorithm>
#include <optional>
#include <set>

namespace vorn {
namespace {

using namespace POKLADNA;

struct DeskPair {
    QString desk;
    QString cash_file;
    QString journal_file;
};

/// Clears the sending books of what the receiving installation will post: the unposted rest of each document goes
/// against the cash export account, in the desk's current period.
void post_unposted(Kh& kh, const PostingLocks& locks, const std::vector<Row>& documents) {
    const int export_account = kh.dod()[DOD::DEXPP];
    Table& cash = kh.table(POKLADNA::table);
    for (const Row& listed : documents) {
        // Read again by its number, so that the update starts from the stored row and the caller's
        // list keeps the state that went into the file.
        Row document = cash.read(listed.number());
        // A posted document has nothing to clear, and without its desk there is no current period
        // to post in.
        if (document[ZRUPO] || !kh.table(POKL::table).find(POKL::DRUPO, document[OZNPO]))
            continue;
        // This can differ from the exported period: documents of 2014/01 are posted into 2014/02
        // when the desk has already moved on.
        const int period = aktualni_obdobi::pokladny(kh, document[OZNPO]);
        Hlaknif journal(kh, locks, new_operation(kh, document, "Zaúčtování pokladny", period));
        const QString text = journal.operation().pozn;
        const Decimal rest = document[ZBYPO];
        const Assignment desk{document[ANUPO], document[STRPO]};
        const Assignment counter{export_account, document[STRPO]};
        // Both lines carry the same amount on opposite sides. A receipt with a rest of 300 puts
        // 300 first for the desk and second for the export account. The rest of an expense is
        // negative, so -500 is turned to 500 and the sides are swapped.
        if (is_cash_receipt(document)) {
            journal.uloz(desk, rest, 0, {}, text);
            journal.uloz(counter, 0, rest, {}, text);
        } else {
            journal.uloz(desk, 0, -rest, {}, text);
            journal.uloz(counter, -rest, 0, {}, text);
        }
        // Marks the document as posted with nothing left in either currency, so a repeated export
        // does not clear it again.
        document.set(ZRUPO, true).set(ZBYPO, 0).set(ZBYPOM, 0);
        cash.update(document);
    }
}

// The desk code is padded to two characters here, but trimmed in the file names. Desk 1 in period
// 201401 gives the subject "Pokladna 1 _1401", which is also the text.
void mail_pair(Kh& kh, const CashExchangePaths& setting, const QString& stored_desk, int period, const DeskPair& pair) {
    MailMessage message;
    message.addr_to = setting.email;
    message.attachments = {pair.cash_file, pair.journal_file};
    message.subject = "Pokladna " + stored_desk.leftJustified(2, u' ') + "_" + exchange_period_code(period);
    message.text = message.subject;
    fm_mail(kh, message);
}

}

// Keeps the last two digits of the year and the month: 201401 becomes 1401. The padding restores a
// leading zero, so 200905 gives 0905 and not 905.
QString exchange_period_code(int period) {
    return QString::number(period % 10000).rightJustified(4, u'0');
}

// Desk 1 in period 201401 gives PO_1_1401.DBF for the documents and PD_1_1401.DBF for the journal.
QString exchange_file(const QString& folder, const QString& desk, int period, bool journal) {
    return folder_prefix(folder) + (journal ? "PD_" : "PO_") + desk.trimmed() + "_" + exchange_period_code(period) +
           ".DBF";
}

std::optional<int> export_cash(Kh& kh, int period) {
    std::optional<PostingLocks> locks = zamkni_hkf(kh, {Book::Cash});
    if (!*locks)
        return std::nullopt;
    std::vector<Row> candidates;
    // The journal is scanned once for all desks, and the lines are divided among them later by
    // document id. A line posted in another period is not exported, even if its document is.
    kh.table(HLAKNIF::table).scan([&](const Row& line) {
        if (line[HLAKNIF::DTYP].startsWith(u'P') && line[HLAKNIF::OBDOBI] == period)
            candidates.push_back(line);
    });
    std::map<QString, std::vector<Row>> desks;
    kh.table(POKLADNA::table).scan([&](const Row& document) {
        if (document[OBDPO] == period)
            desks[document[OZNPO]].push_back(document);
    });
    if (desks.empty()) {
        // The lock goes before the message, so that other stations do not wait for the user to
        // close it.
        locks.reset();
        kh.inform("Nebyly nalezeny žádné pohyby ve zvoleném období.");
        return 0;
    }

    // Without the export account the clearing lines would go to no account: refuse before anything is written.
    const bool unposted = std::ranges::any_of(desks, [](const auto& desk) {
        return std::ranges::any_of(desk.second, [](const Row& document) { return !document[ZRUPO]; });
    });
    if (unposted && kh.dod()[DOD::DEXPP] == 0) {
        locks.reset();
        kh.stop("Není nastaven účet pro zaúčtování exportu pokladny (Nastavení firmy).");
        return 0;
    }

    const CashExchangePaths setting = cash_exchange_paths(kh);
    const SchemaPointer& cash_schema = kh.table(POKLADNA::table).schema();
    const SchemaPointer& journal_schema = kh.table(HLAKNIF::table).schema();
    std::vector<std::pair<QString, DeskPair>> written;
    for (auto& [desk, documents] : desks) {
        // Documents are written in the order of their ids; the journal lines keep the order of the
        // scan.
        std::ranges::sort(documents, {}, [](const Row& row) { return row[ID]; });
        std::set<QString> ids;
        for (const Row& document : documents)
            ids.insert(document[ID]);
        std::vector<Row> lines;
        std::ranges::copy_if(candidates, std::back_inserter(lines),
                             [&](const Row& line) { return ids.contains(line[HLAKNIF::DID]); });

        kh.notice("Kopíruji účetní pohyby do dávky");
        const DeskPair pair{desk, kh.paths().resolve(exchange_file(setting.export_folder, desk, period, false)),
                            kh.paths().resolve(exchange_file(setting.export_folder, desk, period, true))};
        // The files come before the posting: they hold the documents with their unposted rest, and
        // a failed write leaves the books of this desk as they were.
        try {
            create_table(pair.cash_file, MemoryRows(cash_schema, documents), TableFormat::Plain);
            create_table(pair.journal_file, MemoryRows(journal_schema, lines), TableFormat::Plain);
        } catch (const FileError& error) {
            locks.reset();
            kh.stop(error.message());
            return 0;
        }
        // The clearing of one desk is committed as a whole, before the next desk is begun.
        Transaction transaction(kh.session());
        post_unposted(kh, *locks, documents);
        transaction.commit();
        written.emplace_back(desk, pair);
    }
    // Mailing needs no lock, so posting at other stations is not held up by it.
    locks.reset();
    if (setting.mail_exported)
        for (const auto& [desk, pair] : written)
            mail_pair(kh, setting, desk, period, pair);
    kh.inform("Počet exportovaných pokladen: " + QString::number(written.size()) + ".");
    return int(written.size());
}

}
