/*
 * Takes the payment and offset files of retail chains from raw lines to posted settlements. The
 * ChainFiles tests feed text to the readers and check the rows that come out, each with a side (O
 * for issued, D for received invoices), a symbol, a paid amount and a discount, or the refusal
 * when the heading is wrong. Most BulkSettlementTest cases build that content directly and let
 * prepare_bulk_settlement match it with invoices, after which the accounts are checked or the rows
 * posted under a lock on the books. The last two cover renaming a settled file and reading one the
 * user picks.
 */
#include "dictionary/faktury.h"
#include "dictionary/plafa.h"
#include "ledger/bulk_settlement.h"
#include "platform/base/code_page.h"
#include "support/posting_fixture.h"
#include "support/temp_folder.h"

namespace vorn {
namespace {

using namespace XFA_AHOLD;
using testing::ElementsAre;

/// "O 4711 980,00 20,00" for each row: side, symbol, paid, discount.
QStringList rows_of(const ChainFileReading& reading) {
    // A refused file has no content and gives an empty list, so a check for rows fails cleanly
    // instead of reaching into a missing value.
    QStringList out;
    if (reading.content)
        for (const Row& row : reading.content->rows.rows())
            out << QString("%1 %2 %3 %4")
                       .arg(row[SMER])
                       .arg(row[VS])
                       .arg(row[ZAPOC].to_text())
                       .arg(row[PL_SKONTO].to_text());
    return out;
}

ChainFileReading read(ChainFile kind, const QString& text) {
    // A line break at the end of the text produces one more, empty line, which the readers have to
    // pass over.
    return read_chain_lines(kind, text.split(u'\n'));
}

TEST(ChainFiles, ReadAmountsAndSymbolsByEachChainsRule) {
    struct Case {
        Decimal read;
        Decimal expected;
    };
    // csv_amount skips spaces and takes a comma or a dot as the decimal mark, while the next
    // function treats commas as thousands separators. chain_number knows only the decimal comma
    // and stops at the first character that does not fit, so "0.50" gives 0, as does plain text. A
    // symbol of more than ten digits keeps its last ten.
    const Case cases[] = {
        {csv_amount("1 234,50"), Decimal::parse("1234.50").value()},
        {csv_amount("1 234.50"), Decimal::parse("1234.50").value()},
        {tesco_amount("1,234.50"), Decimal::parse("1234.50").value()},
        {tesco_amount("12,345.67"), Decimal::parse("12345.67").value()},
        {tesco_amount("0.50"), Decimal::parse("0.50").value()},
        {chain_number("  -12,5 Kč"), Decimal::parse("-12.5").value()},
        {chain_number("0.50"), 0},
        {chain_number("Faktura"), 0},
        {Decimal(last_ten_digits(" 1234567890123 ")), Decimal(4567890123LL)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read, c.expected) << c.expected.to_text().toStdString();
}

TEST(ChainFiles, SplitALineOfCsvIntoItsFirstFields) {
    // Quotes are removed but do not protect a semicolon, so "a;b" becomes two fields.
    EXPECT_EQ(nacti_radek_csv("\"1\";\"a;b\";\"3\"", 4), QStringList({"1", "a", "b", "3"}));
    EXPECT_EQ(nacti_radek_csv(" 1;;3 ", 3), QStringList({"1", "", "3"}));
    // Eight fields where nine are asked for give no result at all, while surplus fields are cut
    // off.
    EXPECT_EQ(nacti_radek_csv("1;2;3;4;5;6;7;8", 9), std::nullopt);
    EXPECT_EQ(nacti_radek_csv("1;2;3;4;5;6;7;8;9;10;11;12", 9)->size(), 9);
}

TEST(ChainFiles, AholdPaymentGivesARowForEveryLineOfNineFields) {
    // The first line has only one of the two required texts.
    EXPECT_EQ(read(ChainFile::AholdPayment, "Odesilatel: jiny\n1;2;3;4;5;6;7;8;9").refusal,
              "První řádek souboru neobsahuje texty 'Odesilatel:' a 'AHOLD'.");
    const ChainFileReading reading =
        read(ChainFile::AholdPayment, "Odesilatel: AHOLD Czech Republic\n"
                                      "Faktura;x;Datum;x;Castka;x;Skonto;Zaplaceno;x\n"
                                      "0004711;x;15.01.2014;x;1 000,40;x;20,00;980,00;x;navic\n"
                                      "1234567890123;x;32.01.2014;x;5;x;0;5;x\n"
                                      "4712;x;15.01.2014;x;5;x;0;5\n");
    // The heading line also has nine fields, so it comes through as a row with symbol 0 and zero
    // amounts. The last line has eight and is dropped. The file gives the discount (20) before the
    // paid amount (980), the reverse of the order shown here.
    EXPECT_THAT(rows_of(reading), ElementsAre("O 0 0,00 0,00", "O 4711 980,00 20,00", "O 4567890123 5,00 0,00"));
    EXPECT_EQ(reading.content->rows.read(2)[DATUM], Date(2014, 1, 15));
    EXPECT_EQ(reading.content->rows.read(2)[CASTKA], Decimal::parse("1000.40").value());
    // There is no 32 January, so the date stays empty, but the row is kept.
    EXPECT_TRUE(reading.content->rows.read(3)[DATUM].is_empty());
}

TEST(ChainFiles, AholdOffsetReadsOnlyInsideItsSections) {
    const ChainFileReading reading = read(ChainFile::AholdOffset, "Oznameni o provedeni vzajemneho zapoctu\n"
                                                                  "11;2014-01-05;100;100\n"
                                                                  "Nase zavazky\n"
                                                                  "12;2014-01-05;200;150\n"
                                                                  "Celkem;;200;150\n"
                                                                  "13;2014-01-05;300;300\n"
                                                                  "Nase pohledavky\n"
                                                                  "VS;Datum;Castka;Zapocteno\n"
                                                                  "14;2014-02-06;400;400\n"
                                                                  "Celkem\n");
    // Symbol 11 stands before the first section and 13 after its total line, so neither is read.
    // The section title decides the side, and the amount is the fourth field: 150 for symbol 12,
    // not 200.
    EXPECT_THAT(rows_of(reading), ElementsAre("O 12 150,00 0,00", "D 14 400,00 0,00"));
    EXPECT_EQ(reading.content->rows.read(2)[DATUM], Date(2014, 2, 6));
}

QString tesco_line(const QString& symbol, const QString& reference, const QString& amount) {
    // Builds a line of 80 columns: symbol in the first 14, reference in the next 52, amount
    // aligned to the right in the last 14. Padding does not shorten, so a longer text would push
    // the later columns out of place.
    return symbol.leftJustified(14) + reference.leftJustified(52) + amount.rightJustified(14);
}

TEST(ChainFiles, TescoPaymentFindsItsHeaderInTwentyLinesAndKeepsAmountsBelowACrown) {
    // Nineteen empty lines put the heading on the twentieth, the last place where it is found.
    QStringList lines(19, "");
    lines << "Hrazeno: Tesco Stores ČR";
    lines << tesco_line("4711", "777", "1,234.50") << tesco_line("4712", "778", "0.50")
          << tesco_line("4713", "0", "9.00") << tesco_line("4714", "779", "").left(40);
    const ChainFileReading reading = read_chain_lines(ChainFile::TescoPayment, lines);
    // Symbol 4713 is left out for its reference of 0, and 4714 because its line is cut at 40
    // characters, before the amount.
    EXPECT_THAT(rows_of(reading), ElementsAre("O 4711 1234,50 0,00", "O 4712 0,50 0,00"));
    // The reference comes from the last row taken, not from the first (777) or from the cut line
    // (779).
    EXPECT_EQ(reading.content->sparzn, "778");

    // One more line moves the heading to the twenty-first and the same content is refused.
    lines.prepend("");
    EXPECT_EQ(read_chain_lines(ChainFile::TescoPayment, lines).refusal,
              "Soubor neobsahuje v hlavičce texty 'Hrazeno' a 'Tesco'.");
}

TEST(ChainFiles, TescoOffsetSettlesReceivedInvoicesAfterItsMark) {
    const auto line = [](const QString& symbol, const QString& amount, const QString& offset) {
        return symbol.leftJustified(36) + amount.rightJustified(14) + QString(5, u' ') + offset.rightJustified(14);
    };
    const QStringList lines{"Oznamujeme zápočet, Tesco", line("00000004711", "1,000.00", "0.50"),
                            "Naše pohledávky:", line("4712", "0.40", "0.40")};
    // Rows ahead of the mark count as issued without any opening title, and those after it as
    // received. The last column is what gets settled, so the first row gives 0.50 and not 1000.
    EXPECT_THAT(rows_of(read_chain_lines(ChainFile::TescoOffset, lines)),
                ElementsAre("O 4711 0,50 0,00", "D 4712 0,40 0,00"));
}

TEST(ChainFiles, TheThirdChainReadsItsSymbolWhole) {
    const ChainFileReading reading = read(ChainFile::ThirdChainPayment, "Type of Record;10\n"
                                                                        "20;15.01.2014;4711;x;x;x;x;1000;990\n"
                                                                        "20;15.01.2014;12345678901;x;x;x;x;1;1\n"
                                                                        "20;15.01.2014;0;x;x;x;x;1;1\n");
    // A symbol of eleven digits drops the row here instead of being cut to ten, and so does symbol
    // 0. The paid amount is the ninth field, 990, not the 1000 before it.
    EXPECT_THAT(rows_of(reading), ElementsAre("O 4711 990,00 0,00"));
}

struct BulkSettlementTest : PostingTest {
    // The date and CASTKA stay blank in these rows, so the tests rest on side, symbol, paid amount
    // and discount alone.
    ChainFileContent content(std::initializer_list<std::tuple<const char*, qint64, Decimal, Decimal>> rows) {
        ChainFileContent file;
        for (const auto& [side, symbol, paid, discount] : rows)
            file.rows.append(
                file.rows.blank().set(SMER, side).set(VS, symbol).set(ZAPOC, paid).set(PL_SKONTO, discount));
        file.sparzn = "AHOLD";
        return file;
    }

    void tolerance(const Decimal& amount) { kh.save_only_row(DOD::table, kh.dod().set(DOD::DCAZA, amount)); }
};

TEST_F(BulkSettlementTest, TakesTheWholeRemainderWithinTheToleranceAndPostsTheRestAsRounding) {
    const Decimal remainder = Decimal::parse("1000.40").value();
    // The tolerance is also part of the invoice number, 4712 and then 4711, so the second pass
    // cannot match the invoice of the first.
    for (const int tolerance_crowns : {1, 0}) {
        SCOPED_TRACE(tolerance_crowns);
        tolerance(tolerance_crowns);
        const QString issued = numbered_invoice("OF", 4711 + tolerance_crowns, remainder);
        // Taken before posting, so that journal() shows only the lines of this pass.
        const RecordNumber first_line = next_line();
        BulkSettlement settlement =
            prepare_bulk_settlement(kh, content({{"O", 4711 + tolerance_crowns, 980, 20}}), kh.datum());
        ASSERT_TRUE(check_bulk_accounts(kh, settlement));
        // The lock on both books is created within this call and does not outlast the statement,
        // which leaves the books free for the next pass.
        EXPECT_EQ(post_bulk_settlement(kh, zamkni_hkf(kh, {Book::Invoices, Book::Pairings}), settlement),
                  QStringList{issued});
        if (tolerance_crowns == 1) {
            // The chain covers 980 + 20 = 1000 of 1000.40. The missing 0.40 is within the
            // tolerance of 1, so the invoice is cleared in full and the 0.40 is posted to 54810.
            EXPECT_THAT(journal(first_line),
                        ElementsAre("31100 Dal 1000.4", "39510 MD 980", "56800 MD 20", "54810 MD 0.4"));
            EXPECT_TRUE(stored(issued)[FAKTURY::ZRUFA]);
            // The pairing shows what the chain paid beside what the invoice lost.
            const Row pairing = kh.table(PLAFA::table).find_all(PLAFA::ZIDFA, issued).at(0);
            EXPECT_EQ(std::tuple(pairing[PLAFA::ZCASFA], pairing[PLAFA::ZCASPL], pairing[PLAFA::ZCASPLM]),
                      std::tuple(remainder, Decimal(1000), Decimal(1000)));
        } else {
            // With no tolerance only the 1000 is posted, and 0.40 stays open on the invoice.
            EXPECT_THAT(journal(first_line), ElementsAre("31100 Dal 1000", "39510 MD 980", "56800 MD 20"));
            EXPECT_EQ(stored(issued)[FAKTURY::ZBYFA], Decimal::parse("0.40").value());
        }
    }
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(BulkSettlementTest, FindsTheInvoiceOfTheRowsSideOpenFirstAndNoneWithoutASymbol) {
    const QString received = numbered_invoice("DF", 10, 100);
    // The chain pays in crowns.
    const QString euros = invoice("OE", 100, 25);
    // Gives the euro invoice the number 10 as well, so it can only be told from the right one by
    // its currency.
    change(FAKTURY::table, FAKTURY::ID, euros, [](Row& row) { row.set(FAKTURY::CISFA, 10); });
    // Created ahead of the open invoice with the same number, so taking the first match would pick
    // the settled one.
    const QString settled = numbered_invoice("OF", 10, 100);
    const QString open = numbered_invoice("OF", 10, 300);
    const QString without_symbol = numbered_invoice("OF", 0, 50);
    change(FAKTURY::table, FAKTURY::ID, settled, [](Row& row) { row.set(FAKTURY::ZRUFA, true); });

    const BulkSettlement settlement = prepare_bulk_settlement(
        kh, content({{"O", 10, 300, 0}, {"D", 10, 250, 0}, {"O", 0, 50, 0}, {"O", 99, 5, 0}}), kh.datum());
    EXPECT_EQ(settlement.rows.read(1)[IDFA], open);
    EXPECT_EQ(settlement.rows.read(2)[IDFA], received);
    // Symbol 0 finds nothing, although an issued invoice with number 0 and the same amount of 50
    // exists.
    EXPECT_EQ(settlement.rows.read(3)[IDFA], "");
    // The 250 paid on the received invoice of 100 counts as found and also as overpaid. Symbols 0
    // and 99 are the two not found.
    EXPECT_EQ(std::tuple(settlement.nalezeno, settlement.preplac, settlement.nenalezeno), std::tuple(2, 1, 2));
    // The totals include rows without an invoice: 300 + 50 + 5 = 355.
    EXPECT_EQ(settlement.celkem_o, 355);
    EXPECT_EQ(settlement.celkem_d, 250);
    EXPECT_EQ(settlement.sparzn, "AHOLD");
    (void)without_symbol;
}

TEST_F(BulkSettlementTest, ASecondRowOfTheSameInvoiceWorksOnWhatTheFirstLeft) {
    tolerance(0);
    const QString issued = numbered_invoice("OF", 4711, 1000);
    const BulkSettlement settlement =
        prepare_bulk_settlement(kh, content({{"O", 4711, 600, 0}, {"O", 4711, 300, 0}}), kh.datum());
    // The result has one entry for each row, so the same invoice is returned twice.
    EXPECT_EQ(post_bulk_settlement(kh, zamkni_hkf(kh, {Book::Invoices, Book::Pairings}), settlement).size(), 2);
    // The second row has to start from the 400 left by the first: 1000 - 600 = 400, then 400 - 300
    // = 100.
    EXPECT_EQ(stored(issued)[FAKTURY::ZBYFA], 100);
    EXPECT_EQ(kh.table(PLAFA::table).find_all(PLAFA::ZIDFA, issued).size(), 2u);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(BulkSettlementTest, RefusesAnAccountThatIsNotInTheChart) {
    numbered_invoice("OF", 4711, 1000);
    BulkSettlement settlement = prepare_bulk_settlement(kh, content({{"O", 4711, 1000, 0}}), kh.datum());
    // Replaces the counter account that the preparation supplied with one the chart does not have.
    settlement.counter.ucet = 0;
    EXPECT_FALSE(check_bulk_accounts(kh, settlement));
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("účet"));
}

TEST_F(BulkSettlementTest, RenamesOnlyTheExtensionAndKeepsAFileItCannotRename) {
    TempFolder folder;
    // Only the part after the last dot changes, so ".2014" stays in the name. The older backup
    // under the target name is replaced.
    const QString payment = folder.write("platba.2014.csv", "new");
    folder.write("platba.2014.BAK", "old");
    EXPECT_TRUE(rename_settled_file(kh, payment));
    EXPECT_EQ(folder.files(), QStringList{"platba.2014.BAK"});
    EXPECT_EQ(folder.read("platba.2014.BAK"), "new");

    // A file that already ends in BAK counts as done and must not be lost by being renamed onto
    // itself.
    EXPECT_TRUE(rename_settled_file(kh, folder.path("platba.2014.BAK")));
    EXPECT_EQ(folder.read("platba.2014.BAK"), "new");

    const QString bare = folder.write("platba", "bare");
    EXPECT_TRUE(rename_settled_file(kh, bare));
    EXPECT_TRUE(folder.exists("platba.BAK"));

    const QString blocked = folder.write("zapocet.txt", "x");
    // A folder with something in it occupies the target name, so the rename fails and the source
    // has to remain.
    folder.make_folder("zapocet.BAK/inside");
    EXPECT_FALSE(rename_settled_file(kh, blocked));
    EXPECT_TRUE(folder.exists("zapocet.txt"));
}

TEST_F(BulkSettlementTest, ReadsAChosenFileInItsCodePage) {
    TempFolder folder;
    // The mark that switches to received invoices has accented letters. It is recognized, and the
    // row gets side D, only if the file is decoded with the code page it was encoded in.
    prompts.will_pick(folder.write(
        "zapocet.txt", encode("Oznamujeme, Tesco\nNaše pohledávky:\n" + QString("4712").leftJustified(36) +
                              QString("10.00").rightJustified(14) + "     " + QString("10.00").rightJustified(14))));
    const auto content = nacti_soubor(kh, ChainFile::TescoOffset);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->rows.read(1)[SMER], "D");

    // Cancelling the choice and picking an empty file both give no content, but each has its own
    // message.
    prompts.will_pick(std::nullopt);
    EXPECT_FALSE(nacti_soubor(kh, ChainFile::TescoOffset));
    EXPECT_EQ(prompts.last_text(), "Soubor nebyl načten.");
    prompts.will_pick(folder.write("prazdny.csv", ""));
    EXPECT_FALSE(nacti_soubor(kh, ChainFile::AholdPayment));
    EXPECT_EQ(prompts.last_text(), "Soubor je prázdný.");
}

}
}
