/*
 * Drives import_cash through its two sources and checks the documents, desk balances, journal
 * lines and prompts that result. ExchangeImport exports from one installation, copies the file
 * pairs to a second one and imports them there; one of its tests builds a file pair in an older
 * layout by hand instead. DalkImport writes the tables of the DALK folder itself and reads them
 * back to see which rows were marked. Answers to prompts must be queued before the import starts,
 * and take_texts() empties the list of shown texts, so positions in it count from the previous
 * call.
 */
#include "cash/cash_export.h"
#include "cash/cash_import.h"
#include "dictionary/faktury.h"
#include "dictionary/meny.h"
#include "dictionary/nastimp.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "platform/base/files.h"
#include "platform/base/picture.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/memory_rows.h"
#include "support/posting_fixture.h"

#include <QDir>

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

// SOUBUC is the folder the export writes to and SOUBVF the one the import reads from; one folder
// serves both here. With MAZAT set, the import renames the pair to BAK when it is done.
void set_exchange_folders(Kh& kh, bool rename = false) {
    Table& settings = kh.table(NASTIMP::table);
    settings.append(settings.blank()
                        .set(NASTIMP::TYPIMP, 4)
                        .set(NASTIMP::SOUBVF, "VYMENA")
                        .set(NASTIMP::SOUBUC, "VYMENA")
                        .set(NASTIMP::MAZAT, rename));
    kh.paths().make_folder("VYMENA");
}

// Copies the first desk, so fields not set here keep that desk's values. ZUSTPO starts at 0, which
// shows later that the balance comes from the imported documents. One euro costs 25.
void add_euro_desk(Kh& kh) {
    Table& desks = kh.table(POKL::table);
    Row desk = *desks.first();
    desks.append(desk.set(POKL::DRUPO, "PE").set(POKL::CIZMPO, true).set(POKL::MENAPO, "EUR").set(POKL::ZUSTPO, 0));
    Table& currencies = kh.table(MENY::table);
    currencies.append(currencies.blank().set(MENY::MENA, "EUR").set(MENY::MNOZST, 1).set(MENY::KURS, 25));
}

Row desk_of(Kh& kh, const QString& code) {
    return kh.table(POKL::table).find(POKL::DRUPO, code).value();
}

/// One firm exports its cash desks, and a second firm of the same chart imports them.
struct ExchangeImport : PostingTest {
    ExchangeImport() {
        // Without the export account export_cash returns 0, and send() would fail before anything
        // reached the receiver.
        change_firm(kh.dod().set(DOD::DEXPP, 395500));
        set_exchange_folders(kh);
        set_exchange_folders(receiver.kh);
        add_euro_desk(receiver.kh);
    }

    // Read from the sending firm. The receiver must stand in the same period, otherwise the import
    // refuses the file.
    int period() { return kh.dod()[DOD::DOBDP]; }
    QString file(const QString& desk, bool journal = false) {
        // import_cash takes a bare name and finds the folder in the settings, so the folder part
        // is stripped again: VYMENA\PO_P1_1403.DBF becomes PO_P1_1403.DBF.
        return file_name(exchange_file("VYMENA", desk, period(), journal));
    }

    // Stores a document, loads it again by its identity and posts the full amount to the cash
    // book, so no remainder is left, unlike a document made by cash() alone.
    QString posted(const Decimal& amount, const Decimal& rate = 0) {
        const QString id = cash(amount, rate);
        Pokladna document(kh);
        document.nacti(id);
        document.uctovat();
        document.post(zamkni_hkf(kh, {Book::Cash}), document.amount());
        return id;
    }
    /// A receipt split into two posted parts.
    QString split(const Decimal& first, const Decimal& second) {
        const QString head = cash(first + second);
        // The head must carry the split type and the HLAV flag before its parts are stored under
        // it.
        change(POKLADNA::table, ID, head, [](Row& row) { row.set(HLAV, true).set(TYPPO, payment_type::split); });
        int order = 0;
        for (const Decimal& amount : {first, second}) {
            Pokladna part(kh);
            fill(part, amount);
            // A part refers to its head through IDH, is ordered by DPOR from 1 and shares the
            // head's number. One split therefore adds three rows: the head and two parts.
            part.set(IDH, head).set(DPOR, ++order).set(CVUPO, stored(head)[CVUPO]);
            EXPECT_TRUE(part.uloz());
            part.uctovat();
            part.post(zamkni_hkf(kh, {Book::Cash}), part.amount());
        }
        // The head is loaded only now, when both parts are stored and posted, so that its update
        // can take them into account.
        Pokladna stored_head(kh);
        stored_head.nacti(head);
        stored_head.akt_rozepsany();
        return head;
    }

    /// Exports the period and hands the pairs over to the receiving firm's import folder.
    void send() {
        // A failed ASSERT leaves only this function, and the calling test runs on with no files
        // copied.
        ASSERT_TRUE(export_cash(kh, period()));
        // The pattern matches both the PO and the PD files of every exported desk.
        for (const QString& path : kh.paths().files("VYMENA", "P*.DBF"))
            copy_file(path, receiver.kh.paths().resolve("VYMENA/" + file_name(path)));
    }
    // Queues the answer to the load question and declines the pairing with invoices, so unpaid
    // documents arrive as they were sent. The result is true even when the load is refused; tests
    // must look at the texts to tell the two apart.
    bool import(const QString& name, bool answer = true) {
        receiver.prompts.will_answer(answer ? Answer::Yes : Answer::No, "Přejete si nahrát pokladnu");
        receiver.prompts.will_answer(Answer::No, "Zaúčtovat automaticky");
        return import_cash(receiver.kh, CashImportSource::Exchange, name);
    }
    std::vector<Row> received(const QString& desk) {
        return receiver.kh.table(POKLADNA::table).rows([&](const Row& row) { return row[OZNPO] == desk; });
    }

    // A separate installation with its own tables, folders and prompts. As a member it is complete
    // before the constructor body, which already fills its settings.
    TestInstallation receiver;
};

TEST_F(ExchangeImport, APeriodArrivesWholeInTheSecondFirmAndOnlyOnce) {
    const QString paid = posted(100);
    cash(-30);
    split(70, 30);
    posted(10, 25);
    // Taken before send(), because the export clears the remainders in the sender's own table; the
    // expense would show 0 instead of -30 afterwards. The P1 documents are created before the euro
    // one, so the first five rows line up with the received ones by index.
    const std::vector<Row> sent = kh.table(POKLADNA::table).rows();
    send();

    ASSERT_TRUE(import(file("P1")));
    // Position 0 is the load question. The five are the receipt, the expense, the split head and
    // its two parts.
    EXPECT_EQ(receiver.prompts.take_texts().at(1), "Bylo nahráno 5 nových pohybů.");
    const std::vector<Row> documents = received("P1");
    ASSERT_EQ(documents.size(), 5u);
    for (size_t i = 0; i < documents.size(); ++i) {
        EXPECT_EQ(documents[i][CVUPO], sent[i][CVUPO]);
        EXPECT_EQ(documents[i][CASPOZ], sent[i][CASPOZ]);
        EXPECT_EQ(documents[i][ZBYPO], sent[i][ZBYPO]);
        EXPECT_EQ(documents[i][ZRUPO], sent[i][ZBYPO] == 0);
    }
    EXPECT_EQ(documents[0][DRFPO], "UC");
    EXPECT_EQ(documents[1][ZBYPO], -30) << "an unposted expense keeps its remainder";
    EXPECT_TRUE(documents[2][HLAV]);
    EXPECT_EQ(documents[3][IDH], documents[2][ID]) << "the parts name their head by its new identity";
    EXPECT_EQ(documents[4][IDH], documents[2][ID]);
    // 10 000 + 100 - 30 + 100 = 10 170. The split counts once, through its head; adding its parts
    // as well would give 10 270.
    EXPECT_EQ(desk_of(receiver.kh, "P1")[POKL::ZUSTPO], 10'170);
    EXPECT_EQ(desk_of(receiver.kh, "P1")[POKL::ZUSTMPO], 10'170);
    EXPECT_EQ(desk_of(receiver.kh, "P1")[POKL::CISPOP], desk_of(kh, "P1")[POKL::CISPOP]);

    // The lines of the posted receipt, dated with its date and in its period.
    const std::vector<Row> lines =
        receiver.kh.table(HLAKNIF::table).rows([&](const Row& line) { return line[HLAKNIF::DID] == documents[0][ID]; });
    EXPECT_THAT(as_text(lines), ElementsAre("21100 MD 100", "60200 Dal 100"));
    EXPECT_EQ(lines[0][HLAKNIF::DAT], stored(paid)[DATPO]);
    EXPECT_EQ(lines[0][HLAKNIF::OBDOBI], period());

    ASSERT_TRUE(import(file("PE")));
    // Ten euros at 25 add 250 to 25 000, and 10 to 1 000 in the currency. The receiving desk was
    // created with ZUSTPO 0, so the opening amounts come from the file.
    EXPECT_EQ(desk_of(receiver.kh, "PE")[POKL::ZUSTPO], 25'250);
    EXPECT_EQ(desk_of(receiver.kh, "PE")[POKL::ZUSTMPO], 1'010) << "the currency balance follows the document";
    EXPECT_TRUE(books_are_true(receiver.kh));
    EXPECT_TRUE(books_are_true(kh));

    // Again, as a continuation, with the files renamed afterwards.
    receiver.kh.table(NASTIMP::table).update(receiver.kh.table(NASTIMP::table).read(1).set(NASTIMP::MAZAT, true));
    receiver.prompts.take_texts();
    // The desk already holds posted documents, so the import asks whether to continue. This answer
    // is queued besides the two from import().
    receiver.prompts.will_answer(Answer::Yes, "jsou již zaúčtované pohyby.\n\nNahrát další platby ?");
    ASSERT_TRUE(import(file("P1")));
    EXPECT_TRUE(receiver.prompts.has_shown("Nebyly nahrány žádné nové pohyby."));
    EXPECT_EQ(received("P1").size(), 5u);
    // The renaming happens even though nothing new was loaded. chopped(3) removes DBF and keeps
    // the dot.
    EXPECT_FALSE(receiver.kh.paths().file_exists("VYMENA/" + file("P1")));
    EXPECT_TRUE(receiver.kh.paths().file_exists("VYMENA/" + file("P1").chopped(3) + "BAK"));
    EXPECT_TRUE(receiver.kh.paths().file_exists("VYMENA/" + file("P1", true).chopped(3) + "BAK"));
}

TEST_F(ExchangeImport, AContinuationTakesWhatFollowsTheLastNumberOfTheLastDirection) {
    // Both firms get the same setting, since the test ends by comparing their desk counters.
    change(POKL::table, POKL::DRUPO, "P1", [](Row& desk) { desk.set(POKL::CISPO, false); });
    Table& desks = receiver.kh.table(POKL::table);
    desks.update(desk_of(receiver.kh, "P1").set(POKL::CISPO, false));
    cash(100);
    cash(-10);
    split(20, 30); // ends on a split receipt
    send();
    ASSERT_TRUE(import(file("P1")));
    ASSERT_EQ(received("P1").size(), 5u);

    // The last document imported was a receipt and the next one is an expense. A cut that looked
    // only at receipt numbers would start at the 60 and skip the 40.
    cash(-40);
    cash(60);
    // The whole period is exported again, so the files also hold the five documents already
    // received; the import has to leave those out and add two.
    send();
    receiver.prompts.will_answer(Answer::Yes, "Nahrát další platby ?");
    ASSERT_TRUE(import(file("P1")));
    const std::vector<Row> documents = received("P1");
    ASSERT_EQ(documents.size(), 7u) << "the parts of the split receipt are not taken again";
    EXPECT_EQ(documents[5][CASPOV], 40) << "a new expense before the first new receipt is not lost";
    EXPECT_EQ(documents[6][CASPOP], 60);
    const Row desk = desk_of(receiver.kh, "P1");
    EXPECT_EQ(desk[POKL::ZUSTPO], desk_of(kh, "P1")[POKL::ZUSTPO]);
    EXPECT_EQ(desk[POKL::CISPOP], desk_of(kh, "P1")[POKL::CISPOP]);
    EXPECT_EQ(desk[POKL::CISPOV], desk_of(kh, "P1")[POKL::CISPOV]);
    EXPECT_TRUE(books_are_true(receiver.kh));
}

TEST_F(ExchangeImport, ARefusedImportWritesNothingAndStillOffersThePairing) {
    cash(100);
    send();
    // The receiver has never posted anything, so its whole journal must still be empty after a
    // refusal.
    const auto untouched = [&] {
        EXPECT_TRUE(received("P1").empty());
        EXPECT_EQ(receiver.kh.table(HLAKNIF::table).record_count(), 0);
    };

    receiver.prompts.will_answer(Answer::No, "Zaúčtovat automaticky");
    // No such file exists. The exact list of two texts shows that the load question is not asked,
    // yet the pairing is still offered.
    EXPECT_TRUE(import_cash(receiver.kh, CashImportSource::Exchange, "PO_XX_0101.DBF"));
    EXPECT_THAT(receiver.prompts.take_texts(),
                ElementsAre("Nenašel jsem oba importované soubory", "Zaúčtovat automaticky platby k fakturám?"));

    ASSERT_TRUE(import(file("P1"), false));
    EXPECT_EQ(receiver.prompts.take_texts().at(1), "Pokladna nemohla být nahrána.");
    untouched();

    // Moves only the receiver on. The period is compared before the load question, so the refusal
    // is the first text and only the pairing needs an answer.
    receiver.change_firm(receiver.kh.dod().set(DOD::DOBDP, period() + 1));
    receiver.prompts.will_answer(Answer::No, "Zaúčtovat");
    ASSERT_TRUE(import_cash(receiver.kh, CashImportSource::Exchange, file("P1")));
    EXPECT_EQ(receiver.prompts.take_texts().at(0),
              "Období pokladny (" + format(period(), "9999/99") + ") není v souladu s aktuálním obdobím.");
    // Must be set back, or the next case would stop at the period check and never open the damaged
    // file.
    receiver.change_firm(receiver.kh.dod().set(DOD::DOBDP, period()));

    // A damaged cash file is named, and nothing is read from it.
    const QString path = receiver.kh.paths().resolve("VYMENA/" + file("P1"));
    // 40 bytes keep the 32-byte DBF header but break off inside the first field description, so
    // the table can't be opened.
    write_file(path, read_file(path).left(40));
    receiver.prompts.will_answer(Answer::No, "Zaúčtovat");
    ASSERT_TRUE(import_cash(receiver.kh, CashImportSource::Exchange, file("P1")));
    EXPECT_THAT(receiver.prompts.take_texts().at(0).toStdString(), testing::HasSubstr(file("P1").toStdString()));
    untouched();
}

/// The cash file of the old character-mode program: no second text, texts in code page 852, and journal lines known
/// by the desk and the number.
TEST_F(ExchangeImport, AnOldCharacterModeFileIsConvertedAndItsLinesAreFoundByNumber) {
    // The period has only four digits in this layout: 201403 is stored as 1403, and the import has
    // to put the century back.
    const SchemaPointer cash_layout = Schema::make({{"OBDPO", FieldType::Number, 4},
                                                    {"CVUPO", FieldType::Number, 6},
                                                    {"OZNPO", FieldType::Text, 2},
                                                    {"TYPPO", FieldType::Text, 1},
                                                    {"DATPO", FieldType::Date, 8},
                                                    {"CASPOZ", FieldType::Number, 12, 2},
                                                    {"CASPOP", FieldType::Number, 12, 2},
                                                    {"CASPOV", FieldType::Number, 12, 2},
                                                    {"ZBYPO", FieldType::Number, 12, 2},
                                                    {"NAZPO", FieldType::Text, 30}});
    MemoryRows documents(cash_layout);
    const Date day = receiver.kh.datum();
    documents.append(documents.blank()
                         .set_value("OBDPO", period() % 10000)
                         .set_value("CVUPO", 7)
                         .set_value("OZNPO", "P1")
                         .set_value("TYPPO", "U")
                         .set_value("DATPO", day)
                         .set_value("CASPOZ", 500)
                         .set_value("CASPOP", 80)
                         .set_value("NAZPO", "Žluťoučký kůň"));
    // There is no DID column, so a line can be tied to its document only by type, desk and number
    // together.
    const SchemaPointer line_layout = Schema::make({{"DTYP", FieldType::Text, 2},
                                                    {"DDRUH", FieldType::Text, 2},
                                                    {"DINTCIS", FieldType::Number, 6},
                                                    {"UCET", FieldType::Number, 8},
                                                    {"MD", FieldType::Number, 12, 2},
                                                    {"DAL", FieldType::Number, 12, 2}});
    MemoryRows lines(line_layout);
    const auto line = [&](const char* type, int number, int account, int md, int dal) {
        lines.append(lines.blank()
                         .set_value("DTYP", type)
                         .set_value("DDRUH", "P1")
                         .set_value("DINTCIS", number)
                         .set_value("UCET", account)
                         .set_value("MD", md)
                         .set_value("DAL", dal));
    };
    line("PP", 7, 21100, 80, 0);
    line("PP", 7, 60200, 0, 80);
    // The last two lines are decoys: one has the right number but the expense type PV, the other
    // the receipt type PP but number 8. Only the first two may reach the journal.
    line("PV", 7, 50100, 99, 0);
    line("PP", 8, 60200, 0, 99);
    // The names differ only in their second letter, PO against PD. The import is given the first
    // and has to find the second itself.
    create_table(receiver.kh.paths().resolve("VYMENA/POSTARA.DBF"), documents, TableFormat::Plain, CodePage::Dos852);
    create_table(receiver.kh.paths().resolve("VYMENA/PDSTARA.DBF"), lines, TableFormat::Plain);

    ASSERT_TRUE(import("POSTARA.DBF"));
    const std::vector<Row> imported = received("P1");
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0][NAZPO], "Žluťoučký kůň");
    EXPECT_EQ(imported[0][OBDPO], 200000 + period() % 10000);
    EXPECT_THAT(as_text(receiver.kh.table(HLAKNIF::table).rows()), ElementsAre("21100 MD 80", "60200 Dal 80"));
    // 500 + 80: the balance is built on the opening amount in the file, not on what the desk held
    // before.
    EXPECT_EQ(desk_of(receiver.kh, "P1")[POKL::ZUSTPO], 580);
}

TEST_F(ExchangeImport, ThePairingSettlesUnpostedDocumentsOfAnyDeskOnceEach) {
    const QString invoice = numbered_invoice("OF", 4711, 100);
    const auto unposted = [&](const Decimal& amount) {
        const QString id = cash(amount);
        // CISPO holds the invoice number and is what ties the payment to invoice 4711.
        change(POKLADNA::table, ID, id, [](Row& row) { row.set(CISPO, 4711); });
        return id;
    };
    // Both payments are for the full 100 of the same invoice. Whichever is taken first uses it up,
    // and the test fixes that this is the one stored first.
    const QString first = unposted(100);
    const QString second = unposted(100);
    prompts.will_answer(Answer::Yes, "Zaúčtovat automaticky platby k fakturám?");
    // The file does not exist, so the run goes straight to the pairing, here on documents the firm
    // entered itself.
    ASSERT_TRUE(import_cash(kh, CashImportSource::Exchange, "PO_NONE.DBF"));
    EXPECT_EQ(prompts.last_text(), "Platby byly spárovány s fakturami.");
    EXPECT_TRUE(stored(first)[ZRUPO]);
    EXPECT_FALSE(stored(second)[ZRUPO]) << "the invoice has nothing left for the second";
    EXPECT_TRUE(stored(invoice)[FAKTURY::ZRUFA]);
    EXPECT_TRUE(books_are_true(kh));
}

}
}

namespace vorn {
namespace {

/// The DALK program's folder: its cash documents, with fields of its own, and its posting kinds.
struct DalkImport : PostingTest {
    DalkImport() {
        Table& settings = kh.table(NASTIMP::table);
        settings.append(settings.blank().set(NASTIMP::TYPIMP, 4).set(NASTIMP::SOUBVF, "DALK\\"));
        kh.paths().make_folder("DALK");
        MemoryRows kinds(
            Schema::make({{"OZN", FieldType::Text, 2}, {"UCET", FieldType::Number, 8}, {"DDD", FieldType::Text, 2}}));
        // A kind gives the counter account for posting. TD also carries B6, which is expected in
        // DDDPO of the imported document.
        kinds.append(kinds.blank().set_value("OZN", "TR").set_value("UCET", 60200));
        kinds.append(kinds.blank().set_value("OZN", "TD").set_value("UCET", 60400).set_value("DDD", "B6"));
        create_table(path("DALK/POKLD.DBF"), kinds, TableFormat::Plain);
    }

    // One row of the DALK cash file. The balance is the one before the document, and the sign of
    // the amount gives the direction: above zero is a receipt, below zero an expense. taken is the
    // mark that the row was imported earlier.
    struct Document {
        const char* desk;
        int period;
        const char* type;
        int number;
        Decimal balance;
        Decimal amount;
        const char* kind;
        bool taken = false;
    };
    void write_documents(const std::vector<Document>& documents) {
        // The usual cash columns plus the program's own ones. Those have no dictionary constants
        // and are set by name.
        MemoryRows rows(Schema::make(POKLADNA::columns)
                            ->extended({{"EXPORT", FieldType::Logical, 1},
                                        {"DRUHP", FieldType::Text, 2},
                                        {"STRDALK", FieldType::Number, 3}}));
        for (const Document& document : documents) {
            Row row = rows.blank()
                          .set(OZNPO, document.desk)
                          .set(OBDPO, document.period)
                          .set(TYPPO, document.type)
                          .set(CVUPO, document.number)
                          .set(DATPO, kh.datum())
                          .set(CASPOZ, document.balance)
                          .set(document.amount > 0 ? CASPOP : CASPOV, document.amount.abs())
                          .set(ZBYPO, document.amount)
                          .set(NAZPO, "Tržba")
                          .set_value("DRUHP", document.kind)
                          .set_value("EXPORT", document.taken);
            if (QString(document.type) == "D") // 121 with VAT at 21 %
                row.set(CASPO2, document.amount - 21).set(DANPO2, 21);
            rows.append(row);
        }
        create_table(path("DALK/POKLADNA.DBF"), rows, TableFormat::Plain);
    }
    // Rows come back in the order they were written, so tests can address them by their position
    // in the list.
    std::vector<Row> dalk_rows() {
        const auto file = kh.session().open_file(path("DALK/POKLADNA.DBF"), {.read_only = true, .foreign = true});
        return file->rows();
    }
    // Pass nullopt when the run is expected to end before the load question. The pairing is always
    // declined, which leaves invoice payments unposted.
    void run(std::optional<QString> question) {
        if (question)
            prompts.will_answer(Answer::Yes, *question);
        prompts.will_answer(Answer::No, "Zaúčtovat automaticky");
        ASSERT_TRUE(import_cash(kh, CashImportSource::Dalk, "POKLADNA.DBF"));
    }
    std::vector<Row> documents(const QString& desk) {
        return kh.table(POKLADNA::table).rows([&](const Row& row) { return row[OZNPO] == desk; });
    }
    int period() { return kh.dod()[DOD::DOBDP]; }
};

TEST_F(DalkImport, NewDocumentsOfTheFirstDeskArrivePostedByTheirKindAndAreMarkedInTheirFile) {
    const int later = period() + 1;
    // Rows 1, 2 and 4 are due now. Row 0 is already marked, row 3 belongs to another desk and row
    // 5 to a later period. The balances form a chain: 10 000 + 200 = 10 200, + 121 = 10 321, - 50
    // = 10 271.
    write_documents({{"P1", period(), "U", 1, 0, 50, "TR", true},
                     {"P1", period(), "U", 50, 10'000, 200, "TR"},
                     {"P1", period(), "D", 51, 10'200, 121, "TD"},
                     {"PE", period(), "U", 7, 25'000, 300, "TR"},
                     {"P1", period(), "F", 52, 10'321, -50, ""},
                     {"P1", later, "U", 53, 10'271, 10, "TR"}});
    // Listed before the run, so that any working file the import left in the foreign folder would
    // show up as a difference.
    const QStringList before = QDir(path("DALK")).entryList(QDir::Files);
    const RecordNumber from = next_line();

    run("Přejete si nahrát pokladnu P1 za období " + format(period(), "9999/99"));
    EXPECT_EQ(prompts.take_texts().at(1), "Bylo nahráno 3 nových pohybů.");
    const std::vector<Row> imported = documents("P1");
    ASSERT_EQ(imported.size(), 3u);
    EXPECT_TRUE(imported[0][ZRUPO]);
    EXPECT_EQ(imported[0][DRFPO], "UC");
    EXPECT_EQ(imported[1][DDDPO], "B6");
    EXPECT_FALSE(imported[2][ZRUPO]) << "an invoice payment waits for its pairing";
    EXPECT_EQ(imported[2][ZBYPO], -50);
    EXPECT_EQ(imported[2][ZBYPOM], -50);
    // Two lines for the plain receipt and three for the one with tax. The invoice payment posts
    // nothing.
    EXPECT_THAT(journal(from),
                ElementsAre("21100 MD 200", "60200 Dal 200", "21100 MD 121", "34322 Dal 21", "60400 Dal 100"));
    EXPECT_EQ(desk_of(kh, "P1")[POKL::ZUSTPO], 10'271);
    // One past 52, the highest number loaded.
    EXPECT_EQ(desk_of(kh, "P1")[POKL::CISPOP], 53);

    const std::vector<Row> marked = dalk_rows();
    for (int i : {1, 2, 4}) {
        EXPECT_TRUE(marked[i].value("EXPORT").to_bool()) << i;
        EXPECT_EQ(marked[i].value("ZBYPO").to_decimal(), 0) << i;
    }
    for (int i : {3, 5})
        EXPECT_FALSE(marked[i].value("EXPORT").to_bool()) << "waits for a later run: " << i;
    EXPECT_EQ(QDir(path("DALK")).entryList(QDir::Files), before) << "nothing of ours is left in the folder";
    EXPECT_TRUE(books_are_true(kh));

    // The next run takes the other desk; then nothing is left up to the current period.
    run("Přejete si nahrát pokladnu PE");
    EXPECT_EQ(documents("PE").size(), 1u);
    prompts.take_texts();
    // Only the row of the later period is still unmarked, and it is not offered while the firm
    // stands in the current one.
    run(std::nullopt);
    EXPECT_EQ(prompts.take_texts().at(0), "Nenašel jsem žádné nové pohyby v pokladně.");
}

TEST_F(DalkImport, ADocumentAlreadyInTheDeskStopsTheRunAndMissingFilesAreNamed) {
    write_documents({{"P1", period(), "U", 50, 10'000, 200, "TR"}});
    run("Přejete si nahrát pokladnu P1");
    // Writes the file anew without marks, so document 50 looks new although the desk already has
    // it. Document 51 really is new but must not be loaded either: the run stops as a whole.
    write_documents({{"P1", period(), "U", 50, 10'000, 200, "TR"}, {"P1", period(), "U", 51, 10'200, 5, "TR"}});
    prompts.take_texts();
    run(std::nullopt);
    EXPECT_EQ(prompts.take_texts().at(0),
              "Data do pokladny P1 řádek: 50\njiž byla do pokladny nahrána. Import nelze provést.");
    EXPECT_EQ(documents("P1").size(), 1u);

    const QByteArray cash = read_file(path("DALK/POKLADNA.DBF"));
    // The header stays whole but announces more data than the file now holds.
    write_file(path("DALK/POKLADNA.DBF"), cash.left(cash.size() - 100));
    run(std::nullopt);
    EXPECT_THAT(prompts.take_texts().at(0).toStdString(), testing::HasSubstr("POKLADNA.DBF"));
    EXPECT_EQ(documents("P1").size(), 1u);

    // The cash file is still cut short here. That the missing file is reported instead shows that
    // both files are looked for before the cash file is read.
    remove_file(path("DALK/POKLD.DBF"));
    run(std::nullopt);
    EXPECT_EQ(prompts.take_texts().at(0), "Nenašel jsem soubor pokladny");
}

}
}
