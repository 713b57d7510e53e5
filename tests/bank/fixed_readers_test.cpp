/*
 * Builds fixed-width statement lines from pairs of a one-based position and a text, runs them
 * through read_statement and checks the resulting rows. Formats 1, 2, 19 and 7 have a header
 * record: it gives the first row and supplies the movements with the statement number and, outside
 * format 19, with the date. Formats 3, 8, 9 and 4 give one row for a line and no header row. A
 * line that does not fit its record ends the reading with a StatementError that carries the line
 * number.
 */
#include "statement_fixture.h"

namespace vorn::bank {
namespace {

using testing::ElementsAre;

ReadStatement read(int format, const QByteArray& bytes, ReaderQuestions ask = {}) {
    return read_statement(format, bytes, "VYPIS", ask);
}

// Prefix 19 and number 1234567890 in the internal order of the digits.
constexpr const char* own_internal = "0896123457000019";
// Prefix 0 and number 123.
constexpr const char* counter_internal = "3120000000000000";

/// A statement of 12 345.50 at its opening; its movements must make the closing balance.
QByteArray gpc_header(const char* account, const char* closing = "00000001234550") {
    // Amounts stand in hundredths without a decimal mark, so 00000001234550 is 12 345.50, and the
    // + at 60 and 75 is the sign of the balance before it. The date 310114 is day, month and two
    // digits of the year.
    return fixed({{1, "074"},
                  {4, account},
                  {20, "Účet firmy s.r.o. CZ"},
                  {46, "00000001234550"},
                  {60, "+"},
                  {61, closing},
                  {75, "+"},
                  {106, "015"},
                  {109, "310114"}});
}

QByteArray gpc_movement(const char* own, const char* counter, const char* amount, const char* code,
                        const char* date = "") {
    // The empty text at 129 fills the line up to 128 characters even when no date is given;
    // without it such a line would end at 122 and be refused as too short.
    return fixed({{1, "075"},
                  {4, own},
                  {20, counter},
                  {49, amount},
                  {61, code},
                  {62, "0000001234"},
                  {74, "0800"},
                  {78, "0308"},
                  {82, "0000000077"},
                  {98, "Platba za zboží     "},
                  {123, date},
                  {129, ""}});
}

TEST(GpcReaders, KbReadsAccountsInTheirInternalOrderAndSignsByTheAccountingCode) {
    // The internal order puts the tenth digit of the number first, then the eighth, ninth, sixth,
    // first to fifth and seventh, with the prefix after them. So 1234567890 becomes 0896123457 and
    // then 000019, and 0000000123 becomes 3120000000 and then 000000. The movements take 12345.50
    // by -1500.50 + 100.00 - 20.00 to the closing 10925.00.
    const QByteArray bytes = file_of({gpc_header(own_internal, "00000001092500"), "",
                                      gpc_movement(own_internal, counter_internal, "000000150050", "1"),
                                      gpc_movement(own_internal, counter_internal, "000000010000", "2"),
                                      gpc_movement(own_internal, counter_internal, "000000002000", "5")});
    const std::string header =
        "H 19-1234567890/100 '19-1234567-890/0100' 'Účet firmy s.r.o. CZ' c=15 d=2014-01-31 12345.50..10925.00";
    // Code 1 is a payment out, 2 a receipt and 5 a reversal, which has a minus and is marked
    // storno. The account text gets a dash before its last three digits, 1234567-890, and the date
    // left empty in the movement is taken from the header.
    const auto movement = [](const char* amount) {
        return std::string("M 19-1234567890/100 '19-1234567-890/0100' c=15 d=2014-01-31 ps=0-123/800 '0-123/0800' ") +
               amount + " vs=1234 ks=308 ss=77 'Platba za zboží' ''";
    };
    EXPECT_THAT(described(read(1, bytes).rows),
                ElementsAre(header, movement("-1500.50"), movement("100.00"), movement("-20.00 storno")));
}

TEST(GpcReaders, ALineThatDoesNotFitItsRecordIsRefusedWithItsLine) {
    const QByteArray header = gpc_header(own_internal);
    const QByteArray movement = gpc_movement(own_internal, counter_internal, "000000010000", "2");
    QByteArray utf8_header = header;
    utf8_header.replace(cp("Účet firmy s.r.o. CZ"), "Účet firmy s.r.o. CZ");
    QByteArray letters = movement;
    // Positions are one-based while replace() counts from zero, hence 49 - 1. The new text has the
    // same 12 characters, so the line keeps its length and the letter O is the one thing wrong
    // with it.
    letters.replace(49 - 1, 12, "00000001O000");
    const struct {
        const char* what;
        QByteArray line;
        const char* reason;
        // Cases run in format 1 unless they name another. The impossible 31 February needs 19,
        // because that format reads the date from the movement itself.
        int format = 1;
    } cases[] = {
        {"cut short", movement.left(70), "Řádek má jen 70 znaků, jeho záznam jich má nejméně 128."},
        {"cut short in its text", movement.left(110), "Řádek má jen 110 znaků, jeho záznam jich má nejméně 128."},
        {"cut in its mark", "07", "Řádek má jen 2 znaků, jeho záznam jich má nejméně 91."},
        {"an unknown accounting code", gpc_movement(own_internal, counter_internal, "000000002000", "3"),
         "Na pozici 61 (kód účtování) stojí „3“."},
        {"saved as UTF-8", utf8_header, "Řádek je zapsán v kódování UTF-8"},
        {"longer than a record", header.leftJustified(129, ' '),
         "Řádek má 129 znaků, jeho záznam jich má nejvýše 128."},
        {"a letter in the amount", letters, "Na pozicích 49-60 (částka) stojí „00000001O000“."},
        {"no date", fixed({{1, "075"}, {4, own_internal}, {49, "000000010000"}, {61, "2"}, {123, "310299"}}),
         "Na pozicích 123-128 (datum) stojí „310299“.", 19},
    };
    for (const auto& [what, line, reason, format] : cases) {
        try {
            read(format, file_of({header, line}));
            ADD_FAILURE() << what;
        } catch (const StatementError& error) {
            EXPECT_EQ(error.line(), 2) << what;
            EXPECT_THAT(error.message().toStdString(), testing::StartsWith("Soubor VYPIS: řádek 2: ")) << what;
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr(QString::fromUtf8(reason).toStdString()))
                << what;
        }
    }
}

// Without the setting the same accounts read 19-1234567-890/0100 and 0-123/0800; with it the dash
// before the last three digits is gone. Row 0 is the header, so the movement is row 1, and
// 12345.50 + 100.00 makes the closing 12445.50.
TEST(GpcReaders, TheFirmsSettingLeavesTheNumberWhole) {
    const QByteArray bytes = file_of({gpc_header(own_internal, "00000001244550"),
                                      gpc_movement(own_internal, counter_internal, "000000010000", "2")});
    ReaderQuestions ask;
    ask.konv_uctb = true;
    const StatementRow row = read(1, bytes, ask).rows.at(1);
    EXPECT_EQ(row.kl_ucet, "19-1234567890/0100");
    EXPECT_EQ(row.ps_ucet, "123/0800");
}

// The accounts are in plain order here, six digits of prefix and ten of number. The own bank is
// not on the lines but follows from the format: 0300 for 2 and 2010 for 19.
TEST(GpcReaders, CsobAndFioReadPlainAccountsWithTheirOwnBankAndFioItsOwnDates) {
    const char* own = "0000190123456789";
    const char* counter = "0000190000001234";
    const QByteArray bytes =
        file_of({gpc_header(own, "00000001244550"), gpc_movement(own, counter, "000000010000", "2", "010214")});
    const ReadStatement csob = read(2, bytes);
    ASSERT_EQ(csob.rows.size(), 2u);
    EXPECT_EQ(csob.rows[0].kl_ucet, "") << "the header has no account text";
    EXPECT_EQ(csob.rows[0].kl_banka, 300);
    EXPECT_EQ(csob.rows[1].kl_ucet, "19-123456-789/0300");
    EXPECT_EQ(csob.rows[1].ps_ucet, "19-1-234/0800");
    EXPECT_EQ(csob.rows[1].d_vypisu, Date(2014, 1, 31));
    // The same bytes carry 010214 in the movement: format 2 kept the header's 31 January, whereas
    // 19 takes 1 February from the line.
    const ReadStatement fio = read(19, bytes);
    EXPECT_EQ(fio.rows[1].kl_ucet, "19-123456-789/2010");
    EXPECT_EQ(fio.rows[1].d_vypisu, Date(2014, 2, 1));
}

// Code 0 is a payment out and takes the texts at 210 and 240. Code 1 is a receipt and takes those
// at 440 and 210. Code 3 uses the receipt's texts but has a minus and is marked storno. The
// header's balances agree with this: -1000.00 - 125.50 + 125.50 - 125.50 = -1125.50.
TEST(BestReader, TakesTextsByDirectionAndStopsAtTheTrailer) {
    const auto movement = [](const char* code, const char* currency) {
        return fixed({{1, "52"},
                      {8, "000019"},
                      {14, "0123456789"},
                      {24, "000000"},
                      {30, "0000001234"},
                      {43, "0300"},
                      {47, code},
                      {48, currency},
                      {51, "000000000012550"},
                      {118, "0000000555"},
                      {144, "0008"},
                      {158, "0000000009"},
                      {210, "Text A"},
                      {240, "Text B"},
                      {440, "Příjem"}});
    };
    const QByteArray bytes = file_of({fixed({{1, "HO"}}),
                                      fixed({{1, "51"},
                                             {3, "000019"},
                                             {9, "0123456789"},
                                             {19, "20140228"},
                                             {27, "002"},
                                             {43, "000000000100000"},
                                             {58, "-"},
                                             {59, "000000000112550"},
                                             {74, "-"},
                                             {107, "Běžný účet"}}),
                                      movement("0", "CZK"), movement("1", "EUR"), movement("3", "CZK"),
                                      fixed({{1, "TO"}}), movement("1", "CZK")});
    const auto rows = described(read(7, bytes).rows);
    ASSERT_EQ(rows.size(), 4u) << "nothing after the trailer";
    EXPECT_EQ(rows[0], "H 19-123456789/100 '19-123456-789/0100' 'Běžný účet' c=2 d=2014-02-28 -1000.00..-1125.50");
    const std::string start = "M 19-123456789/100 '19-123456-789/0100' c=2 d=2014-02-28 ps=0-1234/300 '1-234/0300' ";
    EXPECT_EQ(rows[1], start + "-125.50 CZK vs=555 ks=8 ss=9 'Text A' 'Text B'");
    EXPECT_EQ(rows[2], start + "125.50 EUR vs=555 ks=8 ss=9 'Příjem' 'Text A'");
    EXPECT_EQ(rows[3], start + "-125.50 CZK storno vs=555 ks=8 ss=9 'Příjem' 'Text A'");
}

// With no header record, the line itself supplies the account, the date and the statement number,
// which is 3 from 0001003. The whole part 15 and the decimals 50 stand apart at 55 and 66 and join
// into 15.50. Bank 0800 is not on the line and follows from the format.
TEST(FixedLineReaders, CeskaSporitelnaReadsOneMovementALine) {
    const QByteArray line = fixed({{1, "000019"},
                                   {7, "0123456789"},
                                   {18, " Nájem kanceláře   "},
                                   {55, "        15"},
                                   {66, "50"},
                                   {84, "31012014"},
                                   {92, "0100"},
                                   {96, "000000"},
                                   {102, "0000001234"},
                                   {112, "0000000042"},
                                   {128, "0308"},
                                   {132, "0000000007"},
                                   {142, "leden"},
                                   {192, "12"},
                                   {222, "0001003"}});
    EXPECT_THAT(described(read(3, file_of({"", line})).rows),
                ElementsAre("M 19-123456789/800 '19-123456-789/0800' c=3 d=2014-01-31 ps=0-1234/100 '1-234/0100' "
                            "-15.50 vs=42 ks=308 ss=7 'Nájem kanceláře' 'leden'"));
}

// CR and DT give plus and minus, and the flag S turns the sign round: CR with S is -1234.50, DT
// with S is 1234.50 and DT alone is -1234.50. The reference is searched when the symbol's own
// field is zero; the digits of FA 2014/00123456789 are then cut after ten, which makes 2014001234.
TEST(FixedLineReaders, ZivnostenskaSignsByDirectionAndReversalAndFindsTheSymbolInTheReference) {
    const auto line = [](const char* direction, const char* flag, const char* symbol) {
        return fixed({{1, "0123456789"},
                      {19, "EUR"},
                      {61, "05.03.2014"},
                      {82, "          1 234.50"},
                      {103, direction},
                      {105, flag},
                      {108, "  19-123"},
                      {154, "Úhrada"},
                      {190, "0800"},
                      {226, "0008"},
                      {237, symbol},
                      {248, "FA 2014/00123456789"},
                      {372, "0000000000"}});
    };
    const auto rows =
        read(8, file_of({line("CR", "S", "0000000011"), line("DT", "S", "0000000000"), line("DT", " ", "0000000011")}))
            .rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(describe(rows[0]), "M 0-123456789/0 '123456-789/0000' c=3 d=2014-03-05 ps=0-0/0 '19-123/0800' "
                                 "-1234.50 EUR vs=11 ks=8 ss=0 'Úhrada' ''");
    EXPECT_EQ(rows[1].castka, 1234.50_d);
    EXPECT_EQ(rows[1].vs, 2014001234LL) << "the first ten digits of the reference";
    EXPECT_EQ(rows[2].castka, -1234.50_d);
}

// The statement number is 123 from 01123, the D at 178 makes the 99.90 negative, and the text at
// 317 loses its surrounding spaces.
TEST(FixedLineReaders, InterbankaReadsItsPositions) {
    const QByteArray line = fixed({{1, "2700"},
                                   {26, "000019"},
                                   {33, "0123456789"},
                                   {43, "USD"},
                                   {50, "01123"},
                                   {159, "             99.90"},
                                   {178, "D"},
                                   {227, "20140415"},
                                   {262, "000000"},
                                   {268, "0000005678"},
                                   {309, "0300"},
                                   {317, " Dodavatel "},
                                   {358, "0001"},
                                   {362, "0000000321"},
                                   {372, "0000000002"},
                                   {392, "Poplatek"},
                                   {427, ""}});
    EXPECT_THAT(described(read(9, line).rows),
                ElementsAre("M 19-123456789/2700 '19-123456-789/2700' c=123 d=2014-04-15 ps=0-5678/300 "
                            "'5-678/0300' -99.90 USD vs=321 ks=1 ss=2 'Dodavatel' 'Poplatek'"));
}

QByteArray raiffeisen(const char* code, const char* kind, const QByteArray& variable) {
    QByteArray line = fixed({{1, "190123456789"},
                             {36, "CZK"},
                             {44, "00007"},
                             {49, "20140520"},
                             {73, code},
                             {75, "000000001234"},
                             {87, ","},
                             {88, "50"},
                             {131, kind}});
    // The fixed fields end at 132, so the padding to 175 is what puts the variable part at
    // position 176.
    line = line.leftJustified(175, ' ') + variable;
    return line;
}

// Lays out 30 fields separated by the byte 4. Numbers are one-based and must lie in 1 to 30, as
// they index the list directly. Fields not given stay empty but keep their separators, so the
// later ones hold their numbers.
QByteArray fields(std::initializer_list<std::pair<int, QByteArray>> values) {
    QByteArrayList list(30, QByteArray());
    for (const auto& [number, value] : values)
        list[number - 1] = value;
    return list.join('\x04');
}

// The direction decides which fields count: a credit has the bank in 3, the account in 7, the name
// in 13 and the symbol in 15, while a debit has them in 4, 9, 10 and 16. With kind FT, fields 3
// and 4 hold a rate and a currency instead, which go into text1, and the account is in 28.
TEST(FixedLineReaders, RaiffeisenTakesTheVariablePartByDirectionAndKind) {
    ReaderQuestions ask;
    // A name found here wins over the one in the file, so Jméno is not expected in the result. The
    // empty answer leaves the file's name, as with Dodavatel.
    ask.partner_name = [](const QString& account) {
        return account == "12-0000001234/0100" ? "Partner z adresáře" : "";
    };
    // KOMB becomes bank 0100, and 120000001234 splits into prefix 12 and the ten digits
    // 0000001234, which gives the very account that partner_name knows.
    const QByteArray credit = raiffeisen(
        "C ", "  ",
        fields({{3, "KOMB"}, {6, "0308"}, {7, "120000001234"}, {13, encode("Jméno", CodePage::Dos852)}, {15, "77"}}));
    const QByteArray debit =
        raiffeisen("D ", "  ", fields({{4, "0800"}, {6, "1"}, {9, "555"}, {10, "Dodavatel"}, {16, "88"}}));
    const QByteArray unknown =
        raiffeisen("RC", "  ", fields({{4, "0300"}, {9, "777"}, {14, encode("Šťastný", CodePage::Dos852)}}));
    const QByteArray foreign =
        raiffeisen("C ", "FT", fields({{3, "25,1"}, {4, "EUR"}, {28, "DE89370400440532013000"}}));
    const auto rows = read(4, file_of({credit, debit, unknown, foreign}), ask).rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(describe(rows[0]), "M 19-123456789/5500 '19-123456-789/5500' c=7 d=2014-05-20 ps=0-0/0 "
                                 "'12-0000001234/0100' 1234.50 CZK vs=77 ks=308 ss=0 'Partner z adresáře' ''");
    EXPECT_EQ(rows[1].castka, -1234.50_d);
    EXPECT_EQ(rows[1].ps_ucet, "555/0800");
    EXPECT_EQ(rows[1].text1, "Dodavatel");
    EXPECT_EQ(rows[1].vs, 88);
    EXPECT_EQ(rows[2].text1, "Šťastný") << "from code page 852";
    EXPECT_EQ(rows[3].text1, "převod v EUR kurz 25,1");
    EXPECT_EQ(rows[3].ps_ucet, "DE89370400440532013000");
    EXPECT_EQ(rows[3].vs + rows[3].ks + rows[3].ss, 0);
}

}
}
