/*
 * Exercises the code list windows for centres, jobs and currencies: adding, deleting and restoring
 * codes, editing rows in place, printing, and conflicts with a second station. Edits belong to the
 * current row and are stored when the user saves, moves on or closes, so the tests check the table
 * after each of these ways out. Questions and dialogs are prepared before the action that raises
 * them. Centres come from the fixture, while jobs and currencies are added by the tests that use
 * them.
 */
#include "dictionary/afm.h"
#include "dictionary/meny.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "platform/xbase/errors.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct CodeListsTest : WindowTest {
    // Centre 20 is appended before centre 10, so record order differs from number order. Record 2
    // is therefore centre 10, which the tests read and lock by record number, and it is the first
    // row in the window.
    CodeListsTest() {
        for (const auto& [number, name] : {std::pair(20, "Doprava"), {10, "Výroba"}})
            str.append(str.blank().set(STR::SCIS, number).set(STR::SNAZ, name));
    }
    // The handler has to be in place before the click, which opens the dialog. The two line ends
    // after the code act as Enter keys that leave the field and confirm.
    void add_code(FormDriver& form, const char* code) {
        windows.on_dialog("fmnew", [code](FormDriver& dialog) { dialog.keys(code).keys("\n\n"); });
        form.click("cmb_novy");
    }
    QString stored_name(int centre) { return str.find(STR::SCIS, centre).value()[STR::SNAZ]; }

    // Initialised before the constructor body runs, which is why the body can already append
    // through it.
    Table& str = kh.table(STR::table);
};

TEST_F(CodeListsTest, ACodeIsAddedOnceAndComesBackAfterDeleting) {
    FormDriver form = windows.open("FMSTR");
    const GridDriver table(form);
    add_code(form, "5");
    // After a new code is accepted, the keys go straight into the name of the new row, with no
    // click in between.
    form.keys("Sklad\n\n");
    EXPECT_THAT(table.texts("SNAZ"), ElementsAre("Sklad", "Výroba", "Doprava"));
    EXPECT_EQ(stored_name(5), "Sklad");

    prompts.will_answer(Answer::Yes, "Vymazat z tabulky středisko 5 ?");
    form.press("Del");
    add_code(form, "20");
    EXPECT_EQ(prompts.last_text(), "Položka je již zavedena.");
    EXPECT_THAT(table.texts("SCIS"), ElementsAre("10", "20"));
    add_code(form, "5");
    EXPECT_EQ(prompts.last_text(), "Byla obnovena zrušená položka.");
    EXPECT_EQ(table.text(table.current_row(), "SNAZ"), "Sklad");
    // Three records after two accepted additions of code 5: the second brought the deleted record
    // back with its name Sklad instead of appending another, and the refused 20 left nothing
    // behind.
    EXPECT_EQ(str.record_count(), 3);
}

TEST_F(CodeListsTest, AnEditedRowIsLockedUntilItIsStoredOrReverted) {
    FormDriver form = windows.open("FMSTR");
    form.press("Return").keys("Dílna\n");
    // The Enter after the name does not store the row. The edit is still pending, so writing
    // record 2 from outside the window fails with LockError.
    EXPECT_THROW(str.update(str.read(2).set(STR::SNAZ, "x")), LockError);
    prompts.will_answer(Answer::Yes, "Zrušit provedené změny ?");
    form.click("zrusit");
    EXPECT_EQ(form.text("SNAZ"), "Výroba");

    // The first step stores Dílna on centre 10 and moves to 20. The second finds no further row
    // and stays, so Auta is typed on centre 20 and is stored by closing.
    form.keys("Dílna").click("dalsi").click("dalsi").type("SNAZ", "Auta").close();
    EXPECT_EQ(stored_name(10), "Dílna");
    EXPECT_EQ(stored_name(20), "Auta");
}

TEST_F(CodeListsTest, ANameSavedElsewhereWhileOneWasTypedHereIsKeptUnlessWrittenOver) {
    FormDriver form = windows.open("FMSTR");
    const auto other = second_station();
    Table& elsewhere = other->kh.table(STR::table);
    const auto rename_elsewhere = [&](const char* name) {
        elsewhere.update(elsewhere.find(STR::SCIS, 10).value().set(STR::SNAZ, name));
    };
    // Typing comes first and the other station's write second, so that write must succeed although
    // an edit is pending here; the conflict shows up when saving.
    form.press("Return").keys("Dílna");
    rename_elsewhere("Montáž");
    prompts.will_answer(Answer::No, "Název střediska: uloženo „Montáž“, zde „Dílna“");
    form.click("ulozit");
    EXPECT_EQ(stored_name(10), "Montáž");
    EXPECT_EQ(form.text("SNAZ"), "Montáž");

    // After No the window works from Montáž. Typing Dílna again would be a plain edit, so the
    // other station renames the centre once more to raise a new question, this time answered Yes.
    form.type("SNAZ", "Dílna");
    rename_elsewhere("Sklad");
    prompts.will_answer(Answer::Yes, "Název střediska: uloženo „Sklad“, zde „Dílna“");
    form.click("ulozit");
    EXPECT_EQ(stored_name(10), "Dílna");
}

TEST_F(CodeListsTest, NoKeepsTheOtherStationsValueAndTheOtherEditsStayInTheWindowUnsavedUntilTheRowIsLeft) {
    Table& jobs = kh.table(UZAKAZ::table);
    const auto other = second_station();
    Table& elsewhere = other->kh.table(UZAKAZ::table);
    using namespace UZAKAZ;
    const auto job = [&](const QString& code) { return jobs.find(ZCIS, code).value(); };
    struct Case {
        const char* code;
        Answer answer;
        // The leave lambda below turns this into the matching action.
        const char* how; ///< the save button, the step to the next row, or a click on the next row of the list
    };
    const Case cases[] = {
        {"A1", Answer::Yes, "ulozit"}, {"A2", Answer::Yes, "dalsi"}, {"A3", Answer::No, "ulozit"},
        {"A4", Answer::No, "dalsi"},   {"A5", Answer::No, "list"},
    };
    for (const Case& c : cases) {
        jobs.append(jobs.blank().set(ZCIS, c.code).set(ZNAZ, "Most").set(OSOBA, "Novák"));
        // A companion row gives the step and the list click somewhere to go: A1Z sorts directly
        // after A1.
        jobs.append(jobs.blank().set(ZCIS, QString(c.code) + "Z"));
        FormDriver form = windows.open("FMZAK");
        GridDriver list(form);
        const auto leave = [&] {
            if (QString(c.how) != "list")
                return form.click(c.how), void();
            form.click("Seznam zakázek");
            list.go_to("ZCIS", QString(c.code) + "Z");
            form.click("Nastavení zakázky");
        };
        list.go_to("ZCIS", c.code);
        form.press("Return");
        // Another station renames the job and weighs it before the first key here, which locks the row.
        elsewhere.update(elsewhere.find(ZCIS, c.code).value().set(ZNAZ, "Lávka").set(NVAHA, Decimal(5)));
        form.type("ZNAZ", "Most 2").type("OSOBA", "Dvořák");
        prompts.will_answer(c.answer, "Název zakázky: uloženo „Lávka“, zde „Most 2“");
        leave();
        // The weight stored by the other station survives either answer, because this window did
        // not edit it; only the name, changed on both sides, is in question.
        EXPECT_EQ(job(c.code)[NVAHA], Decimal(5)) << c.code;
        if (c.answer == Answer::Yes) {
            EXPECT_EQ(job(c.code)[ZNAZ], "Most 2") << c.code;
            EXPECT_EQ(job(c.code)[OSOBA], "Dvořák") << c.code;
        } else {
            // The window stays on the row with the other station's name and the person typed here, which is not
            // stored until the row is saved or left again; nothing is asked then.
            EXPECT_EQ(form.text("ZCIS"), c.code) << c.code;
            EXPECT_EQ(form.text("ZNAZ"), "Lávka") << c.code;
            EXPECT_EQ(form.text("OSOBA"), "Dvořák") << c.code;
            EXPECT_EQ(job(c.code)[OSOBA], "Novák") << c.code;
            // The second leave stores the person alone. The name in the window already equals the
            // stored Lávka, so it is no longer a difference.
            leave();
            EXPECT_EQ(job(c.code)[ZNAZ], "Lávka") << c.code;
            EXPECT_EQ(job(c.code)[OSOBA], "Dvořák") << c.code;
        }
        form.close();
        EXPECT_FALSE(form.is_open()) << c.code;
    }
}

TEST_F(CodeListsTest, ARowLockedElsewhereIsNotChanged) {
    FormDriver form = windows.open("FMSTR");
    // Held until the end of the test, so the window also has to close while the row is still
    // locked.
    const Lock lock = str.lock_record(2);
    form.press("Return").keys("Dílna\n");
    EXPECT_TRUE(prompts.has_shown("pracuje jiný uživatel"));
    // The typed text is dropped at once and the stored name is shown again, which leaves nothing
    // to save on closing.
    EXPECT_EQ(form.text("SNAZ"), "Výroba");
    form.close();
    EXPECT_FALSE(form.is_open());
}

TEST_F(CodeListsTest, AReaderBrowsesAndPrintsInNumberOrder) {
    grant_only({{Right::CostCentres, Access::Restricted}});
    const auto prints = capture_prints(station);
    FormDriver form = windows.open("FMSTR");
    // Sorting by name puts Doprava before Výroba in the window, and the reader may still move
    // between rows.
    GridDriver(form).click_header("SNAZ");
    form.press("Del").press("Return").click("predchozi");
    EXPECT_EQ(form.text("SNAZ"), "Doprava");
    for (const char* name : {"SNAZ", "cmb_novy", "cmb_smazat", "ulozit", "zrusit"})
        EXPECT_FALSE(form.is_enabled(name)) << name;
    form.click("opis");
    // The print goes by number, 10 Výroba before 20 Doprava, which is the reverse of the order
    // just chosen in the window.
    EXPECT_LT(prints->last_text().indexOf("Výroba"), prints->last_text().indexOf("Doprava"));
}

TEST_F(CodeListsTest, NewJobsAndCurrenciesStartRight) {
    Table& afm = kh.table(AFM::table);
    afm.append(afm.blank().set(AFM::FCIS, 1).set(AFM::FICO, 4567890));
    FormDriver jobs = windows.open("FMZAK");
    // Codes typed in small letters are stored in capitals, so the row is looked up below as MOST,
    // and the currency as HUF.
    add_code(jobs, "most");
    // Must be registered before the double click on the company number, which opens this lookup.
    windows.on_dialog("hledafm", [](FormDriver& lookup) { lookup.press("Return"); });
    // An IČO shows its eight digits and is stored as the number.
    EXPECT_EQ(jobs.double_click("IČO zákazníka:").text("IČO zákazníka:"), "04567890");
    jobs.choose("VTYP", "Výnosové").click("ulozit");
    const Row job = kh.table(UZAKAZ::table).find(UZAKAZ::ZCIS, "MOST").value();
    EXPECT_EQ(job[UZAKAZ::ICO], 4567890);
    EXPECT_EQ(job[UZAKAZ::NTYP], 0);
    // The list entry Výnosové is stored as the number 3, while NTYP, left alone, starts at 0.
    EXPECT_EQ(job[UZAKAZ::VTYP], 3);

    FormDriver currencies = windows.open("FMMENY");
    add_code(currencies, "huf");
    const Row currency = kh.table(MENY::table).find(MENY::MENA, "HUF").value();
    // A new currency starts with rate 1 for a quantity of 1, without either being typed.
    EXPECT_EQ(currency[MENY::KURS], 1);
    EXPECT_EQ(currency[MENY::MNOZST], 1);
}

}
}
