/*
 * Checks the export for consolidation by writing DBF files to a temporary folder and reading them
 * back with a separate Python program, so the result does not depend on the reader of the code
 * under test. The fixture's constructor prepares one set of postings for all tests. From it one
 * test expects a row for each line with its document, another expects sums, and the last covers
 * the stored settings and the refused targets.
 */
#include "admin/consolidation_export.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/str.h"
#include "support/python.h"
#include "support/temp_folder.h"
#include "support/test_installation.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

/// A unit with a line of each kind of document in its journal, and an opening balance in its general ledger.
struct ConsolidationExport : testing::Test, TestInstallation {
    ConsolidationExport() {
        append(POKLADNA::table,
               [](Row& row) { row.set(POKLADNA::ID, "P1").set(POKLADNA::OZNPO, "P1").set(POKLADNA::CVUPO, 7); });
        append(PLATBY::table,
               [](Row& row) { row.set(PLATBY::ID, "B1").set(PLATBY::BANPL, "KB").set(PLATBY::CVUPL, 12003); });
        append(FAKTURY::table,
               [](Row& row) { row.set(FAKTURY::ID, "D1").set(FAKTURY::DRUFA, "DF").set(FAKTURY::SBOFA, 5); });
        // The latest period is written first on purpose: the export has to move this line to the
        // end.
        line(201402, 21100, "PO", "P1", "", "", 100, 0, "tržba");
        line(201401, 22100, "BA", "B1", "", "", 0, 50, "poplatek");
        // The line has an own document Z1 and a counter document D1. The export is to show the
        // invoice, DF-5, and not the offset itself.
        line(201401, 32100, "ZA", "Z1", "FD", "D1", 30, 0, "zápočet");
        // No bank item has this identity. The line must still be exported, with its kind but an
        // empty document, or the amounts would no longer add up.
        line(201401, 51800, "BA", "gone", "", "", 5, 0, "smazaný");
        line(201401, 32100, "UC", "", "", "", 0, 30, "odpis");
        Table& ledger = kh.table(KNIHA::table);
        // The centre is not set here, which is why the opening balance comes out with centre 0
        // while the journal lines have 1.
        ledger.append(ledger.blank()
                          .set(KNIHA::OBDOBI, 201400)
                          .set(KNIHA::DDRUH, "XX")
                          .set(KNIHA::UCET, 21100)
                          .set(KNIHA::MD, 1000)
                          .set(KNIHA::POZN, "počátek"));
        kh.session().close_all();
    }

    // The callback fills a blank row before it is appended, so fields that a test does not name
    // keep their blank values.
    void append(const TableDeclaration& declared, const std::function<void(Row&)>& fill) {
        Table& table = kh.table(declared);
        Row row = table.blank();
        fill(row);
        table.append(row);
    }
    void line(int period, int account, const char* kind, const char* id, const char* counter, const char* counter_id,
              int debit, int credit, const char* note) {
        append(HLAKNIF::table, [&](Row& row) {
            row.set(HLAKNIF::OBDOBI, period).set(HLAKNIF::UCET, account).set(HLAKNIF::DTYP, kind);
            row.set(HLAKNIF::DID, id).set(HLAKNIF::STYP, counter).set(HLAKNIF::SID, counter_id);
            row.set(HLAKNIF::MD, debit).set(HLAKNIF::DAL, credit).set(HLAKNIF::POZN, note).set(HLAKNIF::STR, 1);
        });
    }

    // Gives one text for each record, with the fields separated by a bar. The wait has no time
    // limit, and a failure of the program is reported here and not only as a wrong list.
    static QStringList read(const QString& path) {
        QProcess process;
        start_python(process, "dbf_peer.py", {"read", path});
        EXPECT_TRUE(process.waitForFinished(-1) && process.exitCode() == 0);
        return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // Lies outside the installation, because a target in the data folder is refused.
    TempFolder target;
};

TEST_F(ConsolidationExport, WritesEachLineWithItsDocumentInPeriodOrderAndTheCodeListsBeside) {
    ConsolidationSettings settings;
    settings.exs_soubor = target.path("ORVELIN.DBF");
    ASSERT_TRUE(export_consolidation(kh, settings));
    // Periods ascend, and within 201401 the lines keep the order in which the journal got them.
    // The bank number 12003 is shown as 12/003.
    EXPECT_THAT(read(target.path("ORVELIN.DBF")),
                ElementsAre("201400|Poč.stav|XX-0|21100|0|1000.0|0.0|počátek",
                            "201401|Banka|KB- 12/003|22100|1|0.0|50.0|poplatek",
                            "201401|Dod.faktura|DF-5|32100|1|30.0|0.0|zápočet", "201401|Banka||51800|1|5.0|0.0|smazaný",
                            "201401|||32100|1|0.0|30.0|odpis", "201402|Pokladna|P1-7|21100|1|100.0|0.0|tržba"));
    EXPECT_FALSE(read(target.path("SU.DBF")).isEmpty());
    EXPECT_FALSE(read(target.path("AU.DBF")).isEmpty());
    EXPECT_EQ(read(target.path("STR.DBF")).size(), kh.table(STR::table).count());
}

TEST_F(ConsolidationExport, SumsEachPeriodAccountAndCentre) {
    // A second line for the same period, account and centre: the debits 30 and 10 become 40, while
    // the credit of 30 stays in its own column and is not set off against them.
    line(201401, 32100, "UC", "", "", "", 10, 0, "další");
    ConsolidationSettings settings{.exs_soubor = target.path("SUMY.DBF"),
                                   .exs_zpusob = ConsolidationSettings::Form::Sums};
    ASSERT_TRUE(export_consolidation(kh, settings));
    EXPECT_THAT(read(target.path("SUMY.DBF")),
                ElementsAre("201400|21100|0|1000.0|0.0", "201401|22100|1|0.0|50.0", "201401|32100|1|40.0|30.0",
                            "201401|51800|1|5.0|0.0", "201402|21100|1|100.0|0.0"));
}

TEST_F(ConsolidationExport, KeepsItsSettingsAndRefusesATargetInTheDataFolder) {
    // Nothing has been saved yet, so loading has to give the defaults: no target file and the form
    // with single lines.
    EXPECT_EQ(ConsolidationSettings::load(kh).exs_soubor, "");
    EXPECT_EQ(ConsolidationSettings::load(kh).exs_zpusob, ConsolidationSettings::Form::Lines);
    ConsolidationSettings{.exs_soubor = "C:/export/o.dbf", .exs_zpusob = ConsolidationSettings::Form::Sums}.save(kh);
    EXPECT_EQ(ConsolidationSettings::load(kh).exs_soubor, "C:/export/o.dbf");
    EXPECT_EQ(ConsolidationSettings::load(kh).exs_zpusob, ConsolidationSettings::Form::Sums);

    // The folder is given in small letters although it is DATA, so the comparison may not depend
    // on case; otherwise an export could overwrite a table of the firm.
    EXPECT_FALSE(is_allowed_target(kh, path("data/x.dbf")));
    EXPECT_TRUE(is_allowed_target(kh, target.path("x.dbf")));
    // The empty path stands for a target that was never chosen. It is refused with the same
    // message as a file in the data folder.
    for (const QString& refused : {QString(), path("DATA/HLAKNIF.DBF")}) {
        EXPECT_FALSE(export_consolidation(kh, {.exs_soubor = refused}));
        EXPECT_EQ(prompts.last_text(), "Nelze kopírovat do tohoto umístění.");
    }
}

}
}
