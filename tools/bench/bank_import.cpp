// The measure of saving an imported statement: bank-import.

#include "bank/statement_import.h"
#include "bench.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "sqlite.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

int items() {
    return sized(10'000, 200);
}

// Must not be less than items(), because item i pays invoice i. Being twice as many, it leaves
// invoices open among which the right one has to be found.
int open_invoices() {
    return sized(20'000, 400);
}

// Must stay below 1000, since the reference gives each statement a range of a thousand numbers. It
// divides items() evenly, into 20 statements at full size and 4 at the small one.
int items_on_a_statement() {
    return sized(500, 50);
}

// The same account that statement() writes as counter account 19, 1234 with bank code 0100; if one
// changes without the other, the rule no longer matches.
constexpr auto rule_account = "19-1234/0100";

// Pads with zeros on the left but does not cut: a number longer than `width` would shift all later
// fields of the record.
QByteArray field(qint64 number, int width) {
    return QByteArray::number(number).rightJustified(width, '0');
}

/// An amount in hellers and its sign, as a GPC record writes it.
QByteArray gpc_amount(qint64 hellers) {
    // The plus is fixed, so the amount must not be negative. That holds here because the items
    // only add to the balance.
    return field(hellers, 14) + "+";
}

/// A statement of ČSOB as the bank writes it, every record of 128 characters: every other item pays an open invoice by
/// its symbol, the rest go to a rule. Each statement opens with the closing balance of the one before, and its header
/// gives the turnovers of its items.
QByteArray statement() {
    // The account number is the one that Firm gives to the bank account B1.
    const QByteArray own = field(0, 6) + field(123456789, 10);
    const QByteArray date = "150114";
    QByteArray bytes;
    qint64 balance = 0;
    for (int first = 0; first < items(); first += items_on_a_statement()) {
        const int last = std::min(first + items_on_a_statement(), items());
        QByteArrayList lines;
        qint64 credits = 0;
        for (int i = first; i < last; ++i) {
            // Item 4 pays 100.04 with the symbol 1000004, which are the amount and number of
            // invoice 4 in Firm. Item 5 has the symbol 0 and pays 50.00 from the rule's account.
            const bool pays = i % 2 == 0;
            const qint64 amount = pays ? 100'00 + i : 50'00;
            credits += amount;
            const QByteArray counter = pays ? field(0, 6) + field(0, 10) : field(19, 6) + field(1234, 10);
            // The widths must add up to 128: 3 + 16 + 16 + 13 + 12 + 1 + 10 + 2 + 4 + 4 + 10 + 6 +
            // 20 + 1 + 4 + 6.
            lines << "075" + own + counter + field(i + 1, 13) + field(amount, 12) + "2" +
                         field(pays ? 1'000'000 + i : 0, 10) + "00" + "0100" + field(0, 4) + field(0, 10) + date +
                         QByteArray("Platba").leftJustified(20, ' ') + "0" + "0203" + date;
        }
        // Built after the items because it needs the sum of their credits, then put in front of
        // them. The third amount is zero as no item is a debit.
        const QByteArray header = "074" + own + QByteArray("Bezny ucet").leftJustified(20, ' ') + "010114" +
                                  gpc_amount(balance) + gpc_amount(balance + credits) + gpc_amount(0) +
                                  gpc_amount(credits) + field(first / items_on_a_statement() + 1, 3) + date +
                                  QByteArray(14, ' ');
        balance += credits;
        lines.prepend(header);
        bytes += lines.join("\r\n") + "\r\n";
    }
    return bytes;
}

struct Firm : TestInstallation {
    // Does everything up to the reading of the statement, so that save() alone is left to be
    // timed.
    Firm() {
        prompts.standing_answer = Answer::Yes;
        Table& accounts = kh.table(UCTYB::table);
        Row account = *accounts.find(UCTYB::DRUUC, "B1");
        accounts.update(account.set(UCTYB::UCETB2, 123456789));
        Table& rules = kh.table(PREDKB::table);
        rules.append(
            rules.blank().set(PREDKB::UCETPK, rule_account).set(PREDKB::AUCETPK, 66800).set(PREDKB::TYPPL, "U"));
        Table& invoices = kh.table(FAKTURY::table);
        // One transaction around all the invoices, so that filling the firm does not commit row by
        // row.
        Transaction transaction(kh.session());
        for (int i = 0; i < open_invoices(); ++i) {
            const Decimal amount = Decimal::from_units(100'00 + i, 2);
            invoices.append(invoices.blank()
                                .set(FAKTURY::ID, "O" + field(i, 10))
                                .set(FAKTURY::SMEFA, "O")
                                .set(FAKTURY::DRUFA, "OF")
                                .set(FAKTURY::SBOFA, i + 1)
                                .set(FAKTURY::OBDFA, 201401)
                                .set(FAKTURY::CISFA, 1'000'000 + i)
                                .set(FAKTURY::CASFA, amount)
                                .set(FAKTURY::ZBYFA, amount)
                                .set(FAKTURY::ZBYFAM, amount)
                                .set(FAKTURY::ANUFA, 31100));
        }
        transaction.commit();
        const QString file = path("VYPIS.GPC");
        write_file(file, statement());
        if (!import.nahrat({"ČSOB", 2, {}, false}, file))
            throw Error("The statement was not read: " + prompts.last_text());
        require_agreement(import.platbyd.record_count() == items());
    }

    void save() {
        if (!import.ulozit())
            throw Error("The statement was not saved: " + prompts.last_text());
        // Even items are paired with invoices and odd ones posted by the rule, so each count must
        // be exactly half. Otherwise the two sides would not be timed for the same work.
        require_agreement(import.outcome().paired == items() / 2 && import.outcome().posted == items() / 2);
    }

    // Initialised after the base class, whose kh it needs, and before the constructor's body,
    // which reads the statement with it.
    bank::StatementImport import{kh, {}};
};

/// The same writes in SQLite: for each item its row, the look-up of its invoice or rule, the pairing or the posting.
/// Its tables and the rows that it writes are taken from a firm that has saved the statement, into a database at
/// `file`.
struct Reference {
    // The firm must have saved its statement already: the first rows of four tables are taken
    // below as patterns, and they have to exist.
    Reference(Firm& ours, const QString& file) : sqlite(file) {
        for (const TableDeclaration& table :
             {PLATBY::table, FAKTURY::table, PLAFA::table, OPERACE::table, HLAKNIF::table, UCTYB::table}) {
            sqlite.copy(table.alias, ours.kh.table(table));
            for (const AnyField& tag : table.tags)
                sqlite.run(QString("CREATE INDEX %1_%2 ON %1 (%2)").arg(table.alias, tag.name));
        }
        // Emptied of what the firm saved, and the invoices opened again with their full amount, so
        // that the reference starts from the state before saving.
        sqlite.run("DELETE FROM PLATBY");
        sqlite.run("DELETE FROM PLAFA");
        sqlite.run("DELETE FROM OPERACE");
        sqlite.run("DELETE FROM HLAKNIF");
        sqlite.run("UPDATE FAKTURY SET ZBYFA = CASFA, ZBYFAM = CASFA, ZRUFA = 0");
        Kh& kh = ours.kh;
        item = *kh.table(PLATBY::table).first();
        pairing = *kh.table(PLAFA::table).first();
        operation = *kh.table(OPERACE::table).first();
        line = *kh.table(HLAKNIF::table).first();
    }

    void save() {
        // The statements are prepared once and bound anew for each item, which keeps the parsing
        // of SQL out of the loop.
        Sqlite::Statement add_item = sqlite.insertion("PLATBY", *item.schema());
        Sqlite::Statement add_pairing = sqlite.insertion("PLAFA", *pairing.schema());
        Sqlite::Statement add_operation = sqlite.insertion("OPERACE", *operation.schema());
        Sqlite::Statement add_line = sqlite.insertion("HLAKNIF", *line.schema());
        Sqlite::Statement next_number(sqlite, "SELECT MAX(CVUPL) FROM PLATBY WHERE CVUPL BETWEEN ? AND ?");
        Sqlite::Statement find_invoice(sqlite, "SELECT ID, ZBYFA FROM FAKTURY WHERE CISFA = ? AND ZRUFA = 0");
        Sqlite::Statement settle(sqlite, "UPDATE FAKTURY SET ZBYFA = 0, ZBYFAM = 0, ZRUFA = 1 WHERE ID = ?");
        Sqlite::Statement posted(sqlite, "UPDATE PLATBY SET ZBYPL = 0, ZBYPLM = 0, ZRUPL = 1 WHERE ID = ?");
        Sqlite::Statement move_account(sqlite, "UPDATE UCTYB SET ZUSTUC = ZUSTUC + ? WHERE DRUUC = ?");
        sqlite.run("BEGIN");
        for (int i = 0; i < items(); ++i) {
            // Items 0 to 499 at full size look for the highest number between 1000 and 1999, the
            // next 500 between 2000 and 2999.
            const int statement = (i / items_on_a_statement() + 1) * 1000;
            next_number.bind({statement, statement + 999}).step();
            Row row = item;
            const QString id = "B" + field(i, 10);
            add_item.bind(row.set(PLATBY::ID, id)).step();
            // No invoice has the number -1, so an odd item still costs one look-up, in place of
            // that of its rule.
            find_invoice.bind({i % 2 == 0 ? 1'000'000 + i : -1}).step();
            if (i % 2 == 0)
                add_pairing.bind(pairing).step();
            add_operation.bind(operation).step();
            add_line.bind(line).step();
            add_line.bind(line).step();
            if (i % 2 == 0)
                settle.bind({Value(QString("O" + field(i, 10)))}).step();
            // The ID built here must be the one that Firm gave to invoice i, or the update would
            // touch no row.
            posted.bind({Value(id)}).step();
            move_account.bind({Value(row[PLATBY::CASPL]), Value(QString("B1"))}).step();
        }
        sqlite.run("COMMIT");
    }

    Sqlite sqlite;
    Row item;
    Row pairing;
    Row operation;
    Row line;
};

/// A statement is saved once into a firm, so each round saves it into a firm of its own and a database of its own.
const Measure bank_import("bank-import", [] {
    Firm saved;
    saved.save();
    return in_rounds(
        [&](bool ours_first) {
            Firm ours;
            Reference reference(saved, ours.path("reference.db"));
            Timing timing{};
            if (ours_first)
                timing.ours = seconds([&] { ours.save(); });
            timing.reference = seconds([&] { reference.save(); });
            if (!ours_first)
                timing.ours = seconds([&] { ours.save(); });
            return timing;
        },
        3);
});

}
}
