/*
 * Feeds small bank statements to read_statement in formats 17, 6, 14 and 5 and checks the
 * movements and headers that come out. The shared fixture answers for the firm: its callbacks
 * recognise one own account, list a rate for EUR and note down the questions about rates. The
 * tests build raw bytes, pass them through read() and compare the text made by described(). The
 * closing 22101/1 in that text comes from the account the fixture returns, so a change there shows
 * in the expected items of all the tests.
 */
#include "statement_fixture.h"

namespace vorn::bank {
namespace {

using testing::ElementsAre;

struct DirectReaders : testing::Test {
    DirectReaders() {
        // Prefix 0 with number 123456789 is the one account known here. The tests rely on a
        // statement of another account being left out.
        ask.own_account = [](qint64 prefix, qint64 number) -> std::optional<OwnAccount> {
            if (prefix == 0 && number == 123456789)
                return OwnAccount{"B1", "Hlavní účet", 22101, 1};
            return {};
        };
        ask.listed_rate = [](const QString& currency) -> std::optional<Decimal> {
            return currency == "EUR" ? std::optional(25.5_d) : std::nullopt;
        };
        // Accepts the proposed rate unchanged but records the question, so a test can check how
        // often it is put and with what values.
        ask.rate = [this](const QString& currency, const Date& date, const Decimal& proposal) {
            asked << currency + " " + date.to_iso() + " " + proposal.to_string();
            return proposal;
        };
    }
    ReadStatement read(int format, const QByteArray& bytes) { return read_statement(format, bytes, "VYPIS", ask); }

    ReaderQuestions ask;
    QStringList asked;
};

// The balances add up: 1000 + 1500 - 200 + 99 - 50 = 2349, where CK counts as plus and RC as
// minus. The second statement belongs to account 555, which own_account does not know, so neither
// its movement nor a header is expected.
TEST_F(DirectReaders, UniCreditReadsItsInformationBlocksAndConvertsTheDescription) {
    const QByteArray bytes = file_of({
        ":20:STARTUMS",
        ":25:2700/0123456789",
        ":28C:00005",
        ":60F:C140131EUR000000001000,00",
        ":61:1402150215C1500,00NTRF",
        ":86:051?00Platba?20Reference?300100?31000000-0000001234?32Dodavatel Če",
        "  ský?22VS123?23SS9?21KS00308",
        ":61:1402160216D200,00NTRF",
        ":61:1402170217CK99,00NTRF",
        ":86:?20Description",
        ":61:1402180218RC50,00",
        ":86:?20x?21999Popis po?30",
        ":62F:C140228EUR000000002349,00",
        "-",
        ":25:2700/0000000555",
        ":60F:C140131CZK0,00",
        ":61:1402190219C1,00",
        ":62F:C140228CZK1,00",
        "-",
    });
    const ReadStatement statement = read(17, bytes);
    EXPECT_THAT(described(statement.items),
                ElementsAre("B1 c=5 d=2014-02-15 1500.00 EUR 25.5 vs=123 ks=308 ss=9 '1234/0100' 'Dodavatel Český' "
                            "22101/1",
                            "B1 c=5 d=2014-02-16 -200.00 EUR 25.5 vs=0 ks=0 ss=0 '' '' 22101/1",
                            "B1 c=5 d=2014-02-17 99.00 EUR 25.5 vs=0 ks=0 ss=0 '' 'Description' 22101/1",
                            "B1 c=5 d=2014-02-18 -50.00 EUR 25.5 vs=0 ks=0 ss=0 '' 'Popis po' 22101/1"));
    // The two spaces surround an empty date: the question names the currency and the listed 25.5
    // but no day.
    EXPECT_THAT(asked, ElementsAre("EUR  25.5")) << "once, before any movement";
    ASSERT_EQ(statement.headers.size(), 1u);
    EXPECT_EQ(statement.headers[0].datuc, Date(2014, 2, 15));
    EXPECT_EQ(statement.headers[0].druuc, "B1");
    EXPECT_EQ(statement.headers[0].szustuc, 1000);
    EXPECT_EQ(statement.headers[0].nzustuc, 2349);
}

// A stray line may stand between a movement and its :86:, and a line starting with ?21 continues
// the information, whereas the last stray line adds nothing to 'Jiná'.
TEST_F(DirectReaders, CsobPassesOverOneLineBeforeItsInformationButNeverARecord) {
    const QByteArray bytes = file_of({
        ":25:0300/0123456789",
        ":28C:00012",
        ":60F:C140131CZK100,00",
        ":61:140215C1500,00",
        "passed over",
        ":86:?20000000-0000001234?00" + cp("Úhrada faktury"),
        "?21VS:55?22SS:1?23KS:0308",
        ":61:140216D10,00",
        ":86:?20000001-0000000099?00Poplatek",
        ":61:140217C20,00",
        ":86:?20123?00" + cp("Jiná"),
        "a line of its own",
        ":62F:C140228CZK1610,00",
        "-",
    });
    EXPECT_THAT(described(read(6, bytes).items),
                ElementsAre("B1 c=12 d=2014-02-15 1500.00 - - vs=55 ks=308 ss=1 '1234' 'Úhrada faktury' 22101/1",
                            "B1 c=12 d=2014-02-16 -10.00 - - vs=0 ks=0 ss=0 '1-0000000099' 'Poplatek' 22101/1",
                            "B1 c=12 d=2014-02-17 20.00 - - vs=0 ks=0 ss=0 '123' 'Jiná' 22101/1"));
}

TEST_F(DirectReaders, CsobKeepsAMovementThatFollowsAnotherDirectly) {
    const QByteArray bytes = file_of({":25:0300/0123456789", ":60F:C140131CZK0,00", ":61:140215C10,00",
                                      ":61:140216C20,00", ":86:?20555?00" + cp("Druhá"), ":62F:C140228CZK30,00", "-"});
    EXPECT_THAT(described(read(6, bytes).items),
                ElementsAre("B1 c=0 d=2014-02-15 10.00 - - vs=0 ks=0 ss=0 '' '' 22101/1",
                            "B1 c=0 d=2014-02-16 20.00 - - vs=0 ks=0 ss=0 '555' 'Druhá' 22101/1"));
}

// There is no :28C: here; number 34 comes from :21:00034.
TEST_F(DirectReaders, VolksbankNumbersByItsOwnTag) {
    const QByteArray bytes = file_of({":21:00034", ":25:6800/0123456789", ":60F:C140131CZK0,00", ":61:140215C100,00",
                                      ":86:?20Ref?32Popis?22VS7", ":61:140216D5,00", ":62F:C140228CZK95,00", "-"});
    EXPECT_THAT(described(read(14, bytes).items),
                ElementsAre("B1 c=34 d=2014-02-15 100.00 - - vs=7 ks=0 ss=0 '' 'Popis' 22101/1",
                            "B1 c=34 d=2014-02-16 -5.00 - - vs=0 ks=0 ss=0 '' '' 22101/1"));
}

TEST_F(DirectReaders, CitibankKeepsQuotedCommasAndReadsWholeLines) {
    // The quoted text holds what looks like another movement, of 999.00, which would turn up as
    // one more item if the line were split there. Only the first 20 characters of the text are
    // expected back.
    const QByteArray long_text = "\"" + QByteArray(253, 'x') + "2,x,x,x,x,01012014,999.00\"";
    const QByteArray bytes = file_of({
        "1,123456789,x,x,x,x,100.00,-,1324.50,-,",
        "2,x,x,x,x,01022014,1234.50,1,19,0001234,0100,0308,55,9,\"Dodavatel, s.r.o.\",x",
        "2,x,x,x,x,31122016,10.00,0,,,,12345,,," + long_text,
        "1,999,x,x,x,x,0,,1.00,",
        "2,x,x,x,x,01022014,1.00,0,,,,,,,\"Skipped\"",
    });
    const ReadStatement statement = read(5, bytes);
    // The statement number is the day of the year: 1 February gives 32 and 31 December of the leap
    // year 2016 gives 366. The flag after the amount sets the sign, 1 for minus and 0 for plus,
    // and 12345 keeps its last four digits as ks=2345.
    EXPECT_THAT(described(statement.items),
                ElementsAre("B1 c=32 d=2014-02-01 -1234.50 - - vs=55 ks=308 ss=9 '19-1-234/0100' "
                            "'Dodavatel, s.r.o.' 22101/1",
                            "B1 c=366 d=2016-12-31 10.00 - - vs=0 ks=2345 ss=0 '' 'xxxxxxxxxxxxxxxxxxxx' 22101/1"));
    ASSERT_EQ(statement.headers.size(), 1u);
    EXPECT_EQ(statement.headers[0].druuc, "B1");
    EXPECT_EQ(statement.headers[0].nazuc, "Hlavní účet");
    EXPECT_EQ(statement.headers[0].uctuc, 22101);
    EXPECT_EQ(statement.headers[0].szustuc, -100);
    EXPECT_EQ(statement.headers[0].nzustuc, -1324.50_d);
}

}
}
