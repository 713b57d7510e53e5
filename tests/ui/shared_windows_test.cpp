/*
 * Drives a list window and a report dialog, both built on shared base classes, through their
 * controls as a user would. The fixture fills POKLADNA with three documents, and UnpostedBrowser
 * and Report supply the least a real window has to. Changes are written to the table behind an
 * open browser and reach its list through kh.row_changed, while filters and report conditions are
 * read back both as text and as the rows they let through.
 */
#include "dictionary/pokladna.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "ui/lists.h"
#include "ui/lists/browser.h"
#include "ui/lists/report_dialog.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct UnpostedBrowser : Browser {
    explicit UnpostedBrowser(Station& station) : Browser(station) {
        // A row with ZRUPO set is never listed, whichever filter is chosen on top of this.
        take(POKLADNA::table, "TEST", {.admits = [](const Row& row) { return !row[ZRUPO]; }});
        // Two sources of filters: a fixed one offered by name, and the fields from which a user
        // may build one.
        filtr.naplnp("Velké", [](const Row& row) { return row[CASPOP] > 150; });
        filtr.napln({{"Příjem", CASPOP, "999999.99"}, {"Popis", NAZPO}});
        add({table({column("Popis", NAZPO), column("Příjem", CASPOP)}), button_bar({})});
    }
    using Browser::selection;
};

struct Report : ReportDialog {
    explicit Report(Station& station) : ReportDialog(station) {
        add({conditions({cnt_obdobi("Období:", 201401, 201412).tests(OBDPO).named("obdobi"),
                         cnt_interval("Částka:", 0, 100, "9999.99").tests(CASPOP).named("castka")}),
             print_bar()});
    }
    // Stands in for printing. It notes the file name joined with the conditions in words, and
    // counts the documents that pass the same conditions as a test on rows, so both forms of the
    // selection can be compared.
    bool tiskni(const QString& soubor) override {
        asked << soubor + selection().podmp;
        rows = kh.table(POKLADNA::table).count(selection().podm);
        return true;
    }
    QStringList asked;
    int rows = 0;
};

struct SharedWindowsTest : WindowTest {
    SharedWindowsTest() {
        add("P1", "Alfa", 100);
        add("P2", "Beta", 200);
        add("P3", "Gama", 300);
    }
    void add(const char* id, const char* name, int amount) {
        documents.append(documents.blank().set(ID, id).set(NAZPO, name).set(CASPOP, amount).set(OBDPO, 201401));
    }
    Table& documents = kh.table(POKLADNA::table);
};

TEST_F(SharedWindowsTest, ABrowserTakesAfreshOnlyTheRowsItIsToldOf) {
    FormDriver form = windows.open(std::make_unique<UnpostedBrowser>(station));
    GridDriver table(form);
    form.choose("cmb_filtr", "Velké");
    documents.update(documents.read(1).set(CASPOP, 500));
    documents.update(documents.read(2).set(ZRUPO, true));
    add("P4", "Delta", 400);
    add("P5", "Unannounced", 400);
    // P2 now has ZRUPO set and drops out, P4 comes in, and B9 matches no document and changes
    // nothing. P1 with its new 500 and P5 would pass the filter too, but they stay out because
    // they are not named.
    for (const char* id : {"P2", "P4", "B9"})
        kh.row_changed(id);
    EXPECT_THAT(table.texts("NAZPO"), ElementsAre("Gama", "Delta"));
    // Alfa enters above the current row, which must stay on Gama rather than on its old position.
    kh.row_changed("P1");
    EXPECT_EQ(table.text(table.current_row(), "NAZPO"), "Gama");
    EXPECT_EQ(table.text(0, "CASPOP"), "500,00");
}

TEST_F(SharedWindowsTest, AUserMakesAsksAndDeletesAFilter) {
    FormDriver form = windows.open(std::make_unique<UnpostedBrowser>(station));
    const GridDriver table(form);
    EXPECT_FALSE(form.is_enabled("cmb_oprava"));
    // The handler is set before the choice that opens the editor, because the dialog runs inside
    // that call.
    windows.on_dialog("kh_fmfiltr", [](FormDriver& editor) {
        EXPECT_FALSE(editor.is_visible("spojka2"));
        editor.type("tx_nazev", "Můj").choose("pole1", "Příjem").choose("relace1", "je mezi");
        editor.type("hodnota1_1", "250").type("hodnota2_1", "300,5");
        editor.choose("spojka2", "nebo").choose("pole2", "Popis").choose("relace2", "obsahuje");
        // The tick makes the second value a question for later runs; the first use below still
        // takes "alf" as typed. Gama passes with 300 between 250 and 300.5, Alfa by its name.
        editor.type("hodnota1_2", "alf").tick("chk_dotaz2").click("OK");
    });
    form.choose("cmb_filtr", "Zadat nový filtr");
    EXPECT_EQ(form.text("cmb_filtr"), "Můj");
    EXPECT_THAT(table.texts("NAZPO"), ElementsAre("Alfa", "Gama"));

    windows.on_dialog("kh_filtr_dotaz", [](FormDriver& question) { question.type("tx_hodnota1", "bet").click("ok"); });
    form.click("cmb_refresh");
    EXPECT_THAT(table.texts("NAZPO"), ElementsAre("Beta", "Gama"));
    EXPECT_EQ(form.form<UnpostedBrowser>().selection().podmp, "250.00<=Příjem<=300.50 nebo Popis obsahuje bet");

    // The question offers the last answer, "bet", but going back from it returns to the stored
    // "alf", so Alfa is listed again in place of Beta.
    windows.on_dialog("kh_filtr_dotaz", [](FormDriver& question) {
        EXPECT_EQ(question.text("tx_hodnota1"), "bet");
        question.click("zpět");
    });
    form.click("cmb_refresh");
    EXPECT_THAT(table.texts("NAZPO"), ElementsAre("Alfa", "Gama"));

    prompts.will_answer(Answer::Yes, "Odstranit filtr Můj ?");
    windows.on_dialog("kh_fmfiltr", [](FormDriver& editor) { editor.click("Smazat"); });
    form.click("cmb_oprava");
    // With its filter deleted the browser falls back to the unfiltered list of all three
    // documents.
    EXPECT_EQ(form.text("cmb_filtr"), "VŠE");
    EXPECT_EQ(table.row_count(), 3);
}

TEST_F(SharedWindowsTest, AReportDialogJoinsItsTickedConditions) {
    FormDriver form = windows.open(std::make_unique<Report>(station));
    const Report& report = form.form<Report>();
    EXPECT_FALSE(form.is_enabled("castka_od"));
    // The first print has nothing ticked and so no condition. Then the lower end is set to 200,
    // above the initial upper end of 100; the text "=200,00" shows that the upper end moved along,
    // and Beta alone passes.
    form.click("tisk").tick("obdobi").tick("castka").fill("castka_od", "200").click("tisk");
    EXPECT_THAT(report.asked, ElementsAre("", "Období: 2014/01-2014/12 & Částka=200,00"));
    EXPECT_EQ(report.rows, 1);

    // The picked name has no extension, and the export adds .XLS.
    prompts.will_pick(path("nova"));
    form.click("export");
    EXPECT_EQ(prompts.last_text(), "Uloženo do souboru " + path("nova.XLS"));
}

}
}
