/*
 * Opens small dialogs for texts, rates, files, documents and codes, one call at a time, and checks
 * what each returns. A handler registered under the dialog's name acts while the call is waiting,
 * so it has to be set beforehand. An empty result stands for a dialog left without a choice, and
 * the tests also look at the tables and messages a dialog leaves behind.
 */
#include "dictionary/dod.h"
#include "dictionary/idoklady.h"
#include "platform/base/files.h"
#include "support/forms/window_driver.h"
#include "ui/dialogs/import_dialogs.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/dialogs/vyber.h"
#include "ui/dialogs/vyberdok.h"
#include "ui/grid/kh_grid.h"

#include <filesystem>

namespace vorn {
namespace {

struct SmallDialogs : WindowTest {
    void add_document(const char* id, const char* kind, int number, int period) {
        using namespace IDOKLADY;
        Table& documents = kh.table(table);
        documents.append(
            documents.blank().set(ID, id).set(DRUH, kind).set(IDOKLADY::DOKLAD, number).set(OBDOBI, period));
    }

    static int rows_listed(FormDriver& dialog, const char* grid) {
        return dialog.control<KhGrid>(grid).cursor().size();
    }
};

TEST_F(SmallDialogs, OnlyTheConfirmingButtonGivesAnAnswer) {
    // The typed text is lost with this button, whereas Ctrl+Return below confirms it.
    windows.on_dialog("fmedit_tx", [](FormDriver& dialog) { dialog.type("peditx", "nový").click("konec"); });
    EXPECT_FALSE(fmedit_tx(kh, {}, "starý"));
    windows.on_dialog("fmedit_tx", [](FormDriver& dialog) { dialog.type("peditx", "nový").press("Ctrl+Return"); });
    EXPECT_EQ(fmedit_tx(kh, {}, "starý"), "nový");

    windows.on_dialog("fmvyber_imp", [](FormDriver& dialog) { dialog.press("Down").keys("\n\n"); });
    // The answer is a position counted from zero: one step down from "Mzdy" gives 1.
    EXPECT_EQ(fmvyber_imp(kh, {"Mzdy", "Sklad"}), 1);
    windows.on_dialog("fmvyber_obdobi", [](FormDriver& dialog) { dialog.press("Down").click("Vybrat"); });
    // Periods are a year and a month in one number, so the step back from 201401 has to cross into
    // 201312, not 201400.
    EXPECT_EQ(fmvyber_obdobi(kh, 201401), 201312);
}

TEST_F(SmallDialogs, TheRateShownIsTheAnswerHoweverTheDialogCloses) {
    windows.on_dialog("fmkurs", [](FormDriver& dialog) { dialog.keys("27,5").close(); });
    // Closing without a button still returns the typed 27.5 and not the 25 passed in.
    EXPECT_EQ(fmkurs(kh, kh.datum(), "EUR", 25), 27.5_d);
}

TEST_F(SmallDialogs, FilesOfAllMasksAreListedOnceByName) {
    for (const char* name : {"B.KMO", "a.okm", "C.TXT"})
        write_file(path(QString("DATA/") + name), "x");
    windows.on_dialog("fm_files", [](FormDriver& dialog) {
        // B.KMO fits two masks but is listed once, and C.TXT fits none.
        EXPECT_EQ(rows_listed(dialog, "PSOUBORY"), 2);
        dialog.press("Return");
    });
    // The first row is a.okm: the masks and the order both ignore case, otherwise the capital B
    // would come first.
    EXPECT_EQ(fm_files(kh, "DATA", {"*.KMO", "*.OKM", "B.*"}), "a.okm");
    EXPECT_FALSE(fm_files(kh, "DATA", {}));
    EXPECT_EQ(prompts.last_text(), "Není zadaná maska pro výběr souborů!");
}

TEST_F(SmallDialogs, ADocumentIsPickedByKindAndYear) {
    add_document("KLONI", "ID", 1, 201312);
    // The tables are closed before their files are copied. The copy is made while KLONI is the
    // sole document added, so LONI does not contain the documents of 2014 that follow.
    kh.session().close_all();
    std::filesystem::copy(path("DATA").toStdString(), path("LONI").toStdString());
    add_document("KSTAV", "ID", 0, 201400);
    add_document("KMZDY", "MZ", 2, 201401);
    add_document("KUNOR", "ID", 3, 201402);
    add_document("KZAVER", "ID", 99'999, 201413);
    change_firm(kh.dod().set(DOD::DOBDU, 201402).set(DOD::DCKNIHAS, ""));

    windows.on_dialog("vyberdok", [](FormDriver& dialog) {
        // Of the four documents of kind ID, KLONI belongs to 2013 and is left out. KSTAV in period
        // 201400 and KZAVER in 201413 count as part of the year, which makes three.
        EXPECT_EQ(rows_listed(dialog, "IDOKLADY"), 3);
        EXPECT_FALSE(dialog.is_enabled("Z minulého roku"));
        dialog.press("Return");
    });
    // Return takes the row the dialog opens on: KUNOR, whose period equals the 201402 set in
    // DOBDU, and not the first or last one.
    EXPECT_EQ(vyberdok(kh).value().id, "KUNOR");
    windows.on_dialog("vyberdok", [](FormDriver& dialog) { dialog.choose("Řada dokladů", "MZ").click("VYBER"); });
    EXPECT_EQ(vyberdok(kh).value().id, "KMZDY");

    // With a folder for the previous year set, the tick box can be used and the list comes from
    // there. KLONI exists in both folders, so from_previous_year is needed to tell which one was
    // meant.
    change_firm(kh.dod().set(DOD::DCKNIHAS, "LONI\\"));
    windows.on_dialog("vyberdok", [](FormDriver& dialog) { dialog.tick("Z minulého roku").click("VYBER"); });
    const ChosenDocument chosen = vyberdok(kh).value();
    EXPECT_EQ(chosen.id, "KLONI");
    EXPECT_TRUE(chosen.from_previous_year);
}
TEST_F(SmallDialogs, ThePickListFindsRecallsOrAddsACode) {
    create_table(path("DATA/KODY.DBF"),
                 Schema::make({fields::text("KOD", 2), fields::decimal("KURS"), fields::text("NAZEV", 20)}));
    const auto table = kh.session().open_file(path("DATA/KODY.DBF"));
    Table& codes = *table;
    codes.append(codes.blank().set_value(QString("KOD"), "AA").set_value(QString("NAZEV"), "Alfa"));
    const Row beta = codes.append(codes.blank().set_value(QString("KOD"), "BB"));
    // The deleted row keeps its code, which lets the dialog find BB and recall it without a
    // question. The count of 2 afterwards shows that no second BB was appended.
    codes.set_deleted(beta.number(), true);

    windows.on_dialog("fm_vyber", [](FormDriver& dialog) {
        EXPECT_EQ(rows_listed(dialog, "seznam"), 1);
        dialog.click("vlož/hledej").type("kod", "BB").press("Return").click("VYBER");
    });
    EXPECT_EQ(vyber(kh, codes), Value("BB"));
    EXPECT_EQ(codes.count(), 2);

    prompts.will_answer(Answer::Yes, "Vložit položku s označením CC");
    windows.on_dialog("fm_vyber", [](FormDriver& dialog) {
        dialog.click("vlož/hledej").type("kod", "CC").press("Return").click("VYBER");
    });
    EXPECT_EQ(vyber(kh, codes), Value("CC"));
    EXPECT_EQ(codes.count(), 3);

    // A code is added under the table's lock, as every code list adds one.
    const auto other = second_station();
    const auto theirs = other->kh.session().open_file(path("DATA/KODY.DBF"));
    // The lock must stay held until the count is checked below. Since DD cannot be added, the
    // dialog remains open and the handler has to leave it with Escape.
    Lock held = other->kh.rlock0(*theirs);
    ASSERT_TRUE(held);
    prompts.will_answer(Answer::Yes, "Vložit položku s označením DD");
    windows.on_dialog("fm_vyber", [](FormDriver& dialog) {
        dialog.click("vlož/hledej").type("kod", "DD").press("Return").press("Escape");
    });
    EXPECT_FALSE(vyber(kh, codes));
    EXPECT_TRUE(prompts.has_shown("Pravděpodobně s ním pracuje jiný uživatel"));
    EXPECT_EQ(codes.count(), 3);

    windows.on_dialog("fm_vyber", [](FormDriver& dialog) { dialog.press("Escape"); });
    EXPECT_FALSE(vyber(kh, codes));
}

}
}
