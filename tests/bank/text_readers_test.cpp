/*
 * Runs small hand-written statements through read_statement and compares the result, which
 * described turns into one line of text per row, with the expected lines. H lines stand for a
 * statement's head, M lines for its movements. The format number passed to read picks the reader,
 * so each test pairs a number with input in that layout. Tests that check messages set a callback
 * on ReaderQuestions before reading and look at what it gathered afterwards. The last test calls
 * the two UTF-8 conversions directly.
 */
#include "statement_fixture.h"

#include <QElapsedTimer>

namespace vorn::bank {
namespace {

using testing::ElementsAre;

ReadStatement read(int format, const QByteArray& bytes, ReaderQuestions ask = {}) {
    return read_statement(format, bytes, "VYPIS", ask);
}

// Nothing is escaped, so a field must not hold a quotation mark of its own.
QByteArray quoted(std::initializer_list<const char*> fields) {
    QByteArrayList list;
    for (const char* field : fields)
        list << '"' + cp(field) + '"';
    return list.join(';');
}

TEST(SeparatedReaders, CeskaSporitelnaCsvReadsItsHeaderAndMovementsAndTellsTheBalances) {
    // The rejected collection between the two payments gives no row and uses up no number, so the
    // fee after it is c=2. The label with a colon is not taken for the closing balance: 1490.00 is
    // reported, not 9. Amounts with a point or a comma and dates with or without dashes must all
    // be understood.
    const QByteArray bytes = file_of({
        quoted({"Číslo účtu", "19-123456789/0800"}),
        quoted({"Název účtu", " Firma "}),
        quoted({"Počáteční zůstatek", "1 000.50"}),
        quoted({"Konečný zůstatek:", "9"}),
        quoted({"Konečný zůstatek", "1490,00"}),
        quoted({"Datum splatnosti", "Typ"}),
        quoted({"20140131", "Příchozí platba", "0-1234/0100", "+500.00", "CZK", "", "", "  Odběratel ", "123", "",
                "308", "9"}),
        "",
        quoted({"2014-02-03", "Odmítnutí inkasa", "", "-1", "CZK"}),
        quoted({"2014-02-03", "Poplatek", "", "-10.50", "EUR", "", "", "Bank", "0", "", "0", "0"}),
    });
    QStringList told;
    ReaderQuestions ask;
    ask.inform = [&](const QString& text) { told << text; };
    EXPECT_THAT(
        described(read(10, bytes, ask).rows),
        ElementsAre("H 19-123456789/800 '19-123456789/0800' 'Firma' c=0 d= 1000.50..1490.00",
                    "M 19-123456789/800 '19-123456789/0800' c=1 d=2014-01-31 ps=0-1234/100 '0-1234/0100' 500.00 CZK "
                    "vs=123 ks=308 ss=9 'Odběratel' 'Příchozí platba'",
                    "M 19-123456789/800 '19-123456789/0800' c=2 d=2014-02-03 ps=0-0/0 '' -10.50 EUR vs=0 ks=0 ss=0 "
                    "'Bank' 'Poplatek'"));
    EXPECT_THAT(told, ElementsAre("Počáteční stav: 1000,50 Kč\nKonečný stav: 1490,00 Kč\n"));
}

// Field numbers count from 1 and must stay within 25. Fields not named stay empty but keep their
// commas, so the later ones hold their places. A value containing a comma must bring its own
// quotation marks, as the firm's name below does.
QByteArray dsk(std::initializer_list<std::pair<int, const char*>> values) {
    QByteArrayList list(25, QByteArray());
    for (const auto& [number, value] : values)
        list[number - 1] = cp(value);
    return list.join(',');
}

TEST(SeparatedReaders, CitiDirectTakesEachStatementsOwnFooterAndCurrency) {
    // The minus in head field 7 and footer field 4 makes the balances -1500.00 and -1750.50, which
    // fits the movement of -250.50 between them; the second statement runs from 100 over 7 to 107
    // without a sign. Field 15 decides the movement's sign: 01 gives a negative amount, 02 a
    // positive one. Account 120000001234 splits before its last ten digits into 12-1234.
    const QByteArray bytes = file_of({
        dsk({{1, "01"},
             {2, "123456789"},
             {3, "\"Firma, a.s.\""},
             {4, "31/01/14"},
             {5, "5"},
             {6, "1500.00"},
             {7, "-"},
             {8, "EUR"}}),
        dsk({{1, "02"},
             {3, "  Text  "},
             {4, "123456789"},
             {5, "120000001234"},
             {6, "0100xx"},
             {8, "250.50"},
             {15, "01"},
             {22, "11"},
             {23, "308"},
             {24, "9"}}),
        dsk({{1, "03"}, {3, "1750.50"}, {4, "-"}}),
        dsk({{1, "01"}, {2, "123456789"}, {3, "Druhý"}, {4, "28.02.14"}, {5, "6"}, {6, "100"}, {8, "CZK"}}),
        dsk({{1, "02"}, {4, "123456789"}, {8, "7"}, {15, "02"}}),
        dsk({{1, "03"}, {3, "107"}}),
    });
    EXPECT_THAT(described(read(11, bytes).rows),
                ElementsAre("H EUR 0-123456789/0 '' 'Firma, a.s.' c=5 d=2014-01-31 -1500.00..-1750.50",
                            "M 0-123456789/0 '' c=5 d=2014-01-31 ps=12-1234/100 '12-1234/0100' -250.50 EUR vs=11 "
                            "ks=308 ss=9 'Text' ''",
                            "H 0-123456789/0 '' 'Druhý' c=6 d=2014-02-28 100..107",
                            "M 0-123456789/0 '' c=6 d=2014-02-28 ps=0-0/0 '' 7 vs=0 ks=0 ss=0 '' ''"));
}

TEST(XmlReader, FindsUpperCaseElementsOnly) {
    // S60_CASTKA is present, yet the head's balances stay 0..0. The second movement has a bank
    // code but no PART_ACCNO, so its counter account stays empty, and its lower-case part_acc_id
    // is passed over.
    const QByteArray bytes =
        cp("<FINSTA><FINSTA03><S25_CISLO_UCTU>19-123456789/0300</S25_CISLO_UCTU><SHORT_NAME>Účet</SHORT_NAME>"
           "<S28_CISLO_VYPISU>7</S28_CISLO_VYPISU><S62_DATUM>31.01.2014</S62_DATUM><S60_CASTKA>99</S60_CASTKA>\n"
           "<FINSTA05><DPROCD>30.01.2014</DPROCD><PART_ACCNO>1234</PART_ACCNO><PART_BANK_ID>0100</PART_BANK_ID>"
           "<S61_CASTKA>-1500,50</S61_CASTKA><S61_MENA>CZK</S61_MENA><S86_VARSYMPAR>55</S86_VARSYMPAR>"
           "<S86_KONSTSYM>308</S86_KONSTSYM><S86_SPECSYMPAR>1</S86_SPECSYMPAR><PART_ACC_ID>Dodavatel</PART_ACC_ID>"
           "<S61_POST_NAR>Platba</S61_POST_NAR></FINSTA05>\n"
           "<FINSTA05><DPROCD>31.01.2014</DPROCD><PART_BANK_ID>0100</PART_BANK_ID><S61_CASTKA>200,00</S61_CASTKA>"
           "<S61_MENA>EUR</S61_MENA><part_acc_id>x</part_acc_id></FINSTA05></FINSTA03></FINSTA>");
    QStringList notes;
    ReaderQuestions ask;
    ask.note = [&](const QString& text) { notes << text; };
    EXPECT_THAT(described(read(12, bytes, ask).rows),
                ElementsAre("H 19-123456789/300 '' 'Účet' c=7 d=2014-01-31 0..0",
                            "M 19-123456789/300 '19-123456-789/0300' c=7 d=2014-01-30 ps=0-0/0 '1234/0100' -1500.50 "
                            "CZK vs=55 ks=308 ss=1 'Dodavatel' 'Platba'",
                            "M 19-123456789/300 '19-123456-789/0300' c=7 d=2014-01-31 ps=0-0/0 '' 200.00 EUR vs=0 "
                            "ks=0 ss=0 '' ''"));
    EXPECT_EQ(notes.size(), 3) << "it stops on the third, which is not there";
    EXPECT_EQ(notes.last(), "Položka výpisu: 3");
}

QByteArray xml_statement(const char* account, int number, int movements) {
    QByteArray bytes = QString("<FINSTA03><S25_CISLO_UCTU>%1</S25_CISLO_UCTU><S28_CISLO_VYPISU>%2</S28_CISLO_VYPISU>"
                               "<S62_DATUM>%2.01.2014</S62_DATUM>")
                           .arg(account)
                           .arg(number)
                           .toLatin1();
    for (int n = 1; n <= movements; ++n)
        bytes += QString("\n<FINSTA05><DPROCD>%1.01.2014</DPROCD><S61_CASTKA>%2,00</S61_CASTKA></FINSTA05>")
                     .arg(number)
                     .arg(n)
                     .toLatin1();
    return bytes + "</FINSTA03>\n";
}

TEST(XmlReader, EachMovementTakesItsOwnStatementsAccountAndNumber) {
    // A search that ran past the end of the first statement would give the movement of 555/0300 to
    // 19-123/0300. Both statements start with the amount 1.00, so account, number and date must
    // tell the rows apart.
    const QByteArray bytes =
        "<FINSTA>" + xml_statement("19-123/0300", 7, 2) + xml_statement("555/0300", 8, 1) + "</FINSTA>";
    EXPECT_THAT(described(read(12, bytes).rows),
                ElementsAre("H 19-123/300 '' '' c=7 d=2014-01-07 0..0",
                            "M 19-123/300 '19-0-123/0300' c=7 d=2014-01-07 ps=0-0/0 '' 1.00 vs=0 ks=0 ss=0 '' ''",
                            "M 19-123/300 '19-0-123/0300' c=7 d=2014-01-07 ps=0-0/0 '' 2.00 vs=0 ks=0 ss=0 '' ''",
                            "H 0-555/300 '' '' c=8 d=2014-01-08 0..0",
                            "M 0-555/300 '0-555/0300' c=8 d=2014-01-08 ps=0-0/0 '' 1.00 vs=0 ks=0 ss=0 '' ''"));
}

TEST(XmlReader, ReadsTwentyThousandMovementsAtOnceAndNamesTheLineOfABadOne) {
    // Ten times the movements take about ten times as long, not a hundred, however fast the machine is; a reading
    // counts as at least 20 ms, so that a fast machine's noise does not decide.
    const auto milliseconds_for = [](int movements) {
        // Built before the timer starts, so that making the text is not measured.
        const QByteArray statement = xml_statement("19-123/0300", 1, movements);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(read(12, statement).rows.size(), static_cast<std::size_t>(movements) + 1);
        return std::max<qint64>(timer.elapsed(), 20);
    };
    const qint64 few = milliseconds_for(2'000);
    // Linear reading gives a ratio near 10 and quadratic reading one near 100, so 40 separates
    // them. With the floor of 20 ms the limit is at least 800 ms.
    EXPECT_LT(milliseconds_for(20'000), 40 * few) << "each movement is looked for from where the last one ended";
    QByteArray bytes = xml_statement("19-123/0300", 1, 20'000);
    bytes.replace("<S61_CASTKA>19999,00", "<S61_CASTKA>999999999999999,00");
    // Caught by hand because the error's line is checked too; FAIL covers a reading that succeeds.
    try {
        read(12, bytes);
        FAIL();
    } catch (const StatementError& error) {
        EXPECT_EQ(error.line(), 20'000) << "the movement's own line, the statement standing on the first";
    }
}

TEST(DeliveryLists, PplEndsWithTheNegativeTotal) {
    // The parcels come to 100 + 250.50 + 49.50 = 400, which the closing row takes off again. The
    // empty line is not skipped: it gives a row of 0 with a bare 'Bal.:'. The date is the seventh
    // field of the first line, so the lists further down fail, one for having three fields and the
    // other for naming 31 February.
    const QByteArray bytes =
        file_of({"PPL;x;x;x;x;x;01.02.2014;celkem", "123;100;x;55;", "", "456;250,50;x;56;", "789;49,50;x;57;"});
    const std::string start = "M 0-999999/9999 '' c=32 d=2014-02-01 ps=0-0/0 '' ";
    EXPECT_THAT(described(read(13, bytes).rows),
                ElementsAre("H 0-999999/9999 '' 'IMPORT Z PPL' c=32 d=2014-02-01 0..0",
                            start + "100 vs=55 ks=8 ss=0 'Bal.:123' ''", start + "0 vs=0 ks=8 ss=0 'Bal.:' ''",
                            start + "250.50 vs=56 ks=8 ss=0 'Bal.:456' ''",
                            start + "49.50 vs=57 ks=8 ss=0 'Bal.:789' ''",
                            start + "-400.00 vs=9 ks=8 ss=0 'Celkem 01.02.2014' ''"));
    // Its parcels are never kept without their day.
    for (const QByteArray& undated :
         {QByteArray("PPL;x;x\r\n"), QByteArray("PPL;x;x;x;x;x;31.02.2014\r\n1;1;x;1;\r\n")})
        EXPECT_THROW(read(13, undated), StatementError) << undated.toStdString();
}

TEST(DeliveryLists, CeskaPostaReadsItsPositions) {
    // The leading 1 marks the line with the date and 2 a parcel, while the line with 9 adds no
    // parcel. The blank inside the amount and the symbol's leading zeros fall away, giving 1234.50
    // and 77.
    const QByteArray bytes =
        file_of({fixed({{1, "1"}, {2, "01.02.2014"}}),
                 fixed({{1, "2"}, {2, "Zásilka RR123456789"}, {31, "  1 234.50"}, {42, "0000000077"}}), "9 konec"});
    EXPECT_THAT(described(read(15, bytes).rows),
                ElementsAre("H 1-999999/9999 '' 'ČESKÁ POŠTA - DOBÍRKY' c=32 d=2014-02-01 0..0",
                            "M 1-999999/9999 '' c=32 d=2014-02-01 ps=0-0/0 '' 1234.50 vs=77 ks=8 ss=0 "
                            "'Zásilka RR123456789' ''",
                            "M 1-999999/9999 '' c=32 d=2014-02-01 ps=0-0/0 '' -1234.50 vs=9 ks=8 ss=0 "
                            "'Celkem 01.02.2014' ''"));
}

TEST(OberbankReader, JoinsRecordsAndTakesEveryDebitMark) {
    // 1000.00 - 1500.50 - 20.00 + 300.00 = -220.50, which agrees with the closing record. DR and
    // DD both count as debits. The movement of 0,00 vanishes together with its text, which must
    // not slip to the next one. The first text runs on over the empty line, and the symbol 77 is
    // taken although a 0 stands before it.
    const QByteArray bytes = file_of({
        ":20:REF",
        ":25:2010/0123456789",
        ":28C:00015",
        ":60F:C140131EUR1000,00",
        ":61:1401310131DR1500,50NTRF",
        ":86:~30XXX0800~31000019-0000012345",
        "",
        cp("~32Dodavatel"),
        cp(" Šťastný~22VARIABLE SYMBOL:0~21VARIABLE SYMBOL:77~21SPECIFIC SYMBOL:5~20KONSTANT SYMBOL:308"),
        ":61:140201CR0,00",
        ":86:~32nic",
        ":61:140202DD20,00",
        ":61:140203CR300,00",
        ":62F:D140228EUR220,50",
        "-",
    });
    const std::string start = "M 0-123456789/2010 '123456-789/2010' c=15 d=";
    EXPECT_THAT(described(read(16, bytes).rows),
                ElementsAre(start + "2014-01-31 ps=19-12345/800 '19-12-345/0800' -1500.50 EUR vs=77 ks=308 ss=5 "
                                    "'Dodavatel Šťastný' ''",
                            start + "2014-02-02 ps=0-0/0 '' -20.00 EUR vs=0 ks=0 ss=0 '' ''",
                            start + "2014-02-03 ps=0-0/0 '' 300.00 EUR vs=0 ks=0 ss=0 '' ''"));
}

TEST(EraReader, ConvertsItsTextOrdersByAccountAndDateAndTellsTheBalanceBeforeTheLastBlock) {
    // A line of blanks parts the two blocks, and the last one needs no line break at its end. The
    // later date stands first in the input but comes out second. Fields the second block lacks
    // stay empty or 0.
    const QByteArray bytes = QByteArray("Pohyby na účtu: 123456789, období 1.1.2014 - 31.1.2014\n"
                                        "Datum;Částka\n"
                                        "\n"
                                        "datum zaúčtování: 15.01.2014\n"
                                        "částka: -1 500.50\n"
                                        "měna: CZK\n"
                                        "zůstatek: 8 499.50\n"
                                        "variabilní symbol: 123\n"
                                        "konstantní symbol: 308\n"
                                        "specifický symbol: 9\n"
                                        "označení operace: Platba\n"
                                        "název protiúčtu: Dodavatel Šťastný\n"
                                        "protiúčet: 19-123/0100\n"
                                        "   \n"
                                        "datum zaúčtování: 10.01.2014\n"
                                        "částka: 2 000.00\n"
                                        "zůstatek: 10 000.00");
    QStringList told;
    ReaderQuestions ask;
    ask.inform = [&](const QString& text) { told << text; };
    const std::string start = "M 0-123456789/300 ' 123456789/0300' c=1 d=";
    EXPECT_THAT(described(read(18, bytes, ask).rows),
                ElementsAre("H 0-123456789/300 ' 123456789/0300' '' c=0 d= 0..0",
                            start + "2014-01-10 ps=0-0/0 '' 2000.00 vs=0 ks=0 ss=0 '' ''",
                            start + "2014-01-15 ps=19-123/100 '19-123/0100' -1500.50 CZK vs=123 ks=308 ss=9 "
                                    "'Dodavatel Šťastný' 'Platba'"));
    // The block standing last shows 10 000.00 after receiving 2 000.00, so 8 000,00 was there
    // before it.
    EXPECT_THAT(told, ElementsAre("Zůstatek na počátku: 8 000,00"));
}

TEST(Utf8Conversion, TheBuiltInListTakesCzechLettersAndTheTableWhatTheCodePageHolds) {
    const QString pangram = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy. PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL "
                                              "ĎÁBELSKÉ ÓDY.");
    const auto none = std::function<std::optional<int>(int, int)>();
    EXPECT_EQ(utf8_1250(pangram.toUtf8()), encode(pangram));
    EXPECT_EQ(utf8_1250_by_table(pangram.toUtf8(), none), encode(pangram));
    EXPECT_EQ(utf8_1250(""), "");
    EXPECT_EQ(utf8_1250("plain ASCII"), "plain ASCII");
    EXPECT_EQ(utf8_1250("\xc3\xa4"), "?") << "ä is not Czech";
    EXPECT_EQ(utf8_1250_by_table("\xc3\xa4", none), "\xe4") << "but windows-1250 holds it";
    // The list leaves the three bytes as they are, whereas the table puts a single question mark
    // in their place.
    EXPECT_EQ(utf8_1250("a\xe2\x82\xac"), "a\xe2\x82\xac");
    EXPECT_EQ(utf8_1250_by_table("a\xe2\x82\xac", none), "a?");
    EXPECT_EQ(utf8_1250("\xc5"), "?");
    // The literal is split because e is a hexadecimal digit and would otherwise be read as part of
    // the escape \xa1. The table conversion also cuts the blanks off both ends.
    EXPECT_EQ(utf8_1250_by_table("  \xc5\xa1"
                                 "ek ",
                                 none),
              "\x9a"
              "ek");
}

}
}
