/*
 * Takes bank statements through the whole import: a file is written to a temporary folder,
 * nahrat() reads it into a list, and ulozit() books that list after a question to the user. The
 * tests check the stored items, the invoices they pay, the journal, the messages and the name of
 * the file afterwards. Answers to questions have to be queued before the call that asks them. A
 * refused read leaves no rows, while a refused save keeps them for another try.
 */
#include "bank/statement_import.h"

#include "dictionary/faktury.h"
#include "dictionary/meny.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "statement_fixture.h"
#include "support/posting_fixture.h"
#include "support/temp_folder.h"

#include <QFile>

namespace vorn::bank {
namespace {

using testing::ElementsAre;

// A ČSOB statement of the account 123456789: each movement with its counter account, amount, code and symbol. The
// closing balance is the opening one and the movements.
using Movement = std::tuple<const char*, const char*, const char*, const char*>;
// Amounts come as digits in hundredths: "000000100050" is 1000.50. The codes "2" and "4" add to
// the balance and the others used here subtract.
QByteArray statement(const std::vector<Movement>& movements) {
    // The same opening balance stands in the header line as "00000001000000" hundredths, so the
    // two must be changed together.
    Decimal closing = 10000;
    for (const auto& [counter, amount, code, symbol] : movements)
        closing +=
            (QByteArray("24").contains(code) ? 1 : -1) * divide(Decimal(QByteArray(amount).toLongLong()), 100, 2);
    // The closing balance is written without its sign, which has a column of its own. For the five
    // movements of the first test it is 10000 + 1000.50 + 500 - 500 + 250 + 99 = 11349.50, written
    // as "00000001134950". The statement has the number 003 and the day 150114, which later tests
    // expect as 3 and 2014-01-15.
    QByteArrayList lines{
        fixed({{1, "074"},
               {4, "0000000123456789"},
               {20, "Běžný účet"},
               {46, "00000001000000"},
               {60, "+"},
               {61, QString::number((closing.abs() * 100).to_int64()).rightJustified(14, u'0').toLatin1().constData()},
               {75, closing < 0 ? "-" : "+"},
               {106, "003"},
               {109, "150114"},
               {129, ""}})};
    // Movement lines repeat the account of the header; a test that wants another account has to
    // change it in both kinds of line.
    for (const auto& [counter, amount, code, symbol] : movements)
        lines << fixed({{1, "075"},
                        {4, "0000000123456789"},
                        {20, counter},
                        {49, amount},
                        {61, code},
                        {62, symbol},
                        {74, "0100"},
                        {98, "Platba"},
                        {129, ""}});
    return lines.join("\r\n");
}

// Members are built before the body of the constructor runs, so import exists before the account
// gets its number and the rule is added. This works because the import looks both up when it is
// used.
struct StatementImportTest : PostingTest {
    StatementImportTest() {
        // The number must equal the one in statement(), otherwise the file would count as one of
        // an account that the firm does not have.
        change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::UCETB2, 123456789); });
        // The rule matches the counter account "0000190000001234" with bank code "0100": the first
        // six digits are the prefix 19, the other ten the number 1234.
        Table& rules = kh.table(PREDKB::table);
        rules.append(rules.blank()
                         .set(PREDKB::UCETPK, "19-1234/0100")
                         .set(PREDKB::NAZEVPK, "Nájem")
                         .set(PREDKB::AUCETPK, 66800)
                         .set(PREDKB::CFMPL, 7));
    }

    // The local QFile is closed when the function returns, so all bytes are on disk before the
    // import opens the path.
    QString write(const QByteArray& bytes, const QString& name = "VYPIS.GPC") {
        const QString path = folder.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    std::vector<Row> items() { return kh.table(PLATBY::table).rows({}, {}); }

    TempFolder folder;
    // No function for asking a rate is given here. Tests that turn B1 into a foreign account build
    // an import with one of their own.
    StatementImport import{kh, {}};
    // Format 2 is the one whose lines statement() writes; tests with other kinds of file set
    // another number first.
    ImportSetting setting{"ČSOB", 2, {}, true};
};

TEST_F(StatementImportTest, PairsBySymbolPostsByRuleAndLeavesTheRestThenRenamesTheFile) {
    // The receipt of 1000.50 with symbol 555 is half a crown more than this invoice, to exercise
    // the tolerance in pairing.
    const QString issued = numbered_invoice("OF", 555, 1000);
    // Symbol 777 comes twice in the file, once as a receipt and once as a payment, and just the
    // payment may settle this received invoice.
    const QString received = numbered_invoice("DF", 777, 500);
    const QString path = write(statement({{"0000000000000000", "000000100050", "2", "0000000555"},
                                          {"0000000000000000", "000000050000", "2", "0000000777"},
                                          {"0000000000000000", "000000050000", "1", "0000000777"},
                                          {"0000190000001234", "000000025000", "2", "0000000000"},
                                          {"0000000000000000", "000000009900", "2", "0000000000"}}));
    ASSERT_TRUE(import.nahrat(setting, path));
    EXPECT_EQ(import.platbyd.record_count(), 5);
    // The two kinds of line end up in different places: five movements in platbyd and one
    // statement header in pomuct, with the opening balance of 10000.
    ASSERT_EQ(import.pomuct.size(), 1u);
    EXPECT_EQ(import.pomuct[0].szustuc, 10'000);

    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    // Taken before the save, so that journal() later returns the lines this save has written and
    // not those from issuing the invoices.
    const RecordNumber first_line = next_line();
    ASSERT_TRUE(import.ulozit());
    EXPECT_EQ(import.outcome().stored, 5);
    EXPECT_EQ(import.outcome().paired, 2);
    EXPECT_EQ(import.outcome().posted, 1);
    EXPECT_FALSE(import.has_rows());

    const std::vector<Row> saved = items();
    // The imported items are the last five rows of the table, so item(0) is the first movement of
    // the file even if the table held other items before.
    const auto item = [&](int i) { return saved.at(saved.size() - 5 + i); };
    // The number joins the statement and the order within it: statement 3, item 1 gives 3 * 1000 +
    // 1 = 3001.
    EXPECT_EQ(item(0)[PLATBY::CVUPL], 3001);
    EXPECT_EQ(item(0)[PLATBY::ZBYPL], 0) << "paired with the issued invoice within the tolerance";
    EXPECT_EQ(stored(issued)[FAKTURY::ZRUFA], true);
    EXPECT_EQ(item(1)[PLATBY::ZBYPL], 500) << "a receipt does not pay a received invoice";
    EXPECT_EQ(item(2)[PLATBY::ZBYPL], 0);
    EXPECT_EQ(stored(received)[FAKTURY::ZBYFA], 0);
    // The fourth movement has no symbol to pair by, so the rule for its counter account settles it
    // and passes on its own value 7. The fifth has neither a symbol nor a rule and keeps its whole
    // 99 open.
    EXPECT_TRUE(item(3)[PLATBY::ZRUPL]);
    EXPECT_EQ(item(3)[PLATBY::TYPPL], "U");
    EXPECT_EQ(item(3)[PLATBY::CFMPL], 7);
    EXPECT_EQ(item(4)[PLATBY::ZBYPL], 99);
    EXPECT_EQ(item(4)[PLATBY::TYPPL], "");
    // Further lines are allowed in the journal. The 0.50 received beyond the invoice of 1000
    // appears as a negative debit of 54810.
    EXPECT_THAT(journal(first_line), testing::IsSupersetOf({"22100 MD 1000.5", "54810 MD -0.5", "22100 MD 250",
                                                            "66800 Dal 250", "22100 Dal 500"}));
    EXPECT_TRUE(books_are_true(kh));
    // Renaming belongs to a successful save: the name ending in .GPC is gone and the same file
    // stands there as .bak.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(folder.path() + "/VYPIS.bak"));
}

TEST_F(StatementImportTest, KeepsTheRowsOfAnAccountThatHasGoneAndTheFileItsName) {
    const QString path = write(statement({{"0000000000000000", "000000010000", "2", "0000000001"}}));
    ASSERT_TRUE(import.nahrat(setting, path));
    // The account is renamed after the file was read, so the import holds rows for a B1 that no
    // longer exists when it saves.
    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::DRUUC, "B9"); });
    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    EXPECT_FALSE(import.ulozit());
    EXPECT_TRUE(prompts.has_shown("Chybný bankovní účet."));
    EXPECT_EQ(import.platbyd.record_count(), 1);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(StatementImportTest, AFileThatAlreadyHasTheNewNameIsLeftAlone) {
    // Here the file is called from the start what the import would rename it to; the save must
    // succeed and must not lose the file.
    const QString path = write(statement({{"0000000000000000", "000000010000", "2", "0000000001"}}), "VYPIS.bak");
    ASSERT_TRUE(import.nahrat(setting, path));
    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    ASSERT_TRUE(import.ulozit());
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(StatementImportTest, LeavesOutOtherAccountsAndRefusesADamagedFileWholly) {
    QByteArray bytes = statement({{"0000000000000000", "000000010000", "2", "0000000001"}});
    // Replaces the number in the header and in the movement alike, so the file stays consistent
    // and the unknown account is its one peculiarity.
    bytes.replace("0000000123456789", "0000000999999999");
    EXPECT_FALSE(import.nahrat(setting, write(bytes)));
    EXPECT_TRUE(prompts.has_shown("Účet 999999999/0300 z výpisu není mezi bankovními účty firmy"));
    EXPECT_FALSE(import.has_rows());
    setting.format = 10;
    EXPECT_FALSE(
        import.nahrat(setting, write("\"Datum splatnosti\"\r\n\"20140131\";\"x\";\"\";\"1\";\"\";\"\";\"\";\"\";"
                                     "\"123456789012\";\"\";\"\";\"\"",
                                     "CS.CSV")));
    EXPECT_TRUE(prompts.has_shown("Soubor CS.CSV: řádek 2: Variabilní symbol"));
    EXPECT_FALSE(import.has_rows());
}

TEST_F(StatementImportTest, AMovementOfTheFirmsAccountWithoutItsDayIsRefusedAndOneOfAnotherAccountPassedOver) {
    setting.format = 12;
    // The file holds two accounts. The movement of 555/0300 lacks its day in both variants, while
    // own_day decides whether the movement of the firm's own account has one.
    const auto file = [&](const char* own_day) {
        return write(QByteArray("<FINSTA><FINSTA03><S25_CISLO_UCTU>123456789/0300</S25_CISLO_UCTU><S62_DATUM>15.01.2014"
                                "</S62_DATUM><FINSTA05>") +
                         own_day +
                         "<S61_CASTKA>10,00</S61_CASTKA></FINSTA05></FINSTA03><FINSTA03><S25_CISLO_UCTU>555/0300"
                         "</S25_CISLO_UCTU><FINSTA05><S61_CASTKA>2,00</S61_CASTKA></FINSTA05></FINSTA03></FINSTA>",
                     "VYPIS.XML");
    };
    // The day of the statement, 15.01.2014, is not taken in place of the missing day of the
    // movement.
    EXPECT_FALSE(import.nahrat(setting, file("")));
    EXPECT_TRUE(prompts.has_shown("Pohyb na účtu 123456789 o částce 10,00 nemá v souboru datum"));
    EXPECT_FALSE(import.has_rows());
    ASSERT_TRUE(import.nahrat(setting, file("<DPROCD>14.01.2014</DPROCD>")));
    EXPECT_TRUE(import.has_rows());
}

TEST_F(StatementImportTest, AFileFarLargerThanAStatementIsRefusedUnread) {
    const QString path = write(statement({}));
    // Enlarging the file on disk avoids building 65 MB in memory. 65 << 20 bytes is exactly 65 MB,
    // the first whole megabyte above the limit of 64.
    QFile(path).resize(65 << 20);
    EXPECT_FALSE(import.nahrat(setting, path));
    EXPECT_TRUE(prompts.has_shown("Soubor VYPIS.GPC: má 65 MB, bankovní výpis může mít nejvýše 64 MB."));
    EXPECT_FALSE(import.has_rows());
}

TEST_F(StatementImportTest, AsksOneRateForEachCurrencyAndDayOfAForeignAccount) {
    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::CIZMUC, true).set(UCTYB::MENAUC, "EUR"); });
    QStringList asked;
    // The function notes what it is asked and returns a rate different from the proposal. Both
    // movements share the currency and the day of the statement, so one question must do for the
    // two.
    StatementImport foreign(kh, [&](const QString& currency, const Date& day, const Decimal& proposal) {
        asked << currency + " " + day.to_iso();
        return proposal + 1;
    });
    ASSERT_TRUE(foreign.nahrat(setting, write(statement({{"0000000000000000", "000000010000", "2", "0000000001"},
                                                         {"0000000000000000", "000000020000", "2", "0000000002"}}))));
    EXPECT_THAT(asked, ElementsAre("EUR 2014-01-15"));
    const Row first = foreign.platbyd.read(1);
    EXPECT_TRUE(first[PLATBYD::CIZMPL]);
    EXPECT_EQ(first[PLATBYD::MENAPL], "EUR");
}

TEST_F(StatementImportTest, ARowInAnotherCurrencyIsBookedAtTheRateAndUnitOfTheAccountsCurrency) {
    Table& currencies = kh.table(MENY::table);
    // Gives the forint a unit of 100 and a rate of its own, so that using the wrong currency's
    // unit or rate would change the booked amount.
    currencies.append(currencies.blank().set(MENY::MENA, "HUF").set(MENY::MNOZST, 100).set(MENY::KURS, 9));
    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::CIZMUC, true).set(UCTYB::MENAUC, "EUR"); });
    // The rate of 25 belongs to the euro, the currency of the account, whatever the row itself
    // says.
    StatementImport foreign(kh, [](const QString&, const Date&, const Decimal&) { return Decimal(25); });
    setting.format = 12;
    const QString path = write("<FINSTA03><S25_CISLO_UCTU>123456789/0300</S25_CISLO_UCTU><S62_DATUM>15.01.2014"
                               "</S62_DATUM><FINSTA05><DPROCD>15.01.2014</DPROCD><S61_CASTKA>10,00</S61_CASTKA>"
                               "<S61_MENA>HUF</S61_MENA></FINSTA05></FINSTA03>",
                               "VYPIS.XML");
    ASSERT_TRUE(foreign.nahrat(setting, path));
    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    ASSERT_TRUE(foreign.ulozit());
    const Row item = items().back();
    // 10 * 25 = 250. With the forint's unit of 100 the result would be 2.50, and with its own rate
    // 0.90.
    EXPECT_EQ(item[PLATBY::CASPL], 250) << "10 at the rate of one euro, not of a hundred forints";
    EXPECT_EQ(item[PLATBY::CASPLM], 10);
}

TEST_F(StatementImportTest, TheShippedConversionTableHoldsWhatTheCodePageDoes) {
    const auto shipped = shipped_conversion(kh);
    ASSERT_TRUE(shipped);
    // Keyed by the two bytes of a character in UTF-8, with the single byte of the code page as the
    // value.
    std::map<std::pair<int, int>, int> code_page;
    for (const auto& [first, second, code] : conversion_table())
        code_page[{first, second}] = code;
    // The lead bytes 195 to 197 with the trailing bytes 128 to 191 cover the characters U+00C0 to
    // U+017F, 192 pairs. Walking all of them also finds entries that the shipped table has beyond
    // the code page.
    for (int first = 195; first <= 197; ++first)
        for (int second = 128; second <= 191; ++second) {
            const auto found = code_page.find({first, second});
            EXPECT_EQ(shipped(first, second),
                      found != code_page.end() ? std::optional(found->second) : std::optional<int>())
                << first << ' ' << second;
        }
    EXPECT_EQ(shipped(196, 141), 0xE8) << "č";
}

TEST_F(StatementImportTest, AMultiCashStatementOfAnotherAccountNamesIt) {
    setting.format = 17;
    // The balances agree, 0 + 1500 = 1500, so the account is what gets the file refused. Its
    // number is reported without leading zeros.
    EXPECT_FALSE(import.nahrat(setting, write(":25:2700/"
                                              "0000000555\r\n:28C:00005\r\n:60F:C140214CZK0,00\r\n:61:1402150215C1500,"
                                              "00NTRF\r\n:62F:C140215CZK1500,00\r\n-",
                                              "VYPIS.STA")));
    EXPECT_TRUE(prompts.has_shown("Účet 555 z výpisu není mezi bankovními účty firmy"));
}

TEST_F(StatementImportTest, AFileInWhichNothingIsFoundOrWhoseMovementsHaveNoHeaderIsRefusedInWords) {
    setting.format = 5;
    EXPECT_FALSE(import.nahrat(setting, write(cp("Dobrý den,\r\nposílám výpis.\r\n"), "DOPIS.CSV")));
    EXPECT_TRUE(prompts.has_shown("Soubor DOPIS.CSV: V souboru není žádný výpis ani pohyb, jak je zapisuje formát "
                                  "„Citibank (CSV)“"));
    // This line is a movement, as its first field 2 says, but no account record with a 1 comes
    // before it, so there is nothing to assign it to.
    EXPECT_FALSE(import.nahrat(
        setting, write("2,x,x,x,x,01022014,1234.50,1,19,0001234,0100,0308,55,9,\"Dodavatel\"\r\n", "CITI.CSV")));
    EXPECT_TRUE(prompts.has_shown("Soubor CITI.CSV: řádek 1: Pohyb nemá před sebou záznam účtu (1)"));
    EXPECT_FALSE(import.has_rows());
}

TEST_F(StatementImportTest, AStatementThatDoesNotFitTheBooksNumberingIsRefusedBeforeTheSave) {
    // Number 01234 is read without complaint and fails at the save, because the limit of 999 comes
    // from the numbering in the books and not from the format.
    QByteArrayList lines{":25:2700/0123456789",    ":28C:01234", ":60F:C140214CZK0,00", ":61:1402150215C1500,00NTRF",
                         ":62F:C140215CZK1500,00", "-"};
    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::UCETB2, 123456789); });
    setting.format = 17;
    ASSERT_TRUE(import.nahrat(setting, write(lines.join("\r\n"), "VYPIS.STA")));
    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    const size_t before = items().size();
    EXPECT_FALSE(import.ulozit());
    EXPECT_TRUE(prompts.has_shown("Výpis č. 1234 účtu B1 nelze uložit: kniha banky čísluje výpisy jen do 999."));
    EXPECT_EQ(items().size(), before);
    EXPECT_TRUE(import.has_rows()) << "the list stays for the user to see";

    // A second import is used because the first still holds the rows of the refused statement.
    StatementImport full(kh, {});
    setting.format = 2;
    // The largest number of items that one statement can hold, at 1.00 each.
    std::vector<Movement> movements(999, {"0000000000000000", "000000000100", "2", "0000000000"});
    ASSERT_TRUE(full.nahrat(setting, write(statement(movements))));
    ASSERT_EQ(full.platbyd.record_count(), 999);
    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    ASSERT_TRUE(full.ulozit()) << "999 items fit one statement";
    // Again statement 3, which is now full: 999 + 1 would exceed the limit, so even a single
    // further item is refused.
    ASSERT_TRUE(full.nahrat(setting, write(statement({movements[0]}))));
    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    EXPECT_FALSE(full.ulozit());
    EXPECT_TRUE(prompts.has_shown("Výpis č. 3 účtu B1 nelze uložit: na jeden výpis se vejde nejvýše 999 položek, "
                                  "nahraný jich má 1 a kniha banky už pod tímto číslem má 999."));
    EXPECT_EQ(items().size(), before + 999);
}

TEST_F(StatementImportTest, OneStatementImportedByTwoStationsIsBookedOnceUnlessTheSecondWantsItAgain) {
    const QString path = write(statement({{"0000000000000000", "000000010000", "2", "0000000001"},
                                          {"0000000000000000", "000000020000", "1", "0000000002"}}));
    const auto second = second_station();
    StatementImport there(second->kh, {});
    ASSERT_TRUE(import.nahrat(setting, path));
    // Since neither station has saved yet, reading cannot reveal the duplicate; it has to be found
    // at the save.
    ASSERT_TRUE(there.nahrat(setting, path)) << "both read the file before either saves";
    const size_t before = items().size();

    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    ASSERT_TRUE(import.ulozit());
    second->prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    // The second station is told the statement, account, day and count of items already in the
    // books. Answering No makes ulozit() return false and keeps the rows, so the same import can
    // save later.
    second->prompts.will_answer(Answer::No, "V knize banky už je výpis č. 3 účtu B1 ze dne 15.01.2014 (počet "
                                            "položek: 2).");
    EXPECT_FALSE(there.ulozit());
    EXPECT_EQ(items().size(), before + 2);
    EXPECT_TRUE(there.has_rows());

    // The questions come in this order: first whether to save, then whether to book a statement
    // that is already there.
    second->prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    second->prompts.will_answer(Answer::Yes, "V knize banky už je");
    EXPECT_TRUE(there.ulozit()) << "saved again knowingly";
    EXPECT_EQ(items().size(), before + 4);
    EXPECT_TRUE(books_are_true(kh));
}

}
}
