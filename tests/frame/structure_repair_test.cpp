/*
 * Runs the repair of table structures on tables laid down in an older shape and checks the data,
 * the stored structure version and the boxes shown. Most tests write such a table, queue the
 * answers to the repair's questions through repair(), and then read the table back through its
 * current declaration. One test kills a rebuild in a child process to show that the old table
 * survives, and others decline steps or hold a table open to show when the version must not rise.
 */
#include "frame/structure_repair.h"

#include "dictionary/dod.h"
#include "dictionary/meny.h"
#include "dictionary/prg_nast.h"
#include "dictionary/soubory.h"
#include "platform/base/files.h"
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <csignal>
#include <sys/resource.h>

namespace vorn {
namespace {

using testing::ElementsAre;

struct StructureRepair : testing::Test, TestInstallation {
    // Answers must be queued before opravas runs, as it asks while it works: first about the
    // backup, then the structures, then the reindex.
    void repair(Answer structures = Answer::Yes, Answer reindex = Answer::Yes, RepairScope scope = RepairScope::Firm) {
        prompts.will_answer(Answer::Yes, "zálohu").will_answer(structures, "struktury").will_answer(reindex, "reindex");
        opravas(kh, scope);
    }

    /// The fields in another order, one of them gone, one unknown and one wider than declared.
    void write_older_currencies(int further_rows = 0) {
        MemoryRows rows(Schema::make(
            {{"KURS", FieldType::Number, 14, 3}, {"STARE", FieldType::Memo, 4}, {"mena", FieldType::Text, 3}}));
        const auto add = [&](const char* code, Decimal rate) {
            rows.append(rows.blank().set(MENY::MENA, code).set(MENY::KURS, rate));
        };
        add("USD", 19.894_d);
        add("DEM", 18);
        // 13 digits fit the older width of 14 but not the declared one, so a structure repair
        // leaves this rate empty, read as 0, and reports one lost value.
        add("ZWD", 1'000'000'000'000);
        add("EUR", 27.425_d);
        for (int row = 0; row < further_rows; ++row)
            add("XXX", row);
        create_table(path("DATA/MENY.DBF"), rows);
    }

    QStringList currencies() {
        QStringList lines;
        for (const Row& row : kh.table(MENY::table).rows())
            lines << row[MENY::MENA] + " " + row[MENY::KURS].normalized().to_string();
        return lines;
    }

    std::map<QString, QByteArray> firm_files() {
        // Closed first, so that the files are compared as they lie on disk, with no table of this
        // station open.
        station.database().close_all();
        std::map<QString, QByteArray> files;
        for (const QString& file : kh.paths().files("DATA"))
            files[file] = read_file(file);
        return files;
    }
};

TEST_F(StructureRepair, KeepsValuesAndOrderAndASecondRunChangesNoByte) {
    write_older_currencies();
    // Record 2 is DEM. The rebuild drops deleted records, which leaves 3 of the 4.
    kh.table(MENY::table).set_deleted(2, true);
    remove_file(path("DATA/KH_LOCK.DBF"));
    change_firm(kh.dod().set(DOD::VER_STRU, 33));

    repair();

    EXPECT_EQ(prompts.last_text(), "Oprava struktur byla provedena");
    EXPECT_EQ(kh.table(MENY::table).schema()->columns(), Schema::make(MENY::columns)->columns());
    EXPECT_THAT(currencies(), ElementsAre("USD 19.894", "ZWD 0", "EUR 27.425"));
    EXPECT_FALSE(QFileInfo::exists(path("DATA/MENY.FPT"))) << "the only memo field went, and its file with it";
    EXPECT_TRUE(prompts.has_shown("MENY se do pole KURS nevešlo hodnot: 1. Zůstaly prázdné."));
    EXPECT_EQ(kh.table(MENY::table).record_count(), 3);
    EXPECT_EQ(kh.dod()[DOD::VER_STRU], 34);
    EXPECT_TRUE(kh.paths().file_exists("DATA/KH_LOCK.DBF"));

    const auto before = firm_files();
    repair();
    EXPECT_TRUE(firm_files() == before);
}

TEST_F(StructureRepair, ARebuildKilledHalfWayLosesNothing) {
    // Enough rows to pass the size limit below: the older records take 22 bytes each with the
    // deletion mark, so 2004 of them need about 44,000 bytes.
    write_older_currencies(2000);
    const QStringList before = currencies();
    station.database().close_all();

    const auto repair_until_killed = [&] {
        // A write past 20,000 bytes raises SIGXFSZ, which ends the process in the middle of the
        // rebuild. EXPECT_EXIT runs this in a child process, so the limits do not bind the test
        // itself.
        const rlimit small_files{20'000, 20'000};
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        setrlimit(RLIMIT_FSIZE, &small_files);
        oprstru(kh, MENY::table, "DATA/MENY");
    };
    EXPECT_EXIT(repair_until_killed(), testing::KilledBySignal(SIGXFSZ), "");

    EXPECT_EQ(currencies(), before);
    repair();
    // Only the number of rows is compared, since this complete repair empties the ZWD rate.
    EXPECT_EQ(currencies().size(), before.size());
    EXPECT_TRUE(kh.table(MENY::table).has_field(MENY::ZEME));
}

TEST_F(StructureRepair, TheVersionAndTheSuccessBoxNeedARepairOfEveryTable) {
    change_firm(kh.dod().set(DOD::VER_STRU, 33));
    prompts.take_texts();

    repair(Answer::No, Answer::No);
    // The three questions alone: with both steps declined no success box follows.
    EXPECT_EQ(prompts.take_texts().size(), 3);

    repair(Answer::No, Answer::Yes);
    EXPECT_EQ(kh.dod()[DOD::VER_STRU], 33);

    write_older_currencies();
    const auto other = second_station();
    // Reading the table keeps it open in the second station, so the repair cannot process it. The
    // station must live until the repair has run.
    other->kh.table(MENY::table);
    repair();
    EXPECT_EQ(prompts.last_text(), "Tyto tabulky se nepodařilo zpracovat:\nMENY");
    EXPECT_EQ(kh.dod()[DOD::VER_STRU], 33);
}

TEST_F(StructureRepair, AReindexSkipsATagWhoseFieldTheTableLacks) {
    write_older_currencies();
    repair(Answer::No, Answer::Yes);
    EXPECT_THAT(prompts.notices, ElementsAre("Soubor MENY - neexistující složka indexu ZEME"));
    EXPECT_EQ(prompts.last_text(), "Oprava struktur byla provedena");
    // With the structures declined the values stay as they were, even the rate too wide for the
    // declared field.
    EXPECT_THAT(currencies(), ElementsAre("USD 19.894", "DEM 18", "ZWD 1000000000000", "EUR 27.425"));
}

TEST_F(StructureRepair, TheOldCashNoteSwitchBecomesTwo) {
    MemoryRows old(Schema::make({DOD::DNA1, {"DPOZNPO", FieldType::Logical, 1}}));
    // The old switch is no longer declared in DOD, so it is set by its name. True must arrive in
    // both of its successors.
    old.append(old.blank().set(DOD::DNA1, "Stará").set_value(QString("DPOZNPO"), true));
    create_table(path("DATA/DOD.DBF"), old);

    repair();

    const Row dod = kh.dod();
    EXPECT_EQ(dod[DOD::DNA1], "Stará");
    EXPECT_TRUE(dod[DOD::DPOZNPOP] && dod[DOD::DPOZNPOV]);
    EXPECT_FALSE(dod.has_field(QString("DPOZNPO")));
}

TEST_F(StructureRepair, SeedsMissingProgramSettingsAndNeedsATemplateFirm) {
    remove_file(path("DATA_NAST/PRG_NAST.DBF"));
    repair(Answer::Yes, Answer::Yes, RepairScope::Settings);
    const Row settings = kh.only_row(PRG_NAST::table);
    EXPECT_TRUE(settings[PRG_NAST::K_VERZI] && settings[PRG_NAST::EML_CHYBY]);
    EXPECT_EQ(settings[PRG_NAST::AKTUAL], 2);
    EXPECT_EQ(settings[PRG_NAST::STRU_NAST], verze_nastaveni);

    // Without this table the template firm counts as not set, and the repair ends with a message
    // after a single answer.
    remove_file(path("DATA_DEF/DOD.DBF"));
    prompts.will_answer(Answer::Yes);
    opravas(kh, RepairScope::TemplateFirm);
    EXPECT_EQ(prompts.last_text(), "Není nastavena cesta k vzorové firmě.");
}

}
}
