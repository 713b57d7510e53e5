/*
 * Takes the consolidation export window from the choice of a target file to the tables written
 * there. The fixture opens the window before the test body runs and keeps the target in a
 * temporary folder. A refused pick leaves the earlier one standing, and the export uses the
 * window's values without storing them.
 */
#include "admin/consolidation_export.h"
#include "support/forms/window_driver.h"
#include "support/temp_folder.h"

namespace vorn {
namespace {

struct OrvelinTest : WindowTest {
    FormDriver form = windows.open("FMORVELIN");
    TempFolder target;
};

TEST_F(OrvelinTest, ATargetInTheDataFolderIsRefusedAndAnUnsavedWayStillExports) {
    EXPECT_EQ(form.text("exs_soubor"), "");
    prompts.will_pick(target.path("ORVELIN.DBF"));
    form.double_click("exs_soubor");
    prompts.will_pick(path("DATA/X.DBF"));
    form.double_click("exs_soubor");
    EXPECT_EQ(prompts.last_text(), "Nelze kopírovat do tohoto umístění.");
    EXPECT_EQ(form.text("exs_soubor"), target.path("ORVELIN.DBF"));

    form.choose("exs_zpusob", "Jen součty za období / účet / středisko");
    prompts.will_answer(Answer::Yes, "Provést export účetních dat ?");
    form.click(" provést export");
    EXPECT_EQ(prompts.last_text(), "Export byl proveden.");
    EXPECT_TRUE(QFile::exists(target.path("ORVELIN.DBF")));
    EXPECT_TRUE(QFile::exists(target.path("STR.DBF")));
    EXPECT_EQ(ConsolidationSettings::load(kh).exs_soubor, "") << "nothing was saved";
}

}
}
