/*
 * Checks that the four readers of MT940 statements agree on what a movement is, when a file is
 * complete and whether its balances add up. The bytes come from literals or from seed files, and
 * the helpers movements() and refusal() put them through read_statement, giving plain lines or the
 * text of the refusal. Accepted files are compared by their movements, and for format 17 also by
 * opening and closing balance. The last but one test damages the seeds at random and requires the
 * readers that still accept a file to agree.
 */
#include "statement_fixture.h"

#include <QDir>
#include <QFile>

#include <random>

namespace vorn::bank {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// The formats read from MT940 statements.
constexpr int tagged_formats[] = {6, 14, 16, 17};

// Accepts whatever account the file names and takes the proposed rate, so that a refusal in these
// tests comes from the content of the file and not from the firm's data.
ReaderQuestions any_account() {
    ReaderQuestions ask;
    ask.own_account = [](qint64, qint64 number) { return std::optional(OwnAccount{QString::number(number)}); };
    ask.rate = [](const QString&, const Date&, const Decimal& proposal) { return proposal; };
    return ask;
}

/// The date and amount of each movement a reader gives, and the balances of the statement header where it gives one.
std::vector<std::string> movements(int format, const QByteArray& bytes) {
    // Readers return their movements either as rows or as items, so both lists are collected.
    // Balances come last, which lets callers append or drop them at the end. Amounts keep their
    // decimals as read: "1500," gives 1500 and "1500,00" gives 1500.00.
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

// An accepted file gives a null string, which compares equal to "". Exceptions other than
// StatementError pass through and fail the test.
QString refusal(int format, const QByteArray& bytes) {
    try {
        read_statement(format, bytes, "VYPIS.STA", any_account());
    } catch (const StatementError& error) {
        return error.message();
    }
    return {};
}

TEST(TaggedStatements, AMovementLineReadsAlikeInEveryReaderAndInTheCheckOfTheWholeFile) {
    // C and RD add, D and RC subtract, and one more letter may follow the mark as a funds code. So
    // "DR1500," is a debit with the code R, while "RD1500,00" is a reversed debit and positive.
    // Four blanks may replace the entry date, but two may not. The amount needs a digit before its
    // comma: "CK,50" is refused.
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
        {":61:140215    DD212,39NMSCNONREF//", "-212.39"},
        {":61:140215    C1500,00NTRFNONREF//", "1500.00"},
        {":61:140215    RCD1500,00NTRF", "-1500.00"},
        {":61:140215X1500,00", ""},
        {":61:140215C1500NTRF", ""},
        {":61:140215CK,50", ""},
        {":61:14021C1,00", ""},
        {":61:140215  C1,00", ""},
        {":61:140215    1,00", ""},
    };
    for (const auto& [movement, amount] : cases) {
        // An empty amount does not parse and counts as zero, so the closing balance of a refused
        // line stays at 1000.00.
        const Decimal read = Decimal::parse(amount).value_or(Decimal());
        // The balance is written as a mark and an unsigned amount: with "D1500,00" it is 1000 -
        // 1500 = -500, written with D and 500,00.
        const auto statement = [&](const Decimal& closing) {
            return file_of({":20:STARTUMS", ":21:00005", ":25:2700/0123456789", ":28C:00005", ":60F:C140131CZK1000,00",
                            movement, ":86:?00Popis?20Ref?32Popis~32Popis",
                            QByteArray(closing.sign() < 0 ? ":62F:D140228CZK" : ":62F:C140228CZK") +
                                closing.abs().to_bytes(',').c_str()});
        };
        const QByteArray bytes = statement(1000.00_d + read);
        for (const int format : tagged_formats) {
            // The file may end right behind the closing balance, with a line end or with a dash;
            // none of these may change the result.
            for (const QByteArray& file : {bytes, bytes + "\r\n", bytes + "\r\n-"}) {
                // The movement is the sixth line of the file. It has to be refused by name, since
                // skipping it silently would lose a movement.
                if (*amount == '\0') {
                    EXPECT_EQ(refusal(format, file),
                              QString("Soubor VYPIS.STA: řádek 6: Řádek pohybu „%1“ nemá za datem označení C, D, RC "
                                      "nebo RD a částku s desetinnou čárkou.")
                                  .arg(movement))
                        << format;
                    continue;
                }
                // The day is the first date of the line, 140215, in all the cases, whether or not
                // an entry date follows it.
                std::vector<std::string> expected = {std::string("2014-02-15 ") + amount};
                if (format == 17)
                    expected.push_back("1000.00.." + (1000.00_d + read).to_string().toStdString());
                EXPECT_EQ(movements(format, file), expected) << movement << " in format " << format;
            }
            // A statement whose closing balance ends the file counts the movement.
            if (*amount != '\0')
                EXPECT_TRUE(refusal(format, statement(1000.00_d)).contains("ale z pohybů v souboru vychází"))
                    << movement << " in format " << format;
        }
    }
}

// The first byte of a seed file is dropped and not handed to the readers. A file that cannot be
// opened gives an empty array.
QByteArray seed(const char* name) {
    QFile file(QDir(STATEMENT_SEEDS).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().mid(1);
}

TEST(TaggedStatements, StatementsAsBanksWriteThemAreReadWithTheirMovementsAndBalances) {
    // Movements are listed in the order of the file, not by date, and from all its statements,
    // while the balances are those of the last one. In 17_ing the last statement holds just the
    // -10.00: 662.65 - 10.00 = 652.65.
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
        {"blanks in place of the entry date, a funds code behind both marks",
         "17_citibank_mt940",
         {"2024-03-12 -212.39", "2024-03-12 500.00"},
         "1000.00..1287.61"},
        {"messages joined by $ behind -}",
         "17_unicredit_bulbank",
         {"2014-02-03 -150.00", "2014-02-04 25.50"},
         "850.00..875.50"},
    };
    for (const auto& [bank, name, expected, balances] : files) {
        const QByteArray bytes = seed(name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        // The number in the name of a seed does not limit who reads it: all four formats must give
        // the same movements, and format 17 adds the balances.
        for (const int format : tagged_formats) {
            std::vector<std::string> lines = expected;
            if (format == 17)
                lines.push_back(balances);
            // A refusal is caught and reported here, so that the remaining formats and files are
            // still tried and the message names the bank.
            try {
                EXPECT_THAT(movements(format, bytes), ElementsAreArray(lines)) << bank << " in format " << format;
            } catch (const StatementError& error) {
                ADD_FAILURE() << bank << " in format " << format << ": " << error.message().toStdString();
            }
        }
    }
}

TEST(TaggedStatements, BehindTheLastStatementStandOnlyWholeEndsTrailersBalancesAndInformation) {
    // Complete and balanced on its own, 1000 - 200 = 800, so what is appended decides alone
    // whether the file is accepted.
    const QByteArray statement = file_of({":20:STARTUMS", ":25:2700/0123456789", ":28C:00005", ":60F:C140131CZK1000,00",
                                          ":61:140215D200,00", ":62F:C140228CZK800,00"});
    // An end is whole when its last record is: "-XXX" is, "-X" is not, and ":64:C140228CZK800"
    // lacks the comma of its amount. A line end behind a fragment does not make it whole, as
    // "ABNANL2A" shows. Behind a finished statement, the beginning of another message means that
    // the rest of the file is missing.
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
        {"-\r\nABNANL2A\r\n940\r\n", false},
        {"-\r\n0000 01FVLBNL22AXXX00043\r\n", false},
        {"-\r\n:940:\r\n", false},
        {"-}$", true},
        {"-}${1:F01BANKCZPP", false},
        {"-}${1:F01BANKCZPPAXXX0000000000}{4:\r\n", false},
        {"-}\x03\x01", false},
        {"-}\x03\x01\r\n", false},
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

TEST(TaggedStatements, AStatementWhoseMovementsDoNotMakeItsClosingBalanceIsRefusedNamingIt) {
    // Putting an x in place of the colon turns a tagged line into plain text without moving the
    // lines below, so the line numbers still hold. The expected sums follow from the damage:
    // without the -1.57 the first case gives 662.65 + 1.57 = 664.22, and turning -250 into +250
    // gives 1984.56 + 500 = 2484.56. The cases with :60M: and :62M: show that intermediate
    // balances are checked as well.
    const struct {
        const char* seed;
        const char* damage;
        const char* genuine;
        const char* damaged;
        const char* refused;
    } cases[] = {
        {"17_ing", "a movement dropped", ":61:1402200220D1,57", "x61:1402200220D1,57",
         "řádek 24: Konečný zůstatek výpisu č. 0 účtu NL69INGB0123456789EUR uvádí 662,65, ale z pohybů v souboru "
         "vychází 664,22"},
        {"14_abn_amro", "an amount changed", "D26,79", "D2,79",
         "řádek 29: Konečný zůstatek výpisu č. 19322/1 účtu 517852257 uvádí 4600, ale z pohybů v souboru vychází "
         "4624"},
        {"16_sparkasse", "a mark changed", "DR250,00", "CR250,00",
         "řádek 9: Konečný zůstatek výpisu č. 12/001 účtu 20050550/1234567890 uvádí 1984,56, ale z pohybů v souboru "
         "vychází 2484,56"},
        {"06_danske", "an opening balance changed", ":60F:C140131DKK2034,56", ":60F:C140131DKK2043,56",
         "řádek 19: Konečný zůstatek výpisu č. 13/001 účtu DABADKKK/3001234567 uvádí 2000, ale z pohybů v souboru "
         "vychází 2009"},
        {"06_csob_multicash_pages", "an intermediate closing balance changed", ":62M:C140228CZK2500,25",
         ":62M:C140228CZK2500,52",
         "řádek 9: Konečný zůstatek výpisu č. 5 účtu 2700/0123456789 uvádí 2500,52, ale z pohybů v souboru vychází "
         "2500,25"},
        {"06_csob_multicash_pages", "an intermediate opening balance changed", ":60M:C140131CZK2500,25",
         ":60M:C140131CZK2500,00",
         "řádek 17: Konečný zůstatek výpisu č. 5/2 účtu 2700/0123456789 uvádí 2300,25, ale z pohybů v souboru vychází "
         "2300"},
        {"17_citibank_mt940", "a movement with blanks for its entry date dropped", ":61:240312    CD",
         "x61:240312    CD",
         "řádek 9: Konečný zůstatek výpisu č. 71/00001 účtu CITIGB2L/12345678 uvádí 1287,61, ale z pohybů v souboru "
         "vychází 787,61"},
        {"17_rabobank", "an opening balance dropped", ":60F:C140102", "x60F:C140102",
         "řádek 15: Výpis č. 0 účtu NL50RABO0123456789 EUR nemá před konečným zůstatkem počáteční zůstatek (:60F:), "
         "soubor je zkrácený nebo poškozený."},
        {"16_sparkasse", "an account dropped", ":25:20050550/1234567890\r\n:28C:00013",
         "x25:20050550/1234567890\r\n:28C:00013",
         "řádek 11: Výpis č. 13/001 nemá číslo účtu (:25:), soubor je zkrácený nebo poškozený."},
    };
    for (const auto& [name, damage, genuine, damaged, refused] : cases) {
        const QByteArray bytes = seed(name);
        // If the text were not in the seed, the replacement would change nothing and the test
        // would go on with an intact file.
        ASSERT_TRUE(bytes.contains(genuine)) << name << ", " << damage;
        const QByteArray file = QByteArray(bytes).replace(genuine, damaged);
        for (const int format : tagged_formats) {
            // The intact seed must be accepted first, which ties the refusal below to the damage.
            EXPECT_EQ(refusal(format, bytes), "") << name << " in format " << format;
            EXPECT_TRUE(refusal(format, file).startsWith(QString("Soubor VYPIS.STA: ") + refused))
                << name << ", " << damage << " in format " << format << ": " << refusal(format, file).toStdString();
        }
    }
}

TEST(TaggedStatements, EveryReaderTakesTheSameMovementsOfADamagedFileOrRefusesIt) {
    const QDir seeds(STATEMENT_SEEDS);
    // A fixed start value, together with the files taken in order of name, gives the same damage
    // on each run, so a failure can be repeated.
    std::mt19937 random(20140228);
    // Characters that carry meaning in these files, so a single one can break or forge a tag, a
    // mark, an amount or the end of a message.
    static const char pieces[] = "x:61CDR0123456789, -}{$\r\n";
    int compared = 0;
    for (const QString& name : seeds.entryList(QDir::Files, QDir::Name)) {
        const QByteArray original = seed(name.toUtf8().constData());
        // Takes the seeds named after one of the four formats, with the number padded to two
        // digits: format 6 looks for "06_".
        if (!std::ranges::any_of(tagged_formats, [&](int format) {
                return name.startsWith(QString("%1_").arg(format, 2, 10, QChar('0')));
            }))
            continue;
        // The tags at the beginnings of the lines are what damage changes most.
        std::vector<qsizetype> starts = {0};
        for (qsizetype i = 0; i < original.size(); ++i)
            if (original[i] == '\n')
                starts.push_back(i + 1);
        for (int run = 0; run < 300; ++run) {
            QByteArray bytes = original;
            // Half of the hits fall on the first five bytes of a line. Near the end of the file
            // such a place may lie beyond the last byte, so it is held to size - 1.
            const qsizetype at = std::min(original.size() - 1,
                                          random() % 2 == 0 ? starts[random() % starts.size()] + qsizetype(random() % 5)
                                                            : qsizetype(random() % original.size()));
            // The terminating zero of the literal is left out of the choice.
            const char piece = pieces[random() % (sizeof pieces - 1)];
            switch (random() % 3) {
            case 0:
                bytes[at] = piece;
                break;
            case 1:
                bytes.insert(at, piece);
                break;
            default:
                bytes.remove(at, 1);
                break;
            }
            // Holds what the first accepting reader gave; the readers after it are measured
            // against that.
            std::optional<std::vector<std::string>> first;
            for (const int format : tagged_formats) {
                std::vector<std::string> read;
                try {
                    read = movements(format, bytes);
                } catch (const StatementError&) {
                    // A refusal is a valid answer to a damaged file, even if another reader
                    // accepts it. What may not happen is two readers accepting it with different
                    // movements.
                    continue;
                }
                // Format 17 gives the balances as its last line; they are dropped because the
                // other readers have nothing to compare them with.
                if (format == 17)
                    read.pop_back();
                if (!first)
                    first = read;
                EXPECT_EQ(read, *first) << name.toStdString() << " damaged at " << at << " in format " << format;
                ++compared;
            }
        }
    }
    // Without this the test would also pass when no seed was found or when all the readers refused
    // all the damaged files.
    EXPECT_GT(compared, 0);
}

TEST(TaggedStatements, AStatementThatLacksItsClosingBalanceIsRefusedAlsoBehindADashOfItsText) {
    // The dash follows the text of :86: and no closing balance has come yet, so it does not end
    // the statement.
    const QByteArray opening = file_of(
        {":20:STARTUMS", ":25:2700/0123456789", ":60F:C140131CZK1000,00", ":61:140215D200,00", ":86:Text", "-"});
    const QByteArray next =
        file_of({":20:STARTUMS", ":25:2700/0123456789", ":60F:C140131CZK800,00", ":62F:C140228CZK800,00", "-"});
    for (const int format : tagged_formats) {
        EXPECT_EQ(refusal(format, opening + "\r\n" + next),
                  "Soubor VYPIS.STA: řádek 1: Výpis nemá konečný zůstatek (:62F:), soubor je neúplný.")
            << format;
        // With a closing balance behind the dash the first statement is complete, 1000 - 200 =
        // 800, which shows that the dash alone was no reason for the refusal.
        EXPECT_EQ(refusal(format, opening + "\r\n:62F:C140228CZK800,00\r\n-\r\n" + next), "") << format;
    }
}

}
}
