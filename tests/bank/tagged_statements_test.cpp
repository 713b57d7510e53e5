#include "statement_fixture.h"

#include <QDir>
#include <QFile>

namespace vorn::bank {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// The formats read from MT940 statements.
constexpr int tagged_formats[] = {6, 14, 16, 17};

ReaderQuestions any_account() {
    ReaderQuestions ask;
    ask.own_account = [](qint64, qint64 number) { return std::optional(OwnAccount{QString::number(number)}); };
    ask.rate = [](const QString&, const Date&, const Decimal& proposal) { return proposal; };
    return ask;
}

/// The date and amount of each movement a reader gives, and the balances of the statement header where it gives one.
std::vector<std::string> movements(int format, const QByteArray& bytes) {
    const ReadStatement read = read_statement(format, bytes, "VYPIS.STA", any_account());
    std::vector<std::string> lines;
    for (const StatementRow& row : read.rows)
        lines.push_back((row.d_vypisu.to_iso() + " " + row.castka.to_string()).toStdString());
    for (const ImportItem& item : read.items)
        lines.push_back((item.datpl.to_iso() + " " + item.caspl.to_string()).toStdString());
    for (const ImportHeader& header : read.headers)
        lines.push_back((header.szustuc.to_string() + ".." + header.nzustuc.to_string()).toStdString());
    return lines;
}

QString refusal(int format, const QByteArray& bytes) {
    try {
        read_statement(format, bytes, "VYPIS.STA", any_account());
    } catch (const StatementError& error) {
        return error.message();
    }
    return {};
}

TEST(TaggedStatements, AMovementLineReadsAlikeInEveryReaderAndInTheCheckOfTheWholeFile) {
    const struct {
        const char* line;
        const char* amount; // empty where the line is no movement
    } cases[] = {
        {":61:1402150215C1500,00NTRFNONREF", "1500.00"},
        {":61:140215D1500,00", "-1500.00"},
        {":61:1402150215RC1500,00NTRF", "-1500.00"},
        {":61:140215RD1500,00", "1500.00"},
        {":61:1402150215CK1500,00NTRF", "1500.00"},
        {":61:1402150215DK250,00NTRFNONREF//1234", "-250.00"},
        {":61:140215CR1500,00", "1500.00"},
        {":61:140215DR1500,", "-1500"},
        {":61:1402150215RCK1500,00", "-1500.00"},
        {":61:140215RDR1500,00NMSC", "1500.00"},
        {":61:1402150215C1234,56NTRF", "1234.56"},
        {":61:140215D000000000000,50N102EREF", "-0.50"},
        {":61:140215X1500,00", ""},
        {":61:140215C1500NTRF", ""},
        {":61:140215CK,50", ""},
        {":61:14021C1,00", ""},
    };
    for (const auto& [movement, amount] : cases) {
        const Decimal read = Decimal::parse(amount).value_or(Decimal());
        const auto statement = [&](const Decimal& closing) {
            return file_of({":20:STARTUMS", ":21:00005", ":25:2700/0123456789", ":28C:00005", ":60F:C140131CZK1000,00",
                            movement, ":86:?00Popis?20Ref?32Popis~32Popis",
                            QByteArray(closing.sign() < 0 ? ":62F:D140228CZK" : ":62F:C140228CZK") +
                                closing.abs().to_bytes(',').c_str()});
        };
        const QByteArray bytes = statement(1000.00_d + read);
        for (const int format : tagged_formats) {
            for (const QByteArray& file : {bytes, bytes + "\r\n", bytes + "\r\n-"}) {
                if (*amount == '\0') {
                    EXPECT_EQ(refusal(format, file),
                              QString("Soubor VYPIS.STA: řádek 6: Řádek pohybu „%1“ nemá za datem označení C, D, RC "
                                      "nebo RD a částku s desetinnou čárkou.")
                                  .arg(movement))
                        << format;
                    continue;
                }
                std::vector<std::string> expected = {std::string("2014-02-15 ") + amount};
                if (format == 17)
                    expected.push_back("1000.00.." + (1000.00_d + read).to_string().toStdString());
                EXPECT_EQ(movements(format, file), expected) << movement << " in format " << format;
            }
            // A statement whose closing balance ends the file counts the movement.
            if (*amount != '\0')
                EXPECT_TRUE(refusal(format, statement(1000.00_d)).contains("nesouhlasí s počátečním zůstatkem"))
                    << movement << " in format " << format;
        }
    }
}

QByteArray seed(const char* name) {
    QFile file(QDir(STATEMENT_SEEDS).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().mid(1);
}

TEST(TaggedStatements, StatementsAsBanksWriteThemAreReadWithTheirMovementsAndBalances) {
    const struct {
        const char* bank;
        const char* seed;
        std::vector<std::string> movements;
        const char* balances; // of the last statement
    } files[] = {
        {"blocks on lines of their own, -} and a trailer block behind each statement",
         "17_ing",
         {"2014-02-20 1.56", "2014-02-20 -1.57", "2014-02-20 1.57", "2014-02-20 -1.14", "2014-02-21 -10.00"},
         "662.65..652.65"},
        {"the bank's own lines before each statement, an amount without decimals",
         "14_abn_amro",
         {"2011-05-24 -9.49", "2011-05-21 500", "2011-05-25 -100.00", "2011-05-25 -26.79", "2011-05-25 1000.00"},
         "3726.79..4600.00"},
        {"a dash alone in the information, no closing lines",
         "17_rabobank",
         {"2014-01-02 -25.00", "2014-01-02 500.00", "2014-01-03 -22.95"},
         "1622.95..1600.00"},
        {"funds codes, reversals with them",
         "06_danske",
         {"2014-01-31 -250.00", "2014-01-31 1000.00", "2014-01-31 50.00", "2014-02-03 -34.56"},
         "2034.56..2000.00"},
        {"funds codes, -XXX",
         "16_sparkasse",
         {"2014-01-31 -250.00", "2014-01-31 1000.00", "2014-02-03 -84.56"},
         "1984.56..1900.00"},
    };
    for (const auto& [bank, name, expected, balances] : files) {
        const QByteArray bytes = seed(name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        for (const int format : tagged_formats) {
            std::vector<std::string> lines = expected;
            if (format == 17)
                lines.push_back(balances);
            try {
                EXPECT_THAT(movements(format, bytes), ElementsAreArray(lines)) << bank << " in format " << format;
            } catch (const StatementError& error) {
                ADD_FAILURE() << bank << " in format " << format << ": " << error.message().toStdString();
            }
        }
    }
}

TEST(TaggedStatements, AnUnfinishedLastLineThatIsNoWholeRecordIsRefused) {
    const QByteArray statement = file_of({":20:STARTUMS", ":25:2700/0123456789", ":28C:00005", ":60F:C140131CZK1000,00",
                                          ":61:140215D200,00", ":62F:C140228CZK800,00"});
    const struct {
        const char* end;
        bool whole;
    } ends[] = {
        {"-", true},
        {"-}", true},
        {"-}{5:{CHK:0123456789AB}}", true},
        {"-}\r\n{5:{CHK:0123456789AB}}", true},
        {"-XXX", true},
        {":64:C140228CZK800,00", true},
        {":86:Konec", true},
        {":86:/SUM/1/0\r\n/200,00/", true},
        {"-\r\n\x1a", true},
        {"-X", false},
        {"-}{5:{CHK:0123", false},
        {"-}\r\n{5:", false},
        {":64:C140228CZK800", false},
        {":64", false},
        {":86:", false},
        {"ABNA", false},
        {"-\r\nABNANL2A", false},
        {"-\r\n:940:", false},
        {"-\r\n{1:F01BANKCZPPAXXX0000000000}", false},
        {":64:C140228CZK800,00\r\nRest", false},
    };
    for (const auto& [end, whole] : ends) {
        const QByteArray bytes = statement + "\r\n" + end;
        for (const int format : tagged_formats) {
            const QString message = refusal(format, bytes);
            if (whole)
                EXPECT_EQ(message, "") << end << " in format " << format;
            else
                EXPECT_TRUE(message.endsWith("soubor je neúplný.")) << end << " in format " << format;
        }
    }
    EXPECT_EQ(refusal(17, statement + "\r\n-\r\nABNA"),
              "Soubor VYPIS.STA: řádek 8: Poslední řádek souboru „ABNA“ není celý záznam, soubor je neúplný.");
}

TEST(TaggedStatements, AStatementThatLacksItsClosingBalanceIsRefusedAlsoBehindADashOfItsText) {
    const QByteArray opening = file_of(
        {":20:STARTUMS", ":25:2700/0123456789", ":60F:C140131CZK1000,00", ":61:140215D200,00", ":86:Text", "-"});
    const QByteArray next =
        file_of({":20:STARTUMS", ":25:2700/0123456789", ":60F:C140131CZK800,00", ":62F:C140228CZK800,00", "-"});
    for (const int format : tagged_formats) {
        EXPECT_EQ(refusal(format, opening + "\r\n" + next),
                  "Soubor VYPIS.STA: řádek 1: Výpis nemá konečný zůstatek (:62F:), soubor je neúplný.")
            << format;
        EXPECT_EQ(refusal(format, opening + "\r\n:62F:C140228CZK800,00\r\n-\r\n" + next), "") << format;
    }
}

}
}
