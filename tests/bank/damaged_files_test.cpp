/*
 * Runs the statement readers on damaged files and checks that read_statement either gives what the
 * undamaged file gives or throws a StatementError whose message names the file and, where one is
 * to blame, the line. Builders such as sample() and tagged_statement() make small files whose
 * movements add up to their stated balances. The tests cut, mutate or rewrite those files and
 * compare the outcome, often flattened to text by everything(), with that of the whole file. Files
 * from the STATEMENT_SEEDS directory are cut in the same manner. An amount or a line changed in a
 * builder therefore shifts figures and line numbers that several tests expect.
 */
#include "statement_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <random>

namespace vorn::bank {
namespace {

using testing::ElementsAre;

/// A small file of each format that reaches most of its reader.
QByteArray sample(int format) {
    // The number in a pair given to fixed() is a position counted from 1. Where a sample states
    // balances, its movements have to make them, because the tests first require the unchanged
    // sample to be read: an amount changed here needs its balance changed too.
    switch (format) {
    case 1:
    case 2:
    case 19:
        // 12345.50 at the opening plus a movement of 1500.50 makes the closing 13846.00. An amount
        // is twelve digits in hundredths, 000000150050, and the 2 behind it makes it a credit. In
        // the header, 015310114 is statement 15 of 31 January 2014.
        return file_of(
            {fixed({{1, "074"}, {4, "0896123457000019"}, {46, "00000001234550+00000001384600+"}, {106, "015310114"}}),
             fixed({{1, "075"},
                    {4, "0896123457000019"},
                    {20, "3120000000000000"},
                    {49, "0000001500502"},
                    {62, "0000001234"},
                    {74, "0800030800000000077"},
                    {98, "Platba"},
                    {123, "010214"}})});
    case 3:
        return fixed({{1, "0000190123456789"},
                      {18, "Nájem"},
                      {55, "        15"},
                      {66, "50"},
                      {84, "31012014"},
                      {92, "010000000000000012340000000042"},
                      {128, "03080000000007"},
                      {142, "leden"},
                      {192, "12"},
                      {222, "0001003"}});
    case 4:
        // The literal is broken behind some of the \x04 separators because a hex escape takes in
        // every hex digit that follows: "\x04120000001234" would be one oversized character, not a
        // separator and an account number.
        return fixed({{1, "190123456789"},
                      {36, "CZK"},
                      {44, "0000720140520"},
                      {73, "D 000000001234,50"},
                      {131, "  "},
                      {176, "\x04\x04"
                            "KOMB\x04\x04\x04"
                            "0308\x04"
                            "120000001234\x04"
                            "Jm\x04\x04\x04\x04\x04\x04\x04\x04\x04"}});
    case 8:
        return fixed({{1, "0123456789"},
                      {19, "EUR"},
                      {61, "05.03.2014"},
                      {82, "          1 234.50"},
                      {103, "DTS"},
                      {108, "  19-123"},
                      {154, "Úhrada"},
                      {190, "0800"},
                      {226, "0008"},
                      {237, "0000000011"},
                      {248, "FA 2014/00123456789"},
                      {372, "0000000009"}});
    case 9:
        return fixed({{1, "2700"},
                      {26, "000019"},
                      {33, "0123456789USD"},
                      {50, "01123"},
                      {159, "              99.90D"},
                      {227, "20140415"},
                      {262, "0000000000005678"},
                      {309, "0300"},
                      {317, "Dodavatel"},
                      {358, "000100000003210000000002"},
                      {392, "Poplatek"},
                      {427, ""}});
    case 5:
        // A dash behind a balance makes it negative, and the movement counts as a debit: -100.00
        // less 1234.50 is -1334.50. The last field is quoted because the comma inside it must not
        // split it.
        return file_of({"1,123456789,x,x,x,x,100.00,-,1334.50,-,", "2,x,x,x,x,01022014,1234.50,1,19,0001234,0100,0308,"
                                                                   "55,9,\"Dodavatel, s.r.o.\""});
    case 6:
    case 14:
    case 17:
        return file_of({":21:00034", ":25:2700/0123456789", ":28C:00005", ":60F:C140131EUR000000001000,00",
                        ":61:1402150215C1500,25NTRF", "x", ":86:?00a?20b?30c?31d?32e?22VS1?23SS2?21KS3 999x",
                        "?21VS:5?22SS:6", ":62F:C140228EUR2500,25", "-"});
    case 7:
        // The opening -1000.00 and a movement of 125.50 make the closing -874.50. Both balances
        // carry their sign behind the digits.
        return file_of(
            {fixed({{1, "51"}, {3, "0000190123456789"}, {19, "20140228002"}, {43, "000000000100000-000000000087450-"}}),
             fixed({{1, "52"},
                    {8, "0000190123456789"},
                    {24, "0000000000001234"},
                    {43, "03001CZK000000000012550"},
                    {118, "0000000555"},
                    {144, "0008"},
                    {158, "0000000009"},
                    {210, "Text"},
                    {440, "Text"}}),
             "TO"});
    case 10:
        return file_of(
            {cp("\"Číslo účtu\";\"19-123/0800\""), cp("\"Počáteční zůstatek\";\"1 000.50\""),
             cp("\"Konečný zůstatek\";\"1 500.50\""), "\"Datum splatnosti\"",
             "\"20140131\";\"P\";\"0-1234/0100\";\"+500.00\";\"CZK\";\"\";\"\";\"O\";\"55\";\"\";\"308\";\"9\""});
    case 11:
        // The balance is negative by its dash and the movement is a debit by its final 01:
        // -1500.00 less 250.50 is -1750.50. The header's quoted name holds a comma, so a plain
        // split at commas would shift the date and the number.
        return file_of({"01,123,\"F, a\",31/01/14,5,1500.00,-,EUR", "02,,T,123,120000001234,0100,,250.50,,,,,,,01",
                        "03,,1750.50,-"});
    case 12:
        return "<FINSTA03><S25_CISLO_UCTU>19-123/0300</S25_CISLO_UCTU><S62_DATUM>31.01.2014</S62_DATUM><FINSTA05>"
               "<S61_CASTKA>-1,5</S61_CASTKA><PART_ACCNO>1</PART_ACCNO></FINSTA05>\n<FINSTA05></FINSTA05></FINSTA03>";
    case 13:
        return file_of({"PPL;x;x;x;x;x;01.02.2014", "123;100;x;55;", "456;250,50;x;56;"});
    case 15:
        return file_of({"101.02.2014", fixed({{1, "2"}, {2, "Zásilka"}, {31, "  1 234.50"}, {42, "0000000077"}})});
    case 16:
        // A credit of 1,0 less a debit of 1500,50 makes -1499,50, written as 1499,50 with the mark
        // D. The balance changes its side within the statement, so a reader that ignored the mark
        // would find the figures wrong.
        return file_of({":25:2010/0123456789", ":28C:00015", ":60F:C140131EUR1,0", ":61:1401310131DR1500,50",
                        ":86:~30XXX0800~31000019-0000012345", "~32D~22VARIABLE SYMBOL:0~21VARIABLE SYMBOL:77",
                        ":62F:D140131EUR1499,50", "-"});
    default:
        // Format 18 has no case of its own and is served here, as would be any number that the
        // switch does not list. A new format therefore needs its own case, or it is tested with
        // this text.
        return "Pohyby na účtu: 123, x\nx\n\ndatum zaúčtování: 15.01.2014\nčástka: -1 500.50\nzůstatek: 8\n"
               "protiúčet: 19-123/0100\n";
    }
}

// Takes the bytes by value and returns them with one to four random changes: a byte overwritten, a
// run of 1 to 40 equal bytes inserted, up to 8 bytes removed, or the tail cut off. The changes add
// up, so a later one works on what the earlier ones left.
QByteArray mutated(QByteArray bytes, std::mt19937& random) {
    // Characters that separate fields, end lines or mark signs and tags in the samples, so that a
    // change is likely to hit the structure of a file. The space behind \x04 also ends that
    // escape.
    static const char pieces[] = "0123456789,.;:-/\"?~\x04 \r\nDCR<>";
    const int changes = 1 + int(random() % 4);
    // A truncation at position 0 leaves nothing, and the next round would then take a remainder by
    // a size of zero. The check for empty bytes ends the loop first.
    for (int n = 0; n < changes && !bytes.isEmpty(); ++n) {
        const qsizetype at = qsizetype(random() % bytes.size());
        // One time in three the byte is any of the 256 values, otherwise one of the pieces. The
        // size of the array less one keeps its terminating zero from being drawn.
        const char piece = random() % 3 == 0 ? char(random()) : pieces[random() % (sizeof pieces - 1)];
        switch (random() % 4) {
        case 0:
            bytes[at] = piece;
            break;
        case 1:
            bytes.insert(at, QByteArray(1 + int(random() % 40), piece));
            break;
        case 2:
            bytes.remove(at, 1 + qsizetype(random() % 8));
            break;
        default:
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

// Throws 400 mutants of each format's sample at its reader. A mutant that is read passes whatever
// it gave, since a change may well leave a valid file. What fails the test is a refusal whose
// message does not begin with the file's name, or an exception of another type, which the handler
// does not catch.
TEST(DamagedFiles, EveryReaderEitherReadsAMutatedFileOrNamesItAndItsLine) {
    ReaderQuestions ask;
    ask.inform = [](const QString&) {};
    // An account is found for any number, so the lookup itself gives a reader no reason to refuse
    // a file. What is refused is refused for its bytes.
    ask.own_account = [](qint64, qint64 number) { return std::optional(OwnAccount{QString::number(number)}); };
    ask.rate = [](const QString&, const Date&, const Decimal& proposal) { return proposal; };
    ask.partner_name = [](const QString&) { return QString(); };
    // The seed is fixed and the standard defines what std::mt19937 returns for it, so the same
    // mutants come back in each run. An added format or another count of runs shifts the sequence
    // for what follows it.
    std::mt19937 random(20140131);
    int refused = 0;
    for (int format = first_format; format <= last_format; ++format) {
        const QByteArray original = sample(format);
        // The sample has to read before it is damaged. Otherwise each of its mutants could be
        // refused for the same old fault, and the loop below would prove nothing.
        EXPECT_NO_THROW(read_statement(format, original, "VYPIS.TXT", ask)) << format;
        for (int run = 0; run < 400; ++run) {
            try {
                read_statement(format, mutated(original, random), "VYPIS.TXT", ask);
            } catch (const StatementError& error) {
                EXPECT_TRUE(error.message().startsWith("Soubor VYPIS.TXT: ")) << error.message().toStdString();
                ++refused;
            }
        }
    }
    // Guards the loop itself: were no mutant ever refused, the checks in the handler would not
    // have run at all.
    EXPECT_GT(refused, 0);
}

/// A row without its texts, which a file cut inside them keeps shorter.
std::string figures(StatementRow row) {
    // The row came by value, so the caller's row keeps its texts. What describe then writes
    // differs between two rows by their remaining fields, the figures that a cut must not alter.
    row.kl_nazev = row.text1 = row.text2 = row.mena = row.ps_ucet = QString();
    return describe(row);
}

// Cuts the sample at each byte. What is still read has to be the first rows of the whole reading
// with equal figures, though it may be fewer rows where the cut fell between records. A digit lost
// from an amount and read as a smaller number is what this test catches.
TEST(DamagedFiles, AFileOfFixedPositionsCutAnywhereIsRefusedOrReadWithTheRightFigures) {
    for (const int format : {1, 2, 3, 7, 8, 9, 19}) {
        const QByteArray original = sample(format);
        // Read outside the try block, so a refusal of the undamaged sample ends the test at once.
        // The empty ReaderQuestions mean that these formats have to be read here without answers
        // from outside.
        const std::vector<StatementRow> whole = read_statement(format, original, "VYPIS", {}).rows;
        for (qsizetype cut = 1; cut < original.size(); ++cut) {
            std::vector<StatementRow> rows;
            try {
                rows = read_statement(format, original.left(cut), "VYPIS", {}).rows;
            } catch (const StatementError& error) {
                EXPECT_GT(error.line(), 0) << format << " cut at " << cut;
                continue;
            }
            // Has to be an ASSERT: with more rows than the whole file gave, the loop below would
            // index past the end of whole.
            ASSERT_LE(rows.size(), whole.size()) << format << " cut at " << cut;
            for (size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(figures(rows[i]), figures(whole[i])) << format << " cut at " << cut;
        }
    }
}

/// Whatever a reader made of a file, a line for each row, item and header.
std::vector<std::string> everything(const ReadStatement& read) {
    // Rows, items and headers are appended in this fixed order because a format may fill some of
    // them and leave others empty. Comparing two such lists compares the count, the order and the
    // contents at once, and a mismatch prints as readable text.
    std::vector<std::string> lines = described(read.rows);
    std::ranges::copy(described(read.items), std::back_inserter(lines));
    // The four values go into one call of arg, which fills the places in a single pass. Chained
    // calls would take a percent sign and digit inside an earlier value for a place still to be
    // filled.
    for (const ImportHeader& header : read.headers)
        lines.push_back(QString("%1 %2 %3..%4")
                            .arg(header.datuc.to_iso(), header.druuc, header.szustuc.normalized().to_string(),
                                 header.nzustuc.normalized().to_string())
                            .toStdString());
    return lines;
}

// Unlike the files of fixed positions, these may not come out shorter: whatever the cut, the
// reading equals the whole one or is refused with a line. Fixed cuts with exact messages follow
// the loop, so that a refusal for the wrong reason is noticed too.
TEST(DamagedFiles, ATaggedStatementCutAnywhereIsRefusedOrReadWhole) {
    ReaderQuestions ask;
    ask.own_account = [](qint64, qint64 number) { return std::optional(OwnAccount{QString::number(number)}); };
    ask.rate = [](const QString&, const Date&, const Decimal& proposal) { return proposal; };
    for (const int format : {6, 12, 14, 16, 17}) {
        const QByteArray original = sample(format);
        const std::vector<std::string> whole = everything(read_statement(format, original, "VYPIS", ask));
        // Until its first mark or line is whole, a file holds no statement to cut.
        for (qsizetype cut = original.indexOf(format == 12 ? '>' : '\n') + 1; cut < original.size(); ++cut) {
            try {
                EXPECT_EQ(everything(read_statement(format, original.left(cut), "VYPIS", ask)), whole)
                    << format << " cut at " << cut;
            } catch (const StatementError& error) {
                EXPECT_GT(error.line(), 0) << format << " cut at " << cut;
                EXPECT_TRUE(error.message().startsWith("Soubor VYPIS: ")) << error.message().toStdString();
            }
        }
    }
    // Gives the message of the refusal, or an empty string where the file is read, so that both
    // outcomes can be compared in one expression. Exceptions of other types pass through and fail
    // the test.
    const auto refusal = [&](int format, const QByteArray& bytes) {
        try {
            read_statement(format, bytes, "VYPIS", ask);
        } catch (const StatementError& error) {
            return error.message();
        }
        return QString();
    };
    const QByteArray xml = sample(12);
    EXPECT_EQ(refusal(12, xml.left(xml.indexOf("</FINSTA05>") + 11)),
              "Soubor VYPIS: řádek 1: Prvek <FINSTA03> nemá konec, soubor je neúplný.");
    EXPECT_EQ(refusal(12, xml.left(xml.lastIndexOf("</FINSTA05>"))),
              "Soubor VYPIS: řádek 2: Prvek <FINSTA05> nemá konec, soubor je neúplný.");
    EXPECT_EQ(refusal(12, QByteArray(xml).replace("</FINSTA05>\n", "\n")),
              "Soubor VYPIS: řádek 1: Prvek <FINSTA05> nemá konec, soubor je neúplný.")
        << "a movement that runs into the next one";
    // An end tag in front of the document matches no open element. It is refused on its own
    // account, although the XML behind it is intact.
    EXPECT_EQ(refusal(12, "</FINSTA05>" + xml), "Soubor VYPIS: řádek 1: Prvek </FINSTA05> nemá začátek.");
    // A balance cut after its comma is still an amount: where it ends the file, the statement's own figures tell.
    const QByteArray sta = sample(17);
    // The place %1 takes the balance as the cut left it. The other figure stays 2500,25 because
    // the movements in front of the balance are untouched by these cuts.
    const QString unbalanced = "Soubor VYPIS: řádek 9: Konečný zůstatek výpisu č. 5 účtu 2700/0123456789 uvádí %1, "
                               "ale z pohybů v souboru vychází 2500,25; soubor je zkrácený nebo poškozený.";
    // The cuts move through the closing balance 2500,25. Without the record, or as "25" without a
    // comma, it is incomplete. As "2500," or "2500,2" it is a valid amount, and only the
    // comparison with 1000,00 + 1500,25 betrays it. With both decimals in place the file reads,
    // even without the closing dash.
    const std::pair<qsizetype, QString> cuts[] = {
        {sta.indexOf(":62F:"), "Soubor VYPIS: řádek 1: Výpis nemá konečný zůstatek (:62F:), soubor je neúplný."},
        {sta.lastIndexOf("00,25"),
         "Soubor VYPIS: řádek 9: Konečný zůstatek „:62F:C140228EUR25“ není celý, soubor je neúplný."},
        {sta.indexOf(",25\r") + 1, unbalanced.arg("2500")},
        {sta.indexOf(",25\r") + 2, unbalanced.arg("2500,2")},
        {sta.indexOf(",25\r") + 3, ""},
        {sta.indexOf("\n-"), ""},
        {sta.size(), ""},
    };
    for (const auto& [cut, message] : cuts)
        EXPECT_EQ(refusal(17, sta.left(cut)), message) << cut;
    EXPECT_EQ(refusal(17, sta + "\r\n\r\n"), "") << "blank lines after the end";
    // The same two cuts for the remaining tagged formats. Their samples end in a break and a dash,
    // so cutting there leaves the balance whole, and two bytes earlier its decimals are gone while
    // the comma remains.
    for (const int format : {6, 14, 16}) {
        const QByteArray other = sample(format);
        const qsizetype end = other.lastIndexOf("\r\n-");
        EXPECT_EQ(refusal(format, other.left(end)), "") << format;
        EXPECT_TRUE(refusal(format, other.left(end - 2)).contains("ale z pohybů v souboru vychází")) << format;
    }
}

/// What a reader is asked in every test of damaged files: every account is the firm's.
ReaderQuestions any_account() {
    // Built anew for each caller, so a test may change its copy without touching the others. The
    // answers are fixed: the account number itself as text, the rate that was proposed, and an
    // empty partner name.
    ReaderQuestions ask;
    ask.inform = [](const QString&) {};
    ask.own_account = [](qint64, qint64 number) { return std::optional(OwnAccount{QString::number(number)}); };
    ask.rate = [](const QString&, const Date&, const Decimal& proposal) { return proposal; };
    ask.partner_name = [](const QString&) { return QString(); };
    return ask;
}

/// A line as it reads without the control characters of a page around it.
QByteArray without_controls(QByteArray line) {
    // Trimmed before and after the control characters, because a break or blank can stand outside
    // them and another one inside: "\r\n-}\x03\r\n" comes out as "-}".
    line = line.trimmed();
    while (!line.isEmpty() && (line.front() == '\x01' || line.front() == '\x03' || line.front() == '\x1a'))
        line.remove(0, 1);
    // SOH is stripped from the front but not from the back. At the back of a line it opens the
    // next page, as one kind in two_statements writes it, and is no part of how this line ends.
    while (!line.isEmpty() && (line.back() == '\x03' || line.back() == '\x1a'))
        line.chop(1);
    return line.trimmed();
}

/// The lines of a file, each with where it begins.
std::vector<std::pair<qsizetype, QByteArray>> lines_of(const QByteArray& bytes) {
    const auto is_break = [](char c) { return c == '\r' || c == '\n'; };
    std::vector<std::pair<qsizetype, QByteArray>> lines;
    // The positions are those in the original bytes and the text is left as it stands, so that
    // callers can cut the file at them. A break at the very end yields no further empty line.
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = start;
        while (end < bytes.size() && !is_break(bytes[end]))
            ++end;
        lines.emplace_back(start, bytes.mid(start, end - start));
        // CR LF counts as one break, a lone CR or LF as one too. "ab\r\nc" gives "ab" at 0 and "c"
        // at 4. At the end of the bytes the step goes one past the size, which ends the loop.
        start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

/// Where the first closing balance of a tagged file begins.
qsizetype first_closing(const QByteArray& bytes) {
    // Matches any tag that begins with :62, whatever letter follows. Without one the size of the
    // bytes is returned, so a caller that loops up to this position goes through the whole file.
    for (const auto& [start, line] : lines_of(bytes))
        if (without_controls(line).startsWith(":62"))
            return start;
    return bytes.size();
}

// Does for the seed files what the tests above do for the samples. A seed stores its format in its
// first byte and the statement behind it, so a file without that byte is not usable here.
TEST(DamagedFiles, EverySeedCutInsideALineIsRefusedOrReadWhole) {
    const ReaderQuestions ask = any_account();
    const QDir seeds(STATEMENT_SEEDS);
    const QStringList names = seeds.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(seeds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray seed = file.readAll();
        // The byte is taken as unsigned because plain char may be signed, and a negative remainder
        // would fall below first_format. The remainder is taken by the count of formats, both ends
        // included, so any byte names a valid one.
        const int format = first_format + static_cast<unsigned char>(seed[0]) % (last_format - first_format + 1);
        const QByteArray bytes = seed.mid(1);
        std::vector<std::string> whole;
        // A seed has to read undamaged, or there is nothing to compare its cuts with. The
        // assignment inside the macro keeps the result for the loop.
        ASSERT_NO_THROW(whole = everything(read_statement(format, bytes, "VYPIS", ask))) << name.toStdString();
        const auto is_break = [](char c) { return c == '\r' || c == '\n'; };
        // Behind a tagged statement's closing balance some cuts cannot be told: the test of such cuts judges them.
        const bool tagged = format == 6 || format == 14 || format == 16 || format == 17;
        // For the formats that are not tagged this is the end of the file, so they are cut
        // throughout. A tagged file is cut up to where its first closing balance begins.
        const qsizetype judged_apart = tagged ? first_closing(bytes) : bytes.size();
        for (qsizetype cut = 1; cut < judged_apart; ++cut) {
            // Passes over cuts next to a break, which leave whole lines and may give a shorter but
            // valid file. In "ab\r\ncd" the cuts 1 and 5 are judged, while 2, 3 and 4 are skipped.
            if (is_break(bytes[cut - 1]) || is_break(bytes[cut]))
                continue;
            try {
                EXPECT_EQ(everything(read_statement(format, bytes.left(cut), "VYPIS", ask)), whole)
                    << name.toStdString() << " cut at " << cut;
            } catch (const StatementError& error) {
                EXPECT_GT(error.line(), 0) << name.toStdString() << " cut at " << cut;
            }
        }
    }
}

// The files here are complete in form and wrong in their figures. Each case gives either the full
// refusal or an empty text where the figures agree, so that a check which is too strict is caught
// as well as one too lax.
TEST(DamagedFiles, AFileWhoseFiguresDoNotMakeItsBalancesIsRefusedWithItsStatementsLine) {
    const ReaderQuestions ask = any_account();
    // A GPC statement of 100.00 at its opening, a debit of 30.00 and a reversed credit of 5.00, with the turnovers
    // that the header gives: a reversal counts against its own side, or on the other one.
    const auto gpc = [](const char* closing, const char* turnovers) {
        // Amounts are in hundredths with the kind as the last digit: 0000000030001 is 30.00 of
        // kind 1, a debit, and 0000000005005 is 5.00 of kind 5, a reversed credit. 100.00 - 30.00
        // - 5.00 makes 65.00, the closing that most cases pass in.
        return file_of({fixed({{1, "074"},
                               {4, "0000190123456789"},
                               {46, "00000000010000+"},
                               {61, closing},
                               {76, turnovers},
                               {106, "001310114"},
                               {129, ""}}),
                        fixed({{1, "075"}, {4, "0000190123456789"}, {49, "0000000030001"}, {129, ""}}),
                        fixed({{1, "075"}, {4, "0000190123456789"}, {49, "0000000005005"}, {129, ""}})});
    };
    // Two movements with a balance behind each, the second left open as %1. Listed from the
    // oldest, 8 + 100.00 makes 108. Listed from the newest, 8 is the balance after -1500.50, so
    // the older movement must have left 1508.50. Any other figure fits neither order.
    const QByteArray era = "Pohyby na účtu: 123, x\nx\n\ndatum zaúčtování: 15.01.2014\nčástka: -1 500.50\nzůstatek: 8\n"
                           "\ndatum zaúčtování: 16.01.2014\nčástka: 100.00\nzůstatek: %1\n";
    // Turnovers may be missing, and the reversed credit may show as debit 30 and credit -5 or as
    // debit 35 and credit 0. Debit 45 with credit 10 still nets to -35 and makes the closing 65,
    // so it is the comparison side by side that refuses it.
    const struct {
        const char* what;
        int format;
        QByteArray bytes;
        QString refused; // empty where the file reads
    } cases[] = {
        {"GPC without turnovers", 2, gpc("00000000006500+", ""), ""},
        {"GPC, a reversal against its own side", 2, gpc("00000000006500+", "00000000003000+00000000000500-"), ""},
        {"GPC, a reversal on the other side", 2, gpc("00000000006500+", "00000000003500+00000000000000+"), ""},
        {"GPC, a movement too few", 2, gpc("00000000007000+", ""),
         "řádek 1: Konečný zůstatek výpisu č. 1 uvádí 70, ale z pohybů v souboru vychází 65; soubor je zkrácený nebo "
         "poškozený."},
        {"GPC, turnovers of other movements", 1,
         QByteArray(gpc("00000000006500+", "00000000004500+00000000001000+"))
             .replace("0000190123456789", "0896123457000019"),
         "řádek 1: Obrat výpisu č. 1 na vrub uvádí 45, ale z pohybů v souboru vychází 30; soubor je zkrácený nebo "
         "poškozený."},
        {"GPC, a credit turnover of other movements", 2, gpc("00000000006500+", "00000000003000+00000000001000+"),
         "řádek 1: Obrat výpisu č. 1 ve prospěch uvádí 10, ale z pohybů v souboru vychází -5; soubor je zkrácený nebo "
         "poškozený."},
        {"Česká spořitelna", 10, QByteArray(sample(10)).replace("1 500.50", "1 600.50"),
         "řádek 3: Konečný zůstatek uvádí 1600,5, ale z pohybů v souboru vychází 1500,5; soubor je zkrácený nebo "
         "poškozený."},
        {"Citibank", 5, QByteArray(sample(5)).replace("1334.50", "1334.00"),
         "řádek 1: Konečný zůstatek účtu uvádí -1334, ale z pohybů v souboru vychází -1334,5; soubor je zkrácený nebo "
         "poškozený."},
        {"CitiDirect", 11, QByteArray(sample(11)).replace("1750.50", "1750.00"),
         "řádek 1: Konečný zůstatek výpisu č. 5 uvádí -1750, ale z pohybů v souboru vychází -1750,5; soubor je "
         "zkrácený "
         "nebo poškozený."},
        {"ERA in the order of its movements", 18, QString::fromUtf8(era).arg("108").toUtf8(), ""},
        {"ERA from the newest movement", 18, QString::fromUtf8(era).arg("1508.50").toUtf8(), ""},
        {"ERA, a balance that no neighbour makes", 18, QString::fromUtf8(era).arg("10").toUtf8(),
         "řádek 8: Zůstatek za pohybem uvádí 10, ale z pohybů v souboru vychází 108; soubor je zkrácený nebo "
         "poškozený."},
    };
    for (const auto& [what, format, bytes, refused] : cases) {
        try {
            read_statement(format, bytes, "VYPIS", ask);
            // Reached where the file was read. A case that expects a refusal fails here, because
            // its text is not empty.
            EXPECT_EQ(refused, "") << what;
        } catch (const StatementError& error) {
            EXPECT_EQ(error.message(), "Soubor VYPIS: " + refused) << what;
        }
    }
}

// Complements the cuts inside lines: a separated file cut at a break has only whole records, so
// nothing in its last line looks damaged. What shows the loss is a missing footer, or a balance
// that the remaining movements do not make.
TEST(DamagedFiles, ASeparatedStatementCutAtALineBreakIsRefused) {
    const ReaderQuestions ask = any_account();
    // Both state their balances, and a refused collection of Česká spořitelna moves no money.
    const QByteArray cs =
        file_of({cp("\"Číslo účtu\";\"19-123/0800\""), cp("\"Počáteční zůstatek\";\"1 000.50\""),
                 cp("\"Konečný zůstatek\";\"1 490.00\""), "\"Datum splatnosti\"",
                 "\"20140131\";\"P\";\"0-1234/0100\";\"+500.00\";\"CZK\";\"\";\"\";\"O\";\"55\";\"\";\"308\";\"9\"",
                 cp("\"2014-02-03\";\"Odmítnutí inkasa\";\"\";\"-1\";\"CZK\""),
                 "\"2014-02-03\";\"Fee\";\"\";\"-10.50\";\"CZK\";\"\";\"\";\"Bank\";\"0\";\"\";\"0\";\"0\""}) +
        "\r\n";
    const QByteArray first_footer = "03,,1750.50,-";
    const QByteArray dsk =
        file_of({"01,123,\"F, a\",31/01/14,5,1500.00,-,EUR", "02,,T,123,120000001234,0100,,250.50,,,,,,,01",
                 first_footer, "01,123,x,28/02/14,6,100,,CZK", "02,,,123,,,,7,,,,,,,02", "03,,107"}) +
        "\r\n";
    for (const auto& [format, bytes] : {std::pair(10, cs), std::pair(11, dsk)}) {
        const std::vector<std::string> whole = everything(read_statement(format, bytes, "VYPIS", ask));
        const auto is_break = [](char c) { return c == '\r' || c == '\n'; };
        for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
            // Keeps the cuts that touch a break, also the one between CR and LF. Those inside a
            // line are judged by the test of the seeds.
            if (!is_break(bytes[cut]) && !is_break(bytes[cut - 1]))
                continue;
            QByteArray kept = bytes.left(cut);
            // Takes off the breaks, or the half of one, that the cut left, so that the cuts around
            // one break share the same kept text and the same expectation below. The first byte is
            // no break, so kept cannot run empty.
            while (is_break(kept.back()))
                kept.chop(1);
            std::vector<std::string> read;
            try {
                read = everything(read_statement(format, bytes.left(cut), "VYPIS", ask));
            } catch (const StatementError& error) {
                // A refusal is a right outcome for any of these cuts, also for those that could be
                // read, as long as it gives a line.
                EXPECT_GT(error.line(), 0) << format << " cut at " << cut;
                continue;
            }
            // Only a cut behind the last line, or behind a statement's footer, cannot be told.
            if (bytes.startsWith(kept + "\r\n") && bytes.size() - kept.size() == 2)
                EXPECT_EQ(read, whole) << format << " cut at " << cut;
            else if (format == 11 && kept.endsWith(first_footer))
                EXPECT_EQ(read, std::vector(whole.begin(), whole.begin() + 2)) << format << " cut at " << cut;
            else
                ADD_FAILURE() << format << ": read when cut at " << cut;
        }
    }
    // Picks count lines from a position counted from 0 and joins them with CR LF. The last one
    // comes without a break, which is why the cases add one where another piece follows.
    const auto lines = [](const QByteArray& bytes, int from, int count) {
        return QByteArrayList(QByteArray(bytes).replace("\r\n", "\n").split('\n')).mid(from, count).join("\r\n");
    };
    const struct {
        const char* what;
        int format;
        QByteArray bytes;
        const char* refused;
    } cases[] = {
        {"CitiDirect whose last footer is missing", 11, lines(dsk, 0, 5) + "\r\n",
         "řádek 4: Výpis nemá svůj závěrečný záznam 03 s konečným zůstatkem, soubor je neúplný."},
        {"CitiDirect whose first footer is missing", 11, lines(dsk, 0, 2) + "\r\n" + lines(dsk, 3, 3),
         "řádek 1: Výpis nemá svůj závěrečný záznam 03 s konečným zůstatkem, soubor je neúplný."},
        {"Česká spořitelna without its table of movements", 10, lines(cs, 0, 3) + "\r\n",
         "řádek 3: Výpis nemá řádek „Datum splatnosti“ se záhlavím pohybů, soubor je neúplný."},
        {"Česká spořitelna without its closing balance", 10, lines(cs, 0, 2) + "\r\n" + lines(cs, 3, 4),
         "řádek 6: Výpis neuvádí konečný zůstatek, soubor je neúplný."},
    };
    for (const auto& [what, format, bytes, refused] : cases) {
        try {
            read_statement(format, bytes, "VYPIS", ask);
            // Reading is the failure here, so the message tells which case was let through.
            ADD_FAILURE() << what << ": read";
        } catch (const StatementError& error) {
            EXPECT_EQ(error.message(), "Soubor VYPIS: " + QString::fromUtf8(refused)) << what;
        }
    }
}

/// A statement of two movements whose balances agree, its closing balance the last line, without a line break.
/// Oberbank writes its marks with the currency's letter.
QByteArray tagged_statement(int format, const char* account) {
    // The letter goes behind the mark C or D, which makes it CR or DR for format 16. For the other
    // tagged formats it is empty, and their bytes are then the same for 6, 14 and 17.
    const QByteArray letter = format == 16 ? "R" : "";
    return file_of({":20:STARTUMS", ":21:00034", ":25:2700/" + QByteArray(account), ":28C:00005",
                    ":60F:C140131CZK1000,00", ":61:1402150215C" + letter + "1500,25NTRF",
                    ":86:?00Platba?20Ref?300100?31000000-0000001234?32Dodavatel?22VS123",
                    ":61:1402160216D" + letter + "200,00", ":86:?20x~32y", ":62F:C140228CZK2300,25"});
}

// One statement is wrapped in many kinds of ending and framing, and all have to read alike. A
// reader that waits for a certain closing line, or refuses what follows the balance, would reject
// genuine files.
TEST(DamagedFiles, TaggedStatementsAreReadHoweverTheirEndIsWritten) {
    const ReaderQuestions ask = any_account();
    const QByteArray header = "{1:F01BANKCZPPAXXX0000000000}{2:O9401200140228BANKCZPPAXXX00000000001402281200N}{4:";
    for (const int format : {6, 14, 16, 17}) {
        const QByteArray statement = tagged_statement(format, "0123456789");
        // The first ending is the plain dash, with which the others are compared. Two of them
        // guard against the reverse mistake: a dash alone inside the information must not end the
        // statement, and an :86: behind the closing balance must not change the last movement.
        const struct {
            const char* ending;
            QByteArray bytes;
        } endings[] = {
            {"-", statement + "\r\n-"},
            {"- and a line break", statement + "\r\n-\r\n"},
            {"-}", header + "\r\n" + statement + "\r\n-}"},
            {"-} and trailer blocks", header + "\r\n" + statement + "\r\n-}{5:{MAC:00000000}{CHK:0123456789AB}}\r\n"},
            {"-XXX", statement + "\r\n-XXX\r\n"},
            {"- and ETX", statement + "\r\n-\x03"},
            {"- and ^Z", statement + "\r\n-\x1a"},
            {"- and ^Z on a line of its own", statement + "\r\n-\r\n\x1a"},
            {"pages of SOH and ETX", "\x01" + header + "\r\n" + statement + "\r\n-}\x03\r\n"},
            {"records behind the text block's opening", header + statement + "\r\n-}"},
            {"blocks on lines of their own",
             QByteArray(header).replace("}{", "}\r\n{") + "\r\n" + statement + "\r\n-}"},
            {"a trailer block on a line of its own",
             header + "\r\n" + statement + "\r\n-}\r\n{5:{MAC:00000000}{CHK:0123456789AB}}\r\n"},
            {"a dash alone in the information", QByteArray(statement).replace("?22VS123", "?22VS123\r\n-") + "\r\n-"},
            {"no closing line, a line break", statement + "\r\n"},
            {"no closing line nor line break", statement},
            {":64: and -", statement + "\r\n:64:C140228CZK2300,25\r\n-"},
            {":65: and no line break", statement + "\r\n:65:C140301CZK2300,25"},
            {":86: and no line break", statement + "\r\n:86:Konec vypisu"},
            {":86: and -}", header + "\r\n" + statement + "\r\n:86:Konec vypisu\r\n-}"},
            {"LF alone", QByteArray(statement + "\r\n-\r\n").replace("\r\n", "\n")},
        };
        // Read outside a try block, so a refusal of the plain form ends the test. Its contents are
        // then checked against fixed figures, because a mistake common to all endings would pass a
        // mere comparison between them.
        const ReadStatement plain = read_statement(format, endings[0].bytes, "VYPIS", ask);
        if (format == 16) {
            EXPECT_THAT(described(plain.rows),
                        ElementsAre("M 0-123456789/2700 '123456-789/2700' c=5 d=2014-02-15 ps=0-0/0 '' 1500.25 CZK "
                                    "vs=0 ks=0 ss=0 '' ''",
                                    "M 0-123456789/2700 '123456-789/2700' c=5 d=2014-02-16 ps=0-0/0 '' -200.00 CZK "
                                    "vs=0 ks=0 ss=0 'y' ''"));
        } else {
            ASSERT_EQ(plain.items.size(), 2u) << format;
            // The ASSERT on the count protects this index. Format 16 fills rows and the other
            // tagged formats fill items, hence the two branches.
            EXPECT_EQ(plain.items[0].caspl, 1500.25_d);
        }
        if (format == 17) {
            ASSERT_EQ(plain.headers.size(), 1u);
            EXPECT_EQ(plain.headers[0].szustuc, 1000);
            EXPECT_EQ(plain.headers[0].nzustuc, 2300.25_d);
        }
        for (const auto& [ending, bytes] : endings) {
            try {
                EXPECT_EQ(everything(read_statement(format, bytes, "VYPIS", ask)), everything(plain))
                    << format << ", " << ending;
            } catch (const StatementError& error) {
                ADD_FAILURE() << format << ", " << ending << ": " << error.message().toStdString();
            }
        }
    }
}

/// Two statements of a tagged file: the first, what ends it, what opens the next, the second and its end.
struct TwoStatements {
    // Tells the kinds apart in failure messages. The parts below are kept separate because the
    // tests need the position where the first statement and its end stop and the next one begins.
    const char* kind;
    QByteArray first;
    QByteArray end;
    QByteArray next;
    QByteArray second;
    QByteArray close;

    // Joins the parts in file order. The position of the second statement is the size of first,
    // end and next together, and next is empty where nothing stands between the two.
    QByteArray bytes() const { return first + end + next + second + close; }
};

std::vector<TwoStatements> two_statements(int format) {
    const QByteArray header = "{1:F01BANKCZPPAXXX0000000000}{2:O9401200140228BANKCZPPAXXX00000000001402281200N}{4:";
    const QByteArray first = tagged_statement(format, "0123456789");
    const QByteArray second = tagged_statement(format, "0000000555");
    // The statements differ by their account alone and share number, dates and amounts. The kinds
    // differ in where the boundary falls: at a dash, at no mark at all, between pages, on the line
    // of the previous end, or at a dollar sign with no break behind it.
    return {
        {"closing lines", first, "\r\n-\r\n", "", second, "\r\n-"},
        {"no closing lines", first, "\r\n", "", second, ""},
        {"pages", "\x01" + header + "\r\n" + first, "\r\n-}\x03\r\n", "\x01" + header + "\r\n", second, "\r\n-}\x03"},
        {"a page opened at the end of the line before", "\x01" + header + "\r\n" + first, "\r\n-}\x03\x01\r\n",
         header + "\r\n", second, "\r\n-}\x03"},
        {"messages joined by $", header + "\r\n" + first, "\r\n-}$", header + "\r\n", second, "\r\n-}"},
        {"messages joined by $, the records on the header's line", header + first, "\r\n-}$", header, second, "\r\n-}"},
    };
}

// Once a byte of the second statement is there, the file may no longer be read as the first
// statement alone. That would lose movements silently, since the first statement is complete and
// its balances agree.
TEST(DamagedFiles, ATaggedFileCutInItsNextStatementIsRefused) {
    const ReaderQuestions ask = any_account();
    for (const int format : {6, 14, 16, 17}) {
        for (const TwoStatements& file : two_statements(format)) {
            const QByteArray bytes = file.bytes();
            // The whole file has to read first, or the refusals below would say nothing about the
            // cuts.
            ASSERT_NO_THROW(read_statement(format, bytes, "VYPIS", ask)) << format << ", " << file.kind;
            // From the first byte of the next statement until its closing balance is whole.
            const qsizetype whole = bytes.lastIndexOf("2300,25") + 7;
            // Begins one byte behind the first statement's end, since without that byte the file
            // would be a complete single statement. The bound lies behind the last digit of the
            // second balance, so the last cut leaves "2300,2", an amount that the movements do not
            // make.
            for (qsizetype cut = file.first.size() + file.end.size() + 1; cut < whole; ++cut) {
                try {
                    read_statement(format, bytes.left(cut), "VYPIS", ask);
                    ADD_FAILURE() << format << ", " << file.kind << ": read when cut at " << cut;
                } catch (const StatementError& error) {
                    EXPECT_GT(error.line(), 0);
                }
            }
        }
    }
}

/// The tagged files of these tests: the samples, two statements ended in each way, and the seeds, among them
/// statements as some banks write them.
std::vector<std::pair<std::string, QByteArray>> tagged_files() {
    std::vector<std::pair<std::string, QByteArray>> files = {{"MultiCash sample", sample(17)},
                                                             {"Oberbank sample", sample(16)}};
    // tagged_statement writes the same bytes for 6, 14 and 17, so format 6 stands for the three
    // and format 16 adds the marks with a letter. The caller reads each file in all four formats
    // anyway.
    for (const int format : {6, 16})
        for (const TwoStatements& file : two_statements(format))
            // Where the next page opens on the line of one's end, no cut at a line break behind that statement reads.
            if (!file.end.endsWith("\x01\r\n"))
                files.emplace_back(std::string("two statements with ") + file.kind + (format == 16 ? ", marks CR" : ""),
                                   file.bytes());
    const QDir seeds(STATEMENT_SEEDS);
    for (const QString& name : seeds.entryList(QDir::Files, QDir::Name)) {
        QFile file(seeds.filePath(name));
        // A seed that cannot be opened is passed over here, because a plain function has no ASSERT
        // to end the test with. EverySeedCutInsideALineIsRefusedOrReadWhole opens the same files
        // and fails on such a one.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray seed = file.readAll();
        const int format = first_format + static_cast<unsigned char>(seed[0]) % (last_format - first_format + 1);
        // The format decides only whether the seed is taken. It is dropped from the result with
        // the first byte.
        if (format == 6 || format == 14 || format == 16 || format == 17)
            files.emplace_back(name.toStdString(), seed.mid(1));
    }
    return files;
}

// Judges the cuts behind a closing balance, where a shorter file can be a complete one. Such a cut
// may be read under three conditions together: it lies before the next statement begins, what is
// left of its line could be a whole record, and the result equals that of a cut at a line break
// behind the same balance.
TEST(DamagedFiles, ATaggedFileCutBehindAStatementIsRefusedUnlessTheCutCannotBeTold) {
    const ReaderQuestions ask = any_account();
    // Empty for a refusal, otherwise the reading as text. The two are kept apart by the optional,
    // because an empty list could also come from a file that was read and gave nothing.
    const auto reading = [&](int format, const QByteArray& bytes) -> std::optional<std::vector<std::string>> {
        try {
            return everything(read_statement(format, bytes, "VYPIS", ask));
        } catch (const StatementError& error) {
            EXPECT_GT(error.line(), 0) << error.message().toStdString();
            return {};
        }
    };
    int refused = 0;
    for (const auto& [name, bytes] : tagged_files()) {
        const std::vector<std::pair<qsizetype, QByteArray>> lines = lines_of(bytes);
        const auto text = [&](size_t line) { return without_controls(lines[line].second); };
        // The line numbers of the closing balances. The k-th one bounds the k-th range of cuts
        // below, so a file without any would be tested on nothing, which the ASSERT excludes.
        std::vector<size_t> closings;
        for (size_t i = 0; i < lines.size(); ++i)
            if (text(i).startsWith(":62"))
                closings.push_back(i);
        ASSERT_FALSE(closings.empty()) << name;
        // Whether what a cut inside a line behind a closing balance leaves of it may be a whole record: a balance with
        // its comma, information with some text or a line that continues it, an end (with the "$" that would join it
        // to the next message), or the line whole.
        const auto cannot_be_told = [&](size_t line, const QByteArray& cut) {
            const QByteArray full = text(line);
            // An empty rest is a cut at the beginning of a line, which leaves the lines before it
            // whole.
            if (cut.isEmpty() || cut == full || cut == "-" || cut == "-}" || cut == "-}$")
                return true;
            // For a record such as :62F:C140228CZK2300,25 the comma decides: "2300," passes as an
            // amount by its form, while "2300" does not. Whether the figure is right is left to
            // the comparison with the movements.
            if (full.startsWith(":6"))
                return cut.contains(',');
            // The tag :86: is four characters long, so at least one character of text has to
            // follow it.
            if (full.startsWith(":86:"))
                return cut.size() > 4;
            // A record with another tag, a trailer block or a longer closing line cannot pass for
            // a whole one when cut, so a reading of it is an error.
            if (full.startsWith(':') || full.startsWith('-') || full.startsWith('{'))
                return false;
            for (size_t i = line; i-- > 0;)
                if (text(i).startsWith(':'))
                    return text(i).startsWith(":86:");
            return false;
        };
        // The records and blocks that begin a statement.
        const auto begins = [&](size_t line) {
            // The SOH is looked for in the raw line, because text() has already stripped it from
            // the front. The tag ":28" is given without its colon so that it covers :28: as well
            // as :28C:.
            const QByteArray record = text(line);
            return lines[line].second.startsWith('\x01') ||
                   std::ranges::any_of(std::initializer_list<const char*>{":20:", ":21:", ":25:", ":28", ":60",
                                                                          ":61:", "{1:", "{2:", "{3:", "{4:"},
                                       [&](const char* tag) { return record.startsWith(tag); });
        };
        // Each file is read in all four tagged formats, not just in its own, so the samples and
        // seeds must read in each of them.
        for (const int format : {6, 14, 16, 17}) {
            const std::optional<std::vector<std::string>> whole = reading(format, bytes);
            ASSERT_TRUE(whole) << name << " in format " << format;
            for (size_t k = 0; k < closings.size(); ++k) {
                // The first line behind the balance that opens another statement, or the count of
                // lines where none follows. Up to there a cut loses trailing records at most,
                // behind it a part of the next statement.
                size_t next = closings[k] + 1;
                while (next < lines.size() && !begins(next))
                    ++next;
                // The range ends where the next closing balance begins, as the following round
                // takes over from there. Together the rounds cover the file from the first balance
                // to its end.
                const qsizetype until = k + 1 < closings.size() ? lines[closings[k + 1]].first : bytes.size();
                // The statements up to this one, as the file reads where it is cut at a line break behind them (none,
                // where the page that holds this one comes to its end only on the next page's line).
                std::vector<std::vector<std::string>> before;
                // Collects the readings of the file cut at each break from this balance to the
                // next statement, that line included. There can be several different ones, as a
                // trailing record may change what is read. Where i is the count of lines, no
                // position exists for it and the whole file is taken.
                for (size_t i = closings[k] + 1; i <= next && i <= lines.size(); ++i)
                    if (const auto read = reading(format, bytes.left(i < lines.size() ? lines[i].first : bytes.size())))
                        before.push_back(*read);
                size_t line = closings[k];
                for (qsizetype cut = lines[line].first + 1; cut < until; ++cut) {
                    // Moves on while the next line begins at or before the cut, so line is the one
                    // that holds it. A cut exactly at a line's beginning belongs to that line,
                    // with nothing left of it.
                    while (line + 1 < lines.size() && lines[line + 1].first <= cut)
                        ++line;
                    const std::optional<std::vector<std::string>> read = reading(format, bytes.left(cut));
                    if (!read) {
                        ++refused;
                        continue;
                    }
                    // A reading equal to the whole one has lost nothing, whatever the cut took
                    // away, and needs no further excuse.
                    if (*read == *whole)
                        continue;
                    // What the cut left of its line, without breaks and page characters, in the
                    // same form as text() gives, so that the two can be compared.
                    const QByteArray left = without_controls(bytes.mid(lines[line].first, cut - lines[line].first));
                    // An empty rest is accepted at the line next itself, because nothing of the
                    // following statement has been read yet. From its first visible character on,
                    // line < next no longer holds and the file must be refused.
                    EXPECT_TRUE((left.isEmpty() || line < next) && cannot_be_told(line, left) &&
                                std::ranges::find(before, *read) != before.end())
                        << name << " in format " << format << ", cut at " << cut << " behind „" << left.toStdString()
                        << "“, reads neither as the whole file nor as the statements before it";
                }
            }
        }
    }
    // Shows that the cuts did reach incomplete statements. Readers that accepted each of these
    // files would otherwise leave the checks of the line unused.
    EXPECT_GT(refused, 0);
}

// Puts a letter O for a zero, or a stray sign, full stop or currency name, into one amount of a
// sample. A conversion that stops at the first odd character would take "1 234.5O" for 1234.5, so
// the whole field has to be a number. The last column is the line of the sample that holds the
// amount.
TEST(DamagedFiles, AnAmountThatIsNoNumberIsRefusedWithItsLine) {
    const struct {
        int format;
        const char* amount;
        const char* damaged;
        int line;
    } cases[] = {
        {5, "1234.50", "1234.5O", 2},       {10, "+500.00", "+5OO.00", 5}, {11, "250.50", "250.50 Kč", 2},
        {12, "-1,5", "-1,5-", 1},           {13, ";100;", ";1O0;", 2},     {15, "1 234.50", "1 234.5O", 2},
        {18, "-1 500.50", "-1 500.50.", 5},
    };
    ReaderQuestions ask;
    ask.own_account = [](qint64, qint64 number) { return std::optional(OwnAccount{QString::number(number)}); };
    for (const auto& [format, amount, damaged, line] : cases) {
        QByteArray bytes = sample(format);
        // Without this a sample changed later could make the replacement do nothing, and the case
        // would fail for a reason hard to see.
        ASSERT_TRUE(bytes.contains(amount)) << format;
        bytes.replace(amount, damaged);
        try {
            read_statement(format, bytes, "VYPIS", ask);
            ADD_FAILURE() << format;
        } catch (const StatementError& error) {
            EXPECT_EQ(error.line(), line) << format;
            EXPECT_TRUE(error.message().contains("není částka")) << error.message().toStdString();
        }
    }
}

// Writes the same XML document in other ways that the standard allows and expects the same rows. A
// search for literal tags would pass the original and miss a movement or take a wrong value in
// these.
TEST(DamagedFiles, AnXmlStatementWrittenAnewAsXmlAllowsReadsAsTheGenuineOne) {
    const QByteArray genuine =
        cp("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<FINSTA>\n<FINSTA03><S25_CISLO_UCTU>19-123/0300"
           "</S25_CISLO_UCTU><SHORT_NAME>Účet & spol</SHORT_NAME><S28_CISLO_VYPISU>7</S28_CISLO_VYPISU>"
           "<S62_DATUM>31.01.2014</S62_DATUM>\n<FINSTA05><DPROCD>30.01.2014</DPROCD><PART_ACCNO>1234</PART_ACCNO>"
           "<PART_BANK_ID>0100</PART_BANK_ID><S61_CASTKA>-1500,50</S61_CASTKA><S61_MENA>CZK</S61_MENA>"
           "<S86_VARSYMPAR>55</S86_VARSYMPAR><S86_KONSTSYM></S86_KONSTSYM><PART_ACC_ID>Dodavatel</PART_ACC_ID>"
           "<S61_POST_NAR>Platba</S61_POST_NAR></FINSTA05>\n<FINSTA05><S61_CASTKA>2,00</S61_CASTKA></FINSTA05>\n"
           "</FINSTA03>\n</FINSTA>\n")
            .replace("& spol", "&amp; spol");
    const struct {
        const char* writing;
        // Takes the document by value, so each writing starts from the genuine bytes and their
        // changes do not add up.
        std::function<QByteArray(QByteArray)> rewrite;
    } writings[] = {
        {"the root with a namespace",
         [](QByteArray x) { return x.replace("<FINSTA>", "<FINSTA xmlns=\"http://www.example.cz/finsta\">"); }},
        {"an empty element as <X />",
         [](QByteArray x) { return x.replace("<S86_KONSTSYM></S86_KONSTSYM>", "<S86_KONSTSYM />"); }},
        {"an empty element as <X/>",
         [](QByteArray x) { return x.replace("<S86_KONSTSYM></S86_KONSTSYM>", "<S86_KONSTSYM/>"); }},
        {"prefixed names",
         [](QByteArray x) {
             // Start and end tags get the prefix together, since the names of a pair must match.
             // Elements without a prefix stay beside them, so both forms occur in one document.
             return x.replace("<FINSTA>", "<f:FINSTA xmlns:f=\"urn:x\">")
                 .replace("</FINSTA>", "</f:FINSTA>")
                 .replace("<S61_CASTKA>", "<f:S61_CASTKA>")
                 .replace("</S61_CASTKA>", "</f:S61_CASTKA>");
         }},
        {"attributes and blanks in tags",
         [](QByteArray x) {
             // The attribute value 'a>b' holds a > inside quotes, which does not end the tag. The
             // tag also runs over a line break, and the end tag has a blank before its bracket.
             return x.replace("<FINSTA05>", "<FINSTA05\n  id='a>b' >")
                 .replace("</FINSTA05>", "</FINSTA05 >")
                 .replace("<S61_CASTKA>", "<S61_CASTKA mena=\"CZK\">");
         }},
        {"comments",
         [](QByteArray x) { return x.replace("<S61_MENA>", "<!-- <S61_MENA>EUR</S61_MENA> --><S61_MENA>"); }},
        {"CDATA", [](QByteArray x) { return x.replace("<PART_ACCNO>1234<", "<PART_ACCNO><![CDATA[1234]]><"); }},
        {"character references",
         [](QByteArray x) { return x.replace(cp("Účet"), "&#218;&#x10D;et").replace("Platba", "Pl&#97;tba"); }},
        {"no declaration, a document type",
         [](QByteArray x) { return "<!DOCTYPE FINSTA [<!ELEMENT FINSTA ANY>]>" + x.mid(x.indexOf('\n') + 1); }},
        {"UTF-8 as declared", [](QByteArray x) { return decode(x).replace("windows-1250", "UTF-8").toUtf8(); }},
        {"UTF-8 with its mark and no declaration",
         [](QByteArray x) { return "\xef\xbb\xbf" + decode(x.mid(x.indexOf('\n') + 1)).toUtf8(); }},
        {"lines indented, CR LF", [](QByteArray x) { return x.replace("\n<", "\r\n    <"); }},
        {"all on one line", [](QByteArray x) { return x.replace("\n", ""); }},
    };
    ReaderQuestions ask;
    // The rows are first compared with fixed text below, because a mistake shared by all writings
    // would not show in a comparison among them. The reference &amp; has to come out as a plain
    // ampersand in the account's name.
    const std::vector<std::string> whole = described(read_statement(12, genuine, "VYPIS", ask).rows);
    ASSERT_THAT(whole,
                ElementsAre("H 19-123/300 '' 'Účet & spol' c=7 d=2014-01-31 0..0",
                            "M 19-123/300 '19-0-123/0300' c=7 d=2014-01-30 ps=0-0/0 '1234/0100' -1500.50 CZK vs=55 "
                            "ks=0 ss=0 'Dodavatel' 'Platba'",
                            "M 19-123/300 '19-0-123/0300' c=7 d= ps=0-0/0 '' 2.00 vs=0 ks=0 ss=0 '' ''"));
    for (const auto& [writing, rewrite] : writings) {
        const QByteArray bytes = rewrite(genuine);
        // A replacement that finds nothing returns the genuine document, and the case would pass
        // without testing its writing.
        ASSERT_NE(bytes, genuine) << writing;
        try {
            EXPECT_EQ(described(read_statement(12, bytes, "VYPIS", ask).rows), whole) << writing;
        } catch (const StatementError& error) {
            ADD_FAILURE() << writing << ": " << error.message().toStdString();
        }
    }
    // What no writing of it holds: an element closed out of its order, or left open.
    const std::pair<QByteArray, QString> damaged[] = {
        {QByteArray(genuine).replace("</S61_MENA>", "</S61_MENY>"),
         "Soubor VYPIS: řádek 4: Prvek </S61_MENY> nemá začátek."},
        {genuine.left(genuine.indexOf("</FINSTA>")),
         "Soubor VYPIS: řádek 2: Prvek <FINSTA> nemá konec, soubor je neúplný."},
        {genuine.left(genuine.indexOf("<FINSTA>") + 4),
         "Soubor VYPIS: řádek 2: V souboru není žádný prvek výpisu, soubor je neúplný."},
    };
    for (const auto& [bytes, message] : damaged) {
        try {
            read_statement(12, bytes, "VYPIS", ask);
            ADD_FAILURE() << message.toStdString();
        } catch (const StatementError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

TEST(DamagedFiles, ANumberTooWideForItsFieldIsRefusedWithItsLine) {
    const QByteArray bytes = file_of({"PPL;x;x;x;x;x;01.02.2014", "1;100;x;55;", "2;100;x;12345678901;"});
    try {
        read_statement(13, bytes, "DOBIRKY.TXT", {});
        FAIL();
    } catch (const StatementError& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_EQ(error.message(), "Soubor DOBIRKY.TXT: řádek 3: Variabilní symbol 12345678901 má více než 10 číslic.");
    }
}

}
}

namespace vorn::bank {
namespace {

/// What reading gives: the refusal, or "" where the file reads.
QString refusal_of(int format, const QByteArray& bytes, const ReaderQuestions& ask = any_account()) {
    // Does for the tests below what the refusal lambda does inside an earlier one, with
    // any_account() as the default answers. An exception of another type is left to fail the test.
    try {
        read_statement(format, bytes, "VYPIS", ask);
    } catch (const StatementError& error) {
        return error.message();
    }
    // The null string compares equal to "" in Qt, so callers may expect either for a file that
    // reads.
    return {};
}

/// A ČSOB XML statement that states its balances: 100,00 at its opening, and two movements to its closing balance.
QByteArray xml_with_balances(const char* closing = "98,50") {
    return QByteArray("<FINSTA><FINSTA03><S25_CISLO_UCTU>19-123/0300</S25_CISLO_UCTU><S28_CISLO_VYPISU>7"
                      "</S28_CISLO_VYPISU><S62_DATUM>31.01.2014</S62_DATUM><S60_CASTKA>100,00</S60_CASTKA>"
                      "<S60_CD_INDIK>C</S60_CD_INDIK><S62_CASTKA>") +
           closing +
           "</S62_CASTKA>\n<FINSTA05><DPROCD>30.01.2014</DPROCD><S61_CASTKA>-2,00</S61_CASTKA></FINSTA05>\n"
           "<FINSTA05><DPROCD>31.01.2014</DPROCD><S61_CASTKA>0,50</S61_CASTKA></FINSTA05>\n</FINSTA03></FINSTA>";
}

// Starts from files that read, shown by the cases "as it stands", and damages one stated figure or
// record at a time. The exact message is compared, so the refusal has to blame the right field,
// not a consequence of the damage further on.
TEST(StatedFigures, EachFigureAFileStatesOfItselfDamagedInTurnIsRefusedInWordsThatNameIt) {
    const QByteArray gpc = sample(2);
    const QByteArray best = sample(7);
    const QByteArray dsk = sample(11);
    const QByteArray citibank = sample(5);
    const QByteArray xml = xml_with_balances();
    // Demands that the text occurs exactly once, so the damage hits the one place that the case
    // names. The bytes come by value, which leaves the shared samples unchanged for the next case.
    const auto changed = [](QByteArray bytes, const QByteArray& from, const QByteArray& to) {
        EXPECT_EQ(bytes.count(from), 1) << from.toStdString();
        return bytes.replace(from, to);
    };
    // Takes the line by its number from 1, as the messages count. The split at LF leaves a CR with
    // its line, so the remaining breaks stay as they were.
    const auto without_line = [](const QByteArray& bytes, int line) {
        QByteArrayList lines = bytes.split('\n');
        lines.removeAt(line - 1);
        return lines.join('\n');
    };
    // A wrong opening moves the computed balance, a wrong closing the stated one, so the two
    // figures in a message tell which was changed. With a header dropped or its mark 074 turned
    // into 047, it is the movement that is refused, for having no statement before it. In the
    // debit case, -100,00 - 2,00 + 0,50 makes -101,50, written as 101,50 with the mark D.
    const struct {
        const char* what;
        int format;
        QByteArray bytes;
        QString refused; // behind "Soubor VYPIS: "; empty where the file reads
    } cases[] = {
        {"GPC as it stands", 2, gpc, ""},
        {"GPC, its closing balance", 2, changed(gpc, "01384600+", "01384700+"),
         "řádek 1: Konečný zůstatek výpisu č. 15 uvádí 13847, ale z pohybů v souboru vychází 13846; soubor je zkrácený "
         "nebo poškozený."},
        {"GPC, its opening balance", 2, changed(gpc, "01234550+", "01234650+"),
         "řádek 1: Konečný zůstatek výpisu č. 15 uvádí 13846, ale z pohybů v souboru vychází 13847; soubor je zkrácený "
         "nebo poškozený."},
        {"GPC, an amount", 2, changed(gpc, "000000150050", "000000150060"),
         "řádek 1: Konečný zůstatek výpisu č. 15 uvádí 13846, ale z pohybů v souboru vychází 13846,1; soubor je "
         "zkrácený nebo poškozený."},
        {"GPC, the header's number", 2, changed(gpc, "015310114", "0x5310114"),
         "řádek 1: Na pozicích 106-108 (číslo výpisu) stojí „0x5“."},
        {"GPC, the header's date", 2, changed(gpc, "015310114", "015300214"),
         "řádek 1: Na pozicích 109-114 (datum) stojí „300214“."},
        {"GPC, its header dropped", 19, without_line(gpc, 1),
         "řádek 1: Pohyb nemá před sebou záhlaví výpisu (záznam 074), soubor je zkrácený nebo poškozený."},
        {"GPC, its header's mark", 1, changed(gpc, "074", "047"),
         "řádek 2: Pohyb nemá před sebou záhlaví výpisu (záznam 074), soubor je zkrácený nebo poškozený."},
        {"BEST as it stands", 7, best, ""},
        {"BEST, its closing balance", 7, changed(best, "000000000087450-", "000000000087460-"),
         "řádek 1: Konečný zůstatek výpisu č. 2 uvádí -874,6, ale z pohybů v souboru vychází -874,5; soubor je "
         "zkrácený nebo poškozený."},
        {"BEST, an amount", 7, changed(best, "CZK000000000012550", "CZK000000000012551"),
         "řádek 1: Konečný zůstatek výpisu č. 2 uvádí -874,5, ale z pohybů v souboru vychází -874,49; soubor je "
         "zkrácený nebo poškozený."},
        {"BEST, the header's number", 7, changed(best, "20140228002", "201402280O2"),
         "řádek 1: Na pozicích 27-29 (číslo výpisu) stojí „0O2“."},
        {"BEST, the header's date", 7, changed(best, "20140228002", "20140230002"),
         "řádek 1: Na pozicích 19-26 (datum) stojí „20140230“."},
        {"BEST, its header dropped", 7, without_line(best, 1),
         "řádek 1: Pohyb nemá před sebou záhlaví výpisu (záznam 51), soubor je zkrácený nebo poškozený."},
        {"CitiDirect as it stands", 11, dsk, ""},
        {"CitiDirect, its footer's balance", 11, changed(dsk, "1750.50", "1750.60"),
         "řádek 1: Konečný zůstatek výpisu č. 5 uvádí -1750,6, ale z pohybů v souboru vychází -1750,5; soubor je "
         "zkrácený nebo poškozený."},
        {"CitiDirect, the header's number", 11, changed(dsk, "/14,5,", "/14,5x,"),
         "řádek 1: Číslo výpisu „5x“ není číslo."},
        {"CitiDirect, the header's date", 11, changed(dsk, "31/01/14", "31/02/14"),
         "řádek 1: Datum výpisu „31/02/14“ není platné datum."},
        {"CitiDirect, its header dropped", 11, without_line(dsk, 1),
         "řádek 1: Pohyb nemá před sebou záhlaví výpisu (záznam 01), soubor je zkrácený nebo poškozený."},
        {"Citibank as it stands", 5, citibank, ""},
        {"Citibank, its account record dropped", 5, without_line(citibank, 1),
         "řádek 1: Pohyb nemá před sebou záznam účtu (1), soubor je zkrácený nebo poškozený."},
        {"Citibank, a movement's date", 5, changed(citibank, "01022014", "29022014"),
         "řádek 2: Datum pohybu „29022014“ není platné datum."},
        {"XML as it stands", 12, xml, ""},
        {"XML, its closing balance", 12, xml_with_balances("98,60"),
         "řádek 1: Konečný zůstatek výpisu č. 7 uvádí 98,6, ale z pohybů v souboru vychází 98,5; soubor je zkrácený "
         "nebo poškozený."},
        {"XML, a movement dropped", 12, without_line(xml, 3),
         "řádek 1: Konečný zůstatek výpisu č. 7 uvádí 98,5, ale z pohybů v souboru vychází 98; soubor je zkrácený "
         "nebo poškozený."},
        {"XML, its only movement dropped", 12, without_line(without_line(xml, 3), 2),
         "řádek 1: Konečný zůstatek výpisu uvádí 98,5, ale z pohybů v souboru vychází 100; soubor je zkrácený nebo "
         "poškozený."},
        {"XML, a debit balance marked D", 12,
         changed(changed(xml_with_balances("101,50"), "<S60_CD_INDIK>C", "<S60_CD_INDIK>D"), "101,50</S62_CASTKA>",
                 "101,50</S62_CASTKA><S62_CD_INDIK>D</S62_CD_INDIK>"),
         ""},
        {"XML, a movement before its statement", 12,
         "<FINSTA><FINSTA05><S61_CASTKA>1,00</S61_CASTKA></FINSTA05>" + xml.mid(8),
         "řádek 1: Pohyb nemá před sebou prvek výpisu <FINSTA03>, soubor je zkrácený nebo poškozený."},
        {"XML, no statement", 12, "<FINSTA><FINSTA05><S61_CASTKA>1,00</S61_CASTKA></FINSTA05></FINSTA>",
         "řádek 1: Pohyb nemá před sebou prvek výpisu <FINSTA03>, soubor je zkrácený nebo poškozený."},
        {"XML, no statement nor movement", 12, "<FINSTA>\n</FINSTA>\n",
         "řádek 3: V souboru není žádný výpis (prvek <FINSTA03>), soubor není výpisem ČSOB ve formátu XML."},
        {"XML, the statement's number", 12, changed(xml, ">7<", ">7a<"),
         "řádek 1: Číslo výpisu (S28_CISLO_VYPISU) „7a“ není číslo."},
        {"XML, the statement's date", 12, changed(xml, "31.01.2014</S62", "31.02.2014</S62"),
         "řádek 1: Datum výpisu (S62_DATUM) „31.02.2014“ není platné datum."},
        {"XML, a movement's date", 12, changed(xml, "30.01.2014", "30.02.2014"),
         "řádek 2: Datum pohybu (DPROCD) „30.02.2014“ není platné datum."},
    };
    for (const auto& [what, format, bytes, refused] : cases)
        EXPECT_EQ(refusal_of(format, bytes), refused.isEmpty() ? QString() : "Soubor VYPIS: " + refused) << what;
}

// A date made of six digits can still be no day. The cases are 30 February, 29 February in 2015,
// which is no leap year, a 13th month and a day 00. A reader that moved such a date to the nearest
// valid one would book the movement on a wrong day.
TEST(StatedFigures, AValueDateThatIsNoDayIsRefusedInEveryTaggedFormat) {
    for (const int format : {6, 14, 16, 17}) {
        const QByteArray statement = tagged_statement(format, "0123456789");
        ASSERT_EQ(refusal_of(format, statement), "") << format;
        for (const auto& [date, shown] : {std::pair("1402300230", "140230"), std::pair("1502290229", "150229"),
                                          std::pair("1413150215", "141315"), std::pair("1402000215", "140200")}) {
            // The ten digits are the value date of six and a date of four behind it. The message
            // is expected to quote the first six alone, and the record as a whole, with the extra
            // letter for format 16.
            const QByteArray damaged = QByteArray(statement).replace("1402150215", date);
            const QString letter = format == 16 ? "R" : "";
            EXPECT_EQ(refusal_of(format, damaged),
                      QString("Soubor VYPIS: řádek 6: Řádek pohybu „:61:%1C%2%3“ má datum valuty „%4“, které není "
                              "platným dnem.")
                          .arg(date, letter, "1500,25NTRF", shown))
                << format << " " << date;
        }
    }
}

// Three writings of the number are tried: with a page behind a slash, which is read, with a letter
// among its digits, and with a slash and no page, both refused. The second loop then checks the
// value read from the tag without its C.
TEST(StatedFigures, AStatementNumberWrittenWithoutItsCIsReadAndOneDamagedIsRefused) {
    const ReaderQuestions ask = any_account();
    for (const int format : {6, 14, 16, 17}) {
        const QByteArray statement = tagged_statement(format, "0123456789");
        for (const auto& [number, refused] :
             {std::pair(":28C:00005/2", ""), std::pair(":28C:0000X", ":28C:"), std::pair(":28:5/", ":28:")}) {
            // Where a refusal is expected, refused holds the tag itself. Its length is cut off the
            // record to get the number that the message quotes: ":28:5/" leaves "5/". An empty tag
            // means that the file reads.
            const QString expected = *refused ? QString("Soubor VYPIS: řádek 4: Číslo výpisu „%1“ (%2) není číslo, "
                                                        "případně s číslem stránky za lomítkem.")
                                                    .arg(QByteArray(number).mid(QByteArray(refused).size()), refused)
                                              : QString();
            EXPECT_EQ(refusal_of(format, QByteArray(statement).replace(":28C:00005", number)), expected)
                << format << " " << number;
        }
    }
    for (const int format : {6, 14, 16, 17}) {
        const QByteArray statement = QByteArray(tagged_statement(format, "0123456789")).replace(":28C:", ":28:");
        const ReadStatement read = read_statement(format, statement, "VYPIS", ask);
        // Volksbank numbers its statements by their :21: record.
        const int number = format == 14 ? 34 : 5;
        // The number is found in rows for format 16 and in items for the others, so each branch
        // first makes sure that there is a first element to look at.
        if (format == 16) {
            ASSERT_FALSE(read.rows.empty());
            EXPECT_EQ(read.rows.front().c_vypisu, number);
        } else {
            ASSERT_FALSE(read.items.empty()) << format;
            EXPECT_EQ(read.items.front().cvupl, number) << format;
        }
    }
}

// Gives the readers an ordinary letter and an empty file. Neither holds a broken record, so a
// reader that just skips unknown lines would report success with nothing read, and the user would
// take the statement for imported.
TEST(StatedFigures, AFileInWhichNoStatementIsFoundIsRefusedSayingSo) {
    const QByteArray letter = cp("Dobrý den,\r\nv příloze posílám fakturu.\r\n");
    for (int format = first_format; format <= last_format; ++format) {
        // The empty file comes second and has no first line or byte, so a reader that looks at one
        // unchecked fails here.
        for (const QByteArray& bytes : {letter, QByteArray()}) {
            const QString refused = refusal_of(format, bytes);
            EXPECT_FALSE(refused.isEmpty()) << format << " read " << bytes.size() << " bytes";
            EXPECT_TRUE(refused.startsWith("Soubor VYPIS: ")) << refused.toStdString();
        }
    }
    // The letter is closed with "TO", the last line of the sample of format 7, so the end of the
    // file looks right. The message carries no line, since no single one is at fault, and names
    // the format that was expected.
    EXPECT_EQ(refusal_of(7, letter + "TO\r\n"),
              "Soubor VYPIS: V souboru není žádný výpis ani pohyb, jak je zapisuje formát „KB - formát BEST“; je to "
              "jiný soubor, nebo je prázdný.");
}

}
}
