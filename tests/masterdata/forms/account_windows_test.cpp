/*
 * Drives the list and editor windows of analytic and synthetic accounts and compares what they
 * show with what the tables hold. Each test prepares dialog handlers and prompt answers first,
 * then clicks, because the dialogs and questions come up during the click itself. The fixture
 * reads accounts afresh from the tables, so an expectation on a stored value does not depend on
 * the window. One test writes through a second station to change an account while its editor is
 * open here.
 */
#include "dictionary/anucty.h"
#include "dictionary/syucty.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

struct AccountWindows : WindowTest {
    // Optional, because one test expects the account to be gone after deletion; callers that need
    // the row take value(), which throws when there is none.
    std::optional<Row> analytic(int number) { return kh.table(ANUCTY::table).find(ANUCTY::AUCET, number); }
    Row synthetic(int number) { return kh.table(SYUCTY::table).find(SYUCTY::SUCET, number).value(); }
    // Registers the template dialog's handler, so call it before the double click that opens the
    // dialog. The handler tries row 1000 first, expects the dialog to stay open after that
    // refusal, and then picks the requested row.
    void pick_in_template(const QString& row) {
        windows.on_dialog("hl_vykaz", [row](FormDriver& picker) {
            GridDriver(picker).go_to("RADEK", "1000");
            picker.click("vyber");
            EXPECT_TRUE(picker.is_open());
            GridDriver(picker).go_to("RADEK", row);
            picker.click("vyber");
        });
    }
};

TEST_F(AccountWindows, ANewAnalyticAccountTakesAnyNumberAndOpensItsEditor) {
    FormDriver list = windows.open("FMAU");
    windows.on_dialog("fmnew", [](FormDriver& dialog) { dialog.fill("cisX", "311").click("Založit"); });
    list.click("cmb_novy");
    // The number typed as 311 is shown with five digits as 00311, but the table is still searched
    // with the plain number 311.
    FormDriver editor = windows.window("Oprava analytického účtu č: 00311");
    ASSERT_TRUE(editor.is_open());
    EXPECT_EQ(editor.text("AUCET"), "00311");
    EXPECT_FALSE(editor.is_enabled("DPPO"));
    editor.close();
    EXPECT_TRUE(analytic(311).has_value());

    prompts.will_answer(Answer::Yes, "Vymazat z tabulky účet 00311 ?");
    list.press("Del");
    EXPECT_FALSE(analytic(311).has_value());
}

TEST_F(AccountWindows, OnlyCostsAndRevenuesKeepARowOfTheIncomeTaxBasis) {
    Table& accounts = kh.table(ANUCTY::table);
    // Stores 40 on an account where the window shows the standard setting instead. Closing then
    // asks about a change although nothing was typed, and the answer No has to leave the 40 in the
    // table.
    accounts.update(analytic(21100)->set(ANUCTY::DPPO, 40));
    FormDriver cash = windows.open("FMAU1", 21100);
    EXPECT_EQ(cash.text("DPPO"), "Standardní nastavení");
    prompts.will_answer(Answer::No, "Došlo ke změně dat. Přejete si uložit změny ?");
    cash.close();
    EXPECT_EQ(analytic(21100).value()[ANUCTY::DPPO], 40);

    FormDriver costs = windows.open("FMAU1", 54800);
    // The number that leads the list entry is what gets stored, here 62.
    costs.choose("DPPO", "62 Ostatní částky zvyšující základ DP");
    prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
    costs.click("Uložit");
    EXPECT_EQ(analytic(54800).value()[ANUCTY::DPPO], 62);
}

TEST_F(AccountWindows, APickedRowBringsItsSideAndSumRowsCannotBePicked) {
    FormDriver editor = windows.open("FMSU1", 211);
    EXPECT_FALSE(editor.is_enabled("R1R"));
    editor.tick("R1");
    // Row 3111 brings side D and row 1301 brings side M, so the second pick also shows that a side
    // already filled in is replaced.
    pick_in_template("3111");
    editor.double_click("R1R");
    EXPECT_TRUE(prompts.has_shown("Toto je součový řádek. Nelze jej vybrat."));
    EXPECT_EQ(editor.text("R1R"), "3111");
    EXPECT_EQ(editor.text("R1Z"), "D");
    pick_in_template("1301");
    editor.double_click("R1R");
    EXPECT_EQ(editor.text("R1Z"), "M");

    // Clearing the tick disables the row field but does not empty it: after saving, R1 is false
    // while R1R still holds 1301.
    editor.tick("R1", false);
    EXPECT_FALSE(editor.is_enabled("R1R"));
    prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
    editor.click("Uložit");
    EXPECT_EQ(synthetic(211)[SYUCTY::R1R], 1301);
    EXPECT_FALSE(synthetic(211)[SYUCTY::R1]);
}

// The first question is always about the name, which the other station changed to Náklady B. While
// it stands, that station stores once more, so the answer is given on values that are already out
// of date. Each case says which field changes then, whether a second question must follow and what
// the account holds at the end.
TEST_F(AccountWindows, WhatAnotherStationStoresDuringTheQuestionIsKeptWhateverTheAnswer) {
    using namespace ANUCTY;
    const auto other = second_station();
    Table& elsewhere = other->kh.table(ANUCTY::table);
    const auto store_elsewhere = [&](const AnyField& field, const QString& value) {
        elsewhere.update(elsewhere.find(AUCET, 54800).value().set_value(field, Value(value)));
    };
    struct Case {
        const char* what;
        Answer answer;
        AnyField during; ///< what the other station stores while the question stands
        // Null when no second question is expected; otherwise its text, which is answered Yes.
        const char* asked_again;
        QString name, german, english; ///< stored at the end
    };
    // With Yes, a new change to the name raises a second question, as Costs B was not in the first
    // one. With No, nothing further is asked and the window takes the newest stored name, so the
    // fourth case ends with Costs B and not with the Náklady B that the question quoted.
    const Case cases[] = {
        {"yes, another field meanwhile", Answer::Yes, ANAZEVA, nullptr, "Náklady A", "Kosten A", "Costs B"},
        {"no, another field meanwhile", Answer::No, ANAZEVA, nullptr, "Náklady B", "Kosten A", "Costs B"},
        {"yes, the same field again", Answer::Yes, ANAZEV, "Název účtu: uloženo „Costs B“, zde „Náklady A“",
         "Náklady A", "Kosten A", ""},
        {"no, the same field again", Answer::No, ANAZEV, nullptr, "Costs B", "Kosten A", ""},
    };
    for (const Case& c : cases) {
        // The cases share account 54800, so its three names are put back before the window opens.
        // Náklady B is stored after the opening, which makes it a change that the window has not
        // seen.
        store_elsewhere(ANAZEV, "Náklady");
        store_elsewhere(ANAZEVN, "");
        store_elsewhere(ANAZEVA, "");
        FormDriver editor = windows.open("FMAU1", 54800);
        store_elsewhere(ANAZEV, "Náklady B");
        editor.type("ANAZEV", "Náklady A").type("ANAZEVN", "Kosten A");
        prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?")
            .will_answer(c.answer, "Název účtu: uloženo „Náklady B“, zde „Náklady A“");
        if (c.asked_again)
            prompts.will_answer(Answer::Yes, c.asked_again);
        bool stored = false;
        // The flag limits the hook to one store. Without it, the second question, which appears in
        // the third case, would trigger another write.
        prompts.while_shown = [&](const Message& message) {
            if (!stored && message.text.contains("mezitím"))
                store_elsewhere(c.during, "Costs B"), stored = true;
        };
        editor.click("Uložit");
        // The hook refers to variables of this pass of the loop, so it is removed before they go
        // out of scope.
        prompts.while_shown = {};
        if (c.answer == Answer::No) {
            // The window shows what is stored with the German name typed here, which is stored by the next save.
            EXPECT_TRUE(editor.is_open()) << c.what;
            EXPECT_EQ(editor.text("ANAZEV"), c.name) << c.what;
            EXPECT_EQ(editor.text("ANAZEVN"), "Kosten A") << c.what;
            EXPECT_EQ(editor.text("ANAZEVA"), c.english) << c.what;
            // The answer No stores nothing typed here, not even the German name, about which there
            // was no conflict.
            EXPECT_EQ(analytic(54800).value()[ANAZEVN], "") << c.what;
            prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
            editor.click("Uložit");
        }
        EXPECT_FALSE(editor.is_open()) << c.what;
        const Row account = analytic(54800).value();
        EXPECT_EQ(account[ANAZEV], c.name) << c.what;
        EXPECT_EQ(account[ANAZEVN], c.german) << c.what;
        // In the first two cases the English name was stored by the other station during the
        // question; it survives because this window never edited that field.
        EXPECT_EQ(account[ANAZEVA], c.english) << c.what;
    }
}

TEST_F(AccountWindows, OtherOrganisationsAndViewersChangeNoStatementSetting) {
    // The organisation type is set before the editor opens. The account is the same 54800 whose
    // DPPO can be edited in an earlier test, so the disabled statement fields are not due to the
    // kind of account.
    station.firm.utyp_org = OrganisationType::NonProfit;
    FormDriver editor = windows.open("FMAU1", 54800);
    for (const char* name : {"V1", "R1", "CF", "R1AZ"})
        EXPECT_FALSE(editor.is_enabled(name)) << name;
    editor.close();

    grant_only({{Right::Accounts, Access::Restricted}});
    const auto prints = capture_prints(station);
    FormDriver list = windows.open("FMSU");
    // No answer is prepared for the Del key, since a user with restricted access should not be
    // asked about deleting.
    list.press("Del");
    EXPECT_FALSE(list.is_enabled("cmb_novy"));
    list.click("opis");
    EXPECT_EQ(prints->last().layout, "r0rozw");
    EXPECT_TRUE(prints->last_text().contains("211  Pokladna"));
    FormDriver viewer = windows.open("FMSU1", 211);
    for (const char* name : {"SNAZEV", "SSTRED", "V1", "Uložit"})
        EXPECT_FALSE(viewer.is_enabled(name)) << name;
}

}
}
