/*
 * Compares payment files for banks with their expected text, down to padding and line ends. Two
 * shared payments, one with all its symbols and one with none, go through each of the domestic
 * writers, so filled and empty forms of a field can be compared. The fixed width tests instead
 * describe a layout item by item and render rows held in memory, and the last tests cover foreign
 * payments. Most results are decoded and split into lines first, so the expected positions are
 * line indexes counted from zero.
 */
#include "payments/formats/bank_files.h"
#include "payments/formats/fixed_width.h"
#include "payments/formats/foreign_file.h"

#include "platform/base/code_page.h"
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

/// Two payments of one day: an account with a prefix and all three symbols, and one without any.
const std::vector<CrownPayment> batch{
    {Date(2014, 3, 5), 1234.50_d, "35-1234567805/0100", 2014001, 308, 77, "ABC", "/FP-12"},
    {Date(2014, 3, 5), 100_d, "1234567813/0300", 0, 0, 0, "Žlutý kůň", ""},
};
// This is also the account of the second payment, so 1234567813 in an expected file may be the
// payer or the payee, depending on its place.
const QString payer = "1234567813/0300";
const Date created(2014, 3, 4);

// A file that ends with a line break yields an empty last string, which the expected line counts
// include.
QStringList lines_of(const QByteArray& file) {
    return decode(file).split("\r\n");
}

TEST(BankFilesTest, AboGroupsByDateWithTotalsInHellers) {
    // Amounts are in hellers: 123450 and 10000 add up to the 133450 of the group line. The payee's
    // bank code and the constant symbol share one field, so 0100 and 308 give 01000308, and a
    // missing symbol gives 03000000. Dates are day, month and two-digit year.
    EXPECT_EQ(decode(abo_file(batch, payer, 1, false, created)), "UHL1040314" + QString(30, u' ') +
                                                                     "000999000000000000\r\n"
                                                                     "1 1501 001000 0300\r\n"
                                                                     "2 1234567813 133450 050314\r\n"
                                                                     "35-1234567805 123450 2014001 01000308 77 \r\n"
                                                                     "1234567813 10000 0 03000000 0 \r\n"
                                                                     "3 +\r\n"
                                                                     "5 +\r\n");
    // The file number 7 becomes 007 in front of 000, and the flag appends the message after AV: to
    // the payment line.
    const QStringList av = lines_of(abo_file(batch, payer, 7, true, created));
    EXPECT_EQ(av[1], "1 1501 007000 0300");
    EXPECT_EQ(av[3], "35-1234567805 123450 2014001 01000308 77 AV:ABC" + QString(30, u' '));
}

TEST(BankFilesTest, AboStartsAGroupAfterFifteenItemsAndOrdersTheDates) {
    // Sixteen payments of 5 March precede one of 1 March, yet the earlier date must come first,
    // with a total of 100. The sixteen then split into a group of fifteen, 15 x 10000 = 150000,
    // and a group of one. The empty payer is written as account 0 and bank 0000.
    std::vector<CrownPayment> many(16, batch[1]);
    many.push_back({Date(2014, 3, 1), 1_d, "1234567813/0300"});
    const QStringList lines = lines_of(abo_file(many, "", 1, false, created));
    EXPECT_EQ(lines[1], "1 1501 001000 0000");
    EXPECT_EQ(lines[2], "2 0 100 010314");
    EXPECT_EQ(lines[5], "2 0 150000 050314");
    EXPECT_EQ(lines[21], "3 +");
    EXPECT_EQ(lines[22], "2 0 10000 050314");
    EXPECT_EQ(lines.mid(24), QStringList({"3 +", "5 +", ""}));
}

TEST(BankFilesTest, BestRecordsHaveTheirFixedPlaces) {
    const QStringList lines = lines_of(best_file(batch, payer, created));
    // Header, two payments and trailer make four records; the fifth string is the empty one after
    // the last line break.
    ASSERT_EQ(lines.size(), 5);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(lines[index].size(), 351) << index;
    EXPECT_EQ(lines[0].left(17), "HI         140304");
    const QString& first = lines[1];
    EXPECT_EQ(first.left(56), "0100001"
                              "20140304"
                              "20140305"
                              "CZK"
                              "000000000123450"
                              "0"
                              "000"
                              "0"
                              "0000000308");
    // The payer's block: bank code, prefix in six digits, number in ten, variable and specific
    // symbol in ten each. The two message parts are joined without a space and padded to 30
    // together. The payee's block at 272 has the same order up to the symbols.
    EXPECT_EQ(first.mid(199, 70), "0300"
                                  "000000"
                                  "1234567813"
                                  "0002014001"
                                  "0000000077" +
                                      QString("ABC/FP-12").leftJustified(30));
    EXPECT_EQ(first.mid(272, 40), "0100"
                                  "000035"
                                  "1234567805"
                                  "0002014001"
                                  "0000000077");
    // The trailer counts the payments, not the records, and sums them in hellers.
    EXPECT_EQ(lines[3].left(41), "TI         140304"
                                 "000002"
                                 "000000000000133450");
}

TEST(BankFilesTest, CitiDirectWritesTagsOnlyForSymbolsThatAreThere) {
    const QByteArray file = citidirect_file(batch, payer);
    EXPECT_TRUE(file.endsWith("-1\r\n\x1a"));
    EXPECT_EQ(lines_of(file.chopped(1)).mid(0, 29),
              QStringList({"0",  "CZK", "1",  "1234.50", "2",  "05/03/14", "3",  "2014001",    "4",  "1234567813",
                           "6",  "77",  "7",  "2014001", "10", "0100",     "11", "1234567805", "12", "35",
                           "13", "77",  "14", "2014001", "15", "PRIKAZ",   "16", "11",         "17"}));
    EXPECT_EQ(lines_of(file.chopped(1)).mid(31, 10),
              QStringList({"0", "CZK", "1", "100.00", "2", "05/03/14", "3", "0", "4", "1234567813"}));
    // A missing variable symbol is written as 0 under tag 3, but tag 14 is left out altogether.
    EXPECT_FALSE(file.contains("\r\n14\r\n0\r\n"));
    // Without payments the file is the end byte alone, with no -1 before it.
    EXPECT_EQ(citidirect_file({}, payer), QByteArray("\x1a"));
}

TEST(BankFilesTest, SavingsBankRecordsAreSeparatedAndClosedByTheEndByte) {
    const QByteArray file = savings_bank_file(batch, "1234567813/0300", Date(2014, 3, 6));
    ASSERT_TRUE(file.endsWith('\x1a'));
    const QStringList lines = lines_of(file.chopped(1));
    // The heading and two payments give exactly three lines: no line break follows the last
    // payment, as an empty fourth string would show.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], " Soubor pro CS-HB / vytvoreno Tarvenix s.r.o. RUZIz dne 06.03.2014");
    // The payee's account is run together as six digits of prefix, ten of number and four of bank
    // code. The amount is in crowns with a decimal comma, not in hellers, and the symbols are
    // padded with blanks on the left.
    EXPECT_EQ(lines[1], "1234567813/0300 "
                        "00003512345678050100"
                        "       1234,50"
                        "   2014001"
                        " 308"
                        "        77"
                        "CK " +
                            QString("ABC").leftJustified(30) + QString(10, u' '));
    EXPECT_TRUE(lines[2].contains("Žlutý kůň"));
    // A letter with a diacritic takes one byte, so a width counted in characters is also the width
    // in bytes.
    EXPECT_EQ(encode("Ž").size(), 1);
}

TEST(BankFilesTest, MulticashWritesNineTaggedLinesAPayment) {
    const QStringList lines = lines_of(multicash_file({batch[0], batch[1]}, "35-1234567805/0100", QString(20, u' ')));
    // UD is the payer and UK the payee. Without a prefix the blank before the number stays, as in
    // "UK: 1234567813". A missing specific symbol leaves AK empty, while missing constant and
    // variable symbols are written as 0000 and 0. Messages lose their diacritics, turn to capitals
    // and fill 20 places.
    EXPECT_THAT(lines.mid(0, 9), ElementsAre("HD:11 140305 0100 1 0100", "KC:123450 000000 CZK", "UD:35 1234567805",
                                             "DI:" + QString(20, u' '), "UK:35 1234567805", "AK:77",
                                             "KI:ABC" + QString(17, u' '), "EC:0308", "ZK:2014001"));
    EXPECT_THAT(lines.mid(9, 9), ElementsAre("HD:11 140305 0100 1 0300", "KC:10000 000000 CZK", "UD:35 1234567805",
                                             "DI:" + QString(20, u' '), "UK: 1234567813",
                                             "AK:", "KI:ZLUTY KUN" + QString(11, u' '), "EC:0000", "ZK:0"));
}

// The arguments follow the order of FixedItem's members, with `source` filling the first two.
FixedItem item(const char* source, QChar type, int length, int decimals, int alignment, int fill) {
    return {source, source, type, length, decimals, alignment, fill};
}

TEST(FixedWidthTest, RendersEachKindOfItem) {
    MemoryRows rows(payment_orders::XPLATBY::columns);
    rows.append(rows.blank()
                    .set(payment_orders::XPLATBY::POR_CIS, 1)
                    .set(payment_orders::XPLATBY::KAM_UCETK, 1234567805)
                    .set(payment_orders::XPLATBY::DATUM, Date(2014, 3, 5))
                    .set(payment_orders::XPLATBY::CASTKA, 12.50_d)
                    .set(payment_orders::XPLATBY::VAR_S, 77));
    // The second row leaves date, account and symbol empty to show their blank forms, and its
    // negative amount shows where the sign goes: zeros are filled in before it, as in "0-12,50".
    rows.append(rows.blank().set(payment_orders::XPLATBY::POR_CIS, 2).set(payment_orders::XPLATBY::CASTKA, -12.5_d));
    FixedLayout layout;
    // A source is a column name, a text after an opening quote, or a formula after an equals sign.
    // For numbers and texts the last two arguments are alignment, 1 left and 2 right, and fill, 1
    // blanks and 2 zeros. For a date the last one selects the form: 4 gives 050314 and 3 gives
    // 06032014. With no decimals 12.5 rounds to 13 and -12.5 to -13.
    layout.items = {item("castka", u'N', 7, 2, 2, 2),     item("castka", u'N', 7, 0, 2, 2),
                    item("\"", u'C', 3, 0, 1, 2),         item("datum", u'D', 10, 0, 1, 4),
                    item("=var_s * 2", u'C', 4, 0, 1, 1), item("\"AB", u'C', 3, 0, 2, 1),
                    item("kam_ucetk", u'N', 8, 0, 1, 1),  item("=datum + 1", u'D', 8, 0, 1, 3),
                    item("=castka * 2", u'N', 6, 2, 2, 1)};
    // The account has ten digits and its item was declared with eight, so it is widened here
    // before rendering; a number wider than its item makes the whole file be refused.
    layout.items[6].delka = 10;
    const FixedWidthFile file = fixed_width_file(layout, rows);
    ASSERT_EQ(file.refusal, "");
    EXPECT_EQ(decode(file.bytes), "0012,50"
                                  "0000013"
                                  "000"
                                  "050314    "
                                  "154 "
                                  " AB"
                                  "1234567805"
                                  "06032014"
                                  " 25,00\r\n"
                                  "0-12,50"
                                  "0000-13"
                                  "000"
                                  "          "
                                  "0   "
                                  " AB"
                                  "0         "
                                  "        "
                                  "-25,00\r\n");
}

TEST(FixedWidthTest, RefusesANumberTooWideAndAFormulaThatDoesNotCompile) {
    MemoryRows rows(payment_orders::XPLATBY::columns);
    rows.append(rows.blank().set(payment_orders::XPLATBY::CASTKA, 123456.78_d));
    FixedLayout layout;
    // 123456,78 takes nine places and the item has eight. The refusal counts items and payments
    // from 1, and the payment's number comes from its position, since POR_CIS is not set in this
    // row.
    layout.items = {item("datum", u'D', 4, 0, 1, 1), item("castka", u'N', 8, 2, 2, 1)};
    EXPECT_EQ(fixed_width_file(layout, rows).refusal, "Číslo se nevejde do položky 2 \"castka\" (délka 8) u platby 1.");
    layout.items = {item("=castka +* 2", u'N', 8, 0, 2, 1)};
    const FixedWidthFile malformed = fixed_width_file(layout, rows);
    EXPECT_TRUE(malformed.bytes.isEmpty());
    EXPECT_TRUE(malformed.refusal.startsWith("Položku 1 \"=castka +* 2\" nelze vyhodnotit"))
        << malformed.refusal.toStdString();
    // A date longer than its item is cut to the length, not refused. This form has separators, and
    // they remain when the date is empty, so four places show two blanks, a dot and a blank.
    layout.items = {item("datum", u'D', 4, 0, 1, 1)};
    EXPECT_EQ(decode(fixed_width_file(layout, rows).bytes), "  . \r\n");
}

TEST(FixedWidthTest, LayoutTextReadsWhatItWrites) {
    FixedLayout layout;
    layout.alias = "xplatby";
    layout.items = {item("castka", u'N', 14, 2, 2, 2), item("\"KB", u'C', 2, 0, 1, 1)};
    const FixedLayout read = FixedLayout::read(layout.to_text());
    EXPECT_EQ(read.alias, "xplatby");
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[0].pole.trimmed(), "castka");
    EXPECT_EQ(read.items[0].delka, 14);
    // The code sums up an item's form: 00 for zero fill and > for right alignment here, < and __
    // for left alignment with blanks below.
    EXPECT_EQ(read.items[0].code(), "00>P");
    EXPECT_EQ(read.items[1].code(), "L<__");

    // This text has no heading. Of its three filled lines, the one with all seven columns becomes
    // an item, and the file type falls back to 1.
    const FixedLayout headless =
        FixedLayout::read("castka\tc\tN\t5\r\ndatum\tx\tD\t10\t0\t1\t3\r\n\r\nvar_s\tv\tN\t4\r\n");
    ASSERT_EQ(headless.items.size(), 1u);
    EXPECT_EQ(headless.items[0].code(), "DDMMRRRR");
    EXPECT_EQ(headless.file_type, 1);
}

TEST(ForeignFileTest, AccountFormKeepsAnIbanAndPadsTheRest) {
    // A plain number is padded to 16 digits. With a dash, the prefix fills six places and the
    // number ten. A slash stays and counts as a place, so the 15 characters of 1234567813/0300
    // gain a single zero. A value that starts with a country code is trimmed and otherwise left as
    // it is, and an empty one gives 16 zeros.
    const std::pair<Value, const char*> cases[] = {
        {Value(qint64{35}), "0000000000000035"},
        {Value("35-1234567805"), "0000351234567805"},
        {Value(" NO9386011117947 "), "NO9386011117947"},
        {Value("1234567813/0300"), "01234567813/0300"},
        {Value("CZ6508000000192000145399"), "CZ6508000000192000145399"},
        {Value(), "0000000000000000"},
    };
    for (const auto& [account, form] : cases)
        EXPECT_EQ(ucet_cm(account), form) << account.to_text().toStdString();
}

TEST(ForeignFileTest, WritesTheHeaderAndTheMessagesJoinedByDollars) {
    ForeignPayment first{.datum = Date(2014, 3, 5),
                         .castka = 100_d,
                         .menafa = "eur",
                         .cisfa = 2014001,
                         .ad1fa = "Šťastný s.r.o.",
                         .pl_swift = "deutdeff",
                         .pl_ucet = "DE89370400440532013000",
                         .pl_klic = {"A1", "", "", ""}};
    // The second payment copies the first and then changes the amount, the symbol text and the
    // date, so differences between the two messages come from these three fields and the message
    // number.
    ForeignPayment second = first;
    second.castka = 50.25_d;
    second.pl_vsymb = "INV.:1,2";
    second.datum = {};
    const ForeignExportValues values{.n2_nazev = "Účetní s.r.o.", .n2_kodb = 300, .n2_ucet = 351234567805};
    const QString text =
        decode(multicash_foreign_file({first, second}, values, {"Účetní s.r.o.", "Dlouhá 5", "Plzeň"}, "pl0503.txt"));
    const QStringList lines = text.split("\r\n");
    // The heading totals both payments, 100 + 50.25 = 150,25, and counts them. The client's name
    // is written bare under :01: but padded to 35 places under :05:.
    EXPECT_THAT(lines.mid(0, 10), ElementsAre("", ":01:UCETNI S.R.O.", ":02:150,25", ":03:2",
                                              ":04:", ":05:UCETNI S.R.O." + QString(22, u' '), "DLOUHA 5", "PLZEN",
                                              ":06:PL0503.TXT", "{1:F010300       0001000001}{2:I100DEUTDEFFN1}{4:"));
    EXPECT_EQ(lines[11], ":32A:140305EUR100,00");
    EXPECT_EQ(lines[13], ":52D:0000351234567805");
    EXPECT_EQ(lines[14], "0000000000000000");
    // The bank's code keeps its lower case here, padded to 11 places, while the message header has
    // it in capitals.
    EXPECT_EQ(lines[17], ":57A:deutdeff   ");
    EXPECT_EQ(lines[22], ":59:/DE89370400440532013000");
    EXPECT_EQ(lines[23], "STASTNY S.R.O.");
    // Without a symbol text of its own the payment is described by its invoice number; the second
    // payment's pl_vsymb replaces that whole text.
    EXPECT_EQ(lines[26], ":70:INV.:2014001" + QString(23, u' '));
    EXPECT_EQ(lines[28], ":72:A1         ");
    EXPECT_EQ(lines[31], "-}${1:F010300       0001000002}{2:I100DEUTDEFFN1}{4:");
    // An empty date keeps its six places as blanks, so the currency and amount do not shift.
    EXPECT_EQ(lines[33], ":32A:      EUR50,25");
    EXPECT_TRUE(text.endsWith(":70:INV.:1,2" + QString(27, u' ') + "\r\n:71A:\r\n:72:A1         \r\n" +
                              QString(35, u' ') + "\r\nINV.:1,2" + QString(27, u' ') + "\r\n-}"));
}

}
}
