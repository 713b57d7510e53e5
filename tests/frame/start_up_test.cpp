/*
 * Runs the steps of a program start against a test installation and looks at what they return,
 * store and ask. The settings row is rewritten before each call of apply_program_settings, which
 * reads it afresh and may write the version back. Folder settings make a round trip through a save
 * and a load, and a fault is reported inside an abandoned transaction to show that its log entries
 * survive.
 */
#include "frame/start_up.h"

#include "dictionary/firmy.h"
#include "dictionary/prg_nast.h"
#include "frame/error_log.h"
#include "frame/installation_settings.h"
#include "platform/base/error.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using namespace PRG_NAST;

struct StartUp : testing::Test, TestInstallation {
    Row settings() { return kh.only_row(table); }
};

TEST_F(StartUp, AsksBeforeAnOlderVersionRunsAndRecordsANewerOne) {
    // The parts of a version compare as numbers: 9.100.0 is newer than the running 9.14.3 because
    // 100 > 14, although as text it would sort before it. Likewise 9.2.19 below counts as older.
    kh.save_only_row(table, settings().set(VERZE, "9.100.0"));
    prompts.will_answer(Answer::No, "STARŠÍ VERZI");
    EXPECT_FALSE(apply_program_settings(kh).may_start);

    kh.save_only_row(table, settings().set(K_VERZI, false));
    EXPECT_TRUE(apply_program_settings(kh).may_start);
    EXPECT_EQ(settings()[VERZE], "9.100.0");

    kh.save_only_row(table, settings().set(VERZE, "9.2.19").set(STRU_NAST, 0));
    EXPECT_TRUE(apply_program_settings(kh).settings_repair_due);
    EXPECT_EQ(settings()[VERZE], "9.14.3 (v)");
}

TEST_F(StartUp, TheUpdateCheckFallsDueByItsInterval) {
    // Interval 0 is not due even after 99 days; 1, 2 and 3 fall due from 1, 7 and 30 days. A last
    // check 5 days in the future is not due.
    const std::tuple<int, int, bool> cases[] = {{0, 99, false}, {1, 0, false},  {1, 1, true},  {2, 6, false},
                                                {2, 7, true},   {3, 29, false}, {3, 30, true}, {1, -5, false}};
    for (const auto& [interval, days_ago, due] : cases) {
        kh.save_only_row(table, settings().set(AKTUAL, interval).set(POSL_AKT, kh.today() - days_ago));
        EXPECT_EQ(apply_program_settings(kh).update_check_due, due) << interval << " " << days_ago;
    }
}

TEST_F(StartUp, SavedFoldersComeBackAndNameTheListOfFirms) {
    station.folders.ccfnas = "JINDE\\";
    station.folders.ccfcfi = 2;
    save_folders(station);
    // Emptied so that the path below can come only from what was saved.
    station.folders = {};
    load_folders(station);
    EXPECT_EQ(station.path_of(FIRMY::table), "JINDE\\FIRMY2");
}

TEST_F(StartUp, AFaultReachesBothLogsDespiteARollbackAndTheUserMayEndTheProgram) {
    struct Ending : ErrorDialog {
        bool ask_to_continue(const ErrorEntry&) override { return false; }
        void end_program() override { has_ended = true; }
        bool has_ended = false;
    };
    const auto dialog = std::make_shared<Ending>();
    station.plug<ErrorDialog>(dialog);
    create_table(path("REP/CHYBY.DBF"), Schema::make({{"CISLO", FieldType::Number, 5}, {"TEXT", FieldType::Text, 6}}));

    int line = 0;
    {
        const Transaction abandoned(kh.session());
        // The log must name the line of the call to report_fault, so that call has to stay
        // directly below this line, with nothing put between them.
        line = __LINE__ + 1;
        kh.report_fault(FileError("X", "chybí"), "FMPOKL");
    }

    EXPECT_TRUE(dialog->has_ended);
    EXPECT_TRUE(error_log().endsWith("Chyba:    1 - Soubor X: chybí PROGRAM: FMPOKL.StartUp_"
                                     "AFaultReachesBothLogsDespiteARollbackAndTheUserMayEndTheProgram_Test::TestBody"
                                     ", řádek: " +
                                     QString::number(line) + ", ALIAS: \r\n15.01.2014-10:00:00 PROGRAM UKONČEN"))
        << error_log().toStdString();
    // TEXT is 6 characters wide, so only the first word of the message fits.
    EXPECT_EQ(kh.session().open_file("REP/CHYBY")->read(1).value(QString("TEXT")), "Soubor");
}

}
}
