/*
 * Checks the ledger exports: the sheet of turnovers by month, the journal sheets by kind of
 * document, and the writing of the journal files. The fixture puts rows straight into the tables
 * and starts from LedgerExport::proposed, so a test sets just the options it is about. Sheets are
 * compared as lines of text without zeros, so a field absent from an expected line stands for an
 * empty or zero cell.
 */
#include "statements/ledger_exports.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/pokladna.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vorn {
namespace {

using Values = std::initializer_list<std::pair<AnyField, Value>>;

struct LedgerExportsTest : testing::Test, TestInstallation {
    Row add(const TableDeclaration& declaration, Values values) {
        Table& table = kh.table(declaration);
        Row row = table.blank();
        for (const auto& [field, value] : values)
            row.set_value(field, value);
        // The row handed back by append is passed on, because post goes on to change it and update
        // it in the table.
        return table.append(row);
    }
    // The sign chooses the side: 50 is stored as MD 50 and -30 as DAL 30. The further values are
    // set last, so they win over those set before.
    void post(int period, int account, const Decimal& amount, Values more = {}) {
        Row line = add(HLAKNIF::table, {{HLAKNIF::OBDOBI, period}, {HLAKNIF::UCET, account}});
        line.set(amount.sign() > 0 ? HLAKNIF::MD : HLAKNIF::DAL, amount.abs());
        for (const auto& [field, value] : more)
            line.set_value(field, value);
        kh.table(HLAKNIF::table).update(line);
    }
    /// The sheet as "field=value" texts, row by row, the zeros left out.
    static QStringList cells(const MemoryRows& rows) {
        QStringList found;
        for (const Row& row : rows.rows()) {
            QStringList line;
            // The pattern drops an empty text, 0 and 0,00, but keeps 0,50 and 100,00, where
            // another digit remains.
            for (int i = 0; i < int(row.schema()->columns().size()); ++i)
                if (const QString text = row.value(i).to_text();
                    !QRegularExpression("^0?[,.]?0*$").match(text).hasMatch())
                    line << row.schema()->columns()[i].name + "=" + text;
            found << line.join(' ');
        }
        return found;
    }

    LedgerExport chosen = LedgerExport::proposed(kh);
};

TEST_F(LedgerExportsTest, ColumnsAreNamedByMonthInTheLanguageOfTheUser) {
    struct Case {
        int period, language;
        const char* name;
    };
    // Period 00 holds the opening balance and 13 is no calendar month, yet both need a column
    // name: POC and XXX.
    for (const Case& test : {Case{201400, 0, "POC_2014"},
                             {201402, 0, "UNO_2014"},
                             {201403, 1, "MAZ_2014"},
                             {201403, 2, "MAR_2014"},
                             {201412, 1, "DEZ_2014"},
                             {201413, 0, "XXX_2014"}})
        EXPECT_EQ(nazev_obdobi(test.period, test.language), test.name);
}

TEST_F(LedgerExportsTest, TurnoversHaveAColumnForEachMonthUpToTheLastPosted) {
    add(KNIHA::table, {{KNIHA::OBDOBI, 201400}, {KNIHA::UCET, 21100}, {KNIHA::MD, 100}, {KNIHA::ZUST, true}});
    post(201401, 21100, 50);
    post(201403, 21100, -30);
    post(201403, 60200, -20);
    // This document of period 13 credits 120, exactly the balance of 100 + 50 - 30, and would
    // bring the account to zero. It must neither add a column nor change a figure.
    add(KNIHA::table, {{KNIHA::OBDOBI, 201413}, {KNIHA::UCET, 21100}, {KNIHA::DAL, 120}, {KNIHA::DOKLAD, 99999}});

    MemoryRows sheet = chosen.turnovers(kh);
    QStringList names;
    for (int i = 0; i < int(sheet.schema()->columns().size()); ++i)
        names << sheet.schema()->columns()[i].name;
    EXPECT_EQ(names, QStringList({"UCET", "NAZEV", "POC_2014", "LED_2014", "UNO_2014", "BRE_2014"}));
    EXPECT_EQ(cells(sheet), QStringList({"UCET=21100 NAZEV=Pokladna POC_2014=100,00 LED_2014=50,00 BRE_2014=-30,00",
                                         "UCET=60200 NAZEV=Tržby z prodeje služeb BRE_2014=-20,00"}));

    chosen.tvar = LedgerExport::Shape::Synthetic;
    chosen.kumulovat = true;
    // Limits the sheet to costs and revenues, so 211 disappears and 602 remains.
    chosen.nakl_vyn = true;
    EXPECT_EQ(cells(chosen.turnovers(kh)), QStringList({"UCET=602 NAZEV=Tržby z prodeje služeb BRE_2014=-20,00"}));
    chosen.nakl_vyn = false;
    // Accumulated, the opening 100 grows to 150 in January, stays at 150 in February, which has no
    // posting, and falls to 120 after the credit of 30.
    EXPECT_EQ(cells(chosen.turnovers(kh)).at(0),
              "UCET=211 NAZEV=Pokladna POC_2014=100,00 LED_2014=150,00 UNO_2014=150,00 BRE_2014=120,00");
}

TEST_F(LedgerExportsTest, AnOffsetOfAReceivedInvoiceStandsInItsBook) {
    add(FAKTURY::table, {{FAKTURY::ID, "D0000000001"},
                         {FAKTURY::DRUFA, "DF"},
                         {FAKTURY::SBOFA, 12},
                         {FAKTURY::DUZPFA, Date(2014, 2, 3)}});
    add(POKLADNA::table, {{POKLADNA::ID, "P0000000001"},
                          {POKLADNA::OZNPO, "P1"},
                          {POKLADNA::CVUPO, 7},
                          {POKLADNA::CASPOP, 10},
                          {POKLADNA::NAZPO, "Novák"},
                          {POKLADNA::NAZ2PO, "Tržba"}});
    // The line itself is of type ZA, but SID points to the invoice. The journal therefore shows
    // the invoice's type FD, book DF, number 12 and date, and lists the line among the received
    // invoices.
    post(201402, 32100, 40, {{HLAKNIF::DTYP, "ZA"}, {HLAKNIF::STYP, "FD"}, {HLAKNIF::SID, "D0000000001"}});
    post(201402, 21100, 10, {{HLAKNIF::DTYP, "PO"}, {HLAKNIF::DID, "P0000000001"}});
    // A note on the line itself wins over the one from the cash document; the line above has none
    // and shows Novák from NAZPO.
    post(201402, 60200, -10, {{HLAKNIF::DTYP, "PO"}, {HLAKNIF::DID, "P0000000001"}, {HLAKNIF::POZN, "vlastní"}});
    chosen.obdobi1 = 201400;
    chosen.obdobi2 = 201412;
    chosen.datum_dokladu = true;

    EXPECT_EQ(cells(chosen.journal(kh, 'D')),
              QStringList({"PORADI=1 OBDOBI=201402 DATUM=03.02.2014 TYP=FD DRUH=DF INTCIS=12 DOKLAD=FD-DF-12 "
                           "UCET=32100 NAZ_UCT=Dodavatelé MD=40,00"}));
    const QStringList cash = cells(chosen.journal(kh, 'P'));
    EXPECT_THAT(cash.at(0).toStdString(), testing::HasSubstr("TYP=PP DRUH=P1 INTCIS=7"));
    EXPECT_THAT(cash.at(0).toStdString(), testing::HasSubstr("POZN=Novák"));
    EXPECT_THAT(cash.at(1).toStdString(), testing::HasSubstr("POZN=vlastní"));

    // With this switch on, a line without its own note takes NAZ2PO instead of NAZPO, so Novák
    // becomes Tržba.
    change_firm(kh.dod().set(DOD::DPOZNPOP, true));
    EXPECT_THAT(cells(chosen.journal(kh, 'P')).at(0).toStdString(), testing::HasSubstr("POZN=Tržba"));
}

TEST_F(LedgerExportsTest, TheJournalsAreReportedOnlyWhenAllFiveWereWritten) {
    post(201402, 21100, 10, {{HLAKNIF::DTYP, "PO"}});
    chosen.tvar = LedgerExport::Shape::Journals;
    chosen.obdobi2 = 201402;

    // An empty pick stands for a cancelled folder dialog, which counts as an export not carried
    // out.
    prompts.will_pick(std::nullopt);
    EXPECT_FALSE(chosen.export_to_files(kh));
    EXPECT_EQ(prompts.take_texts(), QStringList{"Export nebyl proveden."});

    // The folder has to exist beforehand; CHYBI below is never created, and the export into it
    // fails.
    QDir().mkpath(path("VEN"));
    prompts.will_pick(path("VEN"));
    EXPECT_TRUE(chosen.export_to_files(kh));
    EXPECT_EQ(prompts.take_texts(), QStringList{"Bylo vytvořeno 5 souborů ve složce\n" + path("VEN") + "."});
    // A single posting is enough for five files: a journal without lines is written too.
    for (const char* file : {"PO_201402.xls", "BA_201402.xls", "DF_201402.xls", "OF_201402.xls", "OST_201402.xls"})
        EXPECT_TRUE(QFileInfo::exists(path("VEN/") + file)) << file;

    prompts.will_pick(path("CHYBI"));
    EXPECT_FALSE(chosen.export_to_files(kh));
    EXPECT_EQ(prompts.take_texts().last(), "Export nebyl proveden.");
}

}
}
