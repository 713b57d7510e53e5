// The measures of saving a posted cash receipt: cash-save and cash-save-growth.

#include "bench.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/pokl.h"
#include "journal.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"
#include "sqlite.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

int small_journal() {
    return sized(1'000, 100);
}

int saves() {
    return sized(100, 5);
}

/// A firm whose journal has that many lines, with its tags built.
struct CashDesk : TestInstallation {
    // Looking up a blank value in each tag gets the tags built before any timing. The first
    // receipt then gives ReferenceDesk the rows it copies.
    explicit CashDesk(int journal_lines) {
        Table& journal = kh.table(HLAKNIF::table);
        fill_journal(journal, journal_lines);
        for (const AnyField& tag : HLAKNIF::tags)
            journal.find(tag, journal.blank().value(tag));
        save_receipt();
    }

    /// All that the entry form does on "uložit".
    void save_receipt() {
        using namespace POKLADNA;
        receipt.prazdna();
        receipt.set(OZNPO, "P1").set(OBDPO, 201401).set(DATPO, kh.datum()).set(NAZPO, "Tržba");
        receipt.set(TYPPO, payment_type::tax_document).set(DDDPO, "B6").set(CASPO2, 1000).set(DANPO2, 210);
        receipt.set(CASPOP, 1210).set(CASPOPM, 1210);
        // The checks run in this order and stop at the first failure, before any lock is taken or
        // row written.
        require_agreement(receipt.uctovat() && receipt.zkontroluj() && receipt.doklad.zkontroluj());

        // The locks are declared before the transaction, so they are destroyed after it. Posting
        // needs them, and the commit comes last, so the document and its postings are stored
        // together.
        const PostingLocks locks = zamkni_hkf(kh, {Book::Cash});
        Transaction transaction(kh.session());
        require_agreement(receipt.zapsat_novy(transaction).is_stored());
        receipt.post(locks, receipt.amount());
        transaction.commit();
    }

    void save_receipts() {
        for (int i = 0; i < saves(); ++i)
            save_receipt();
    }

    // One object serves all the saves, so `prazdna` has to come before the fields are set.
    Pokladna receipt{kh};
};

/// The same tables with the same keys in SQLite, and the rows of one receipt to write there.
struct ReferenceDesk {
    explicit ReferenceDesk(CashDesk& ours) : sqlite(ours.path("reference.db")) {
        // The alias goes into the index name because SQLite's index names must be unique in the
        // whole database.
        for (const TableDeclaration& table : {POKL::table, POKLADNA::table, OPERACE::table, HLAKNIF::table}) {
            sqlite.copy(table.alias, ours.kh.table(table));
            for (const AnyField& tag : table.tags)
                sqlite.run(QString("CREATE INDEX %1_%2 ON %1 (%2)").arg(table.alias, tag.name));
        }
        // Both tables need at least one row here, which the receipt saved by CashDesk's
        // constructor provides.
        document = *ours.kh.table(POKLADNA::table).first();
        operation = *ours.kh.table(OPERACE::table).first();
        lines = ours.kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, document[POKLADNA::ID]);
    }

    void save_receipts() {
        // The statements are prepared once per run and bound again for each receipt.
        Sqlite::Statement add_document = sqlite.insertion("POKLADNA", *document.schema());
        Sqlite::Statement add_operation = sqlite.insertion("OPERACE", *operation.schema());
        Sqlite::Statement add_line = sqlite.insertion("HLAKNIF", *lines.front().schema());
        Sqlite::Statement move_desk(sqlite, "UPDATE POKL SET CISPOP = CISPOP + 1, ZUSTPO = ZUSTPO + ? WHERE DRUPO = ?");
        for (int i = 0; i < saves(); ++i) {
            // One transaction per receipt, as on our side; a single one around the loop would
            // spare the reference most of its commits.
            sqlite.run("BEGIN");
            add_document.bind(document).step();
            // Each receipt raises the desk's counter by 1 and its balance by 1210.
            move_desk.bind({document[POKLADNA::CASPOP], document[POKLADNA::OZNPO]}).step();
            add_operation.bind(operation).step();
            for (const Row& line : lines)
                add_line.bind(line).step();
            sqlite.run("COMMIT");
        }
    }

    Sqlite sqlite;
    Row document;
    Row operation;
    std::vector<Row> lines;
};

// `ours` comes first because the reference copies its tables, first receipt included.
const Measure cash_save("cash-save", [] {
    CashDesk ours(large_journal());
    ReferenceDesk reference(ours);
    return in_turns([&] { ours.save_receipts(); }, [&] { reference.save_receipts(); });
});

// The reference here is the program itself on the small journal, so the printed ratio shows how
// much slower a save gets with a journal of a million lines instead of a thousand. A ratio near 1
// means that length hardly matters.
const Measure cash_save_growth("cash-save-growth", [] {
    CashDesk large(large_journal());
    CashDesk small(small_journal());
    return in_turns([&] { large.save_receipts(); }, [&] { small.save_receipts(); });
});

}
}
