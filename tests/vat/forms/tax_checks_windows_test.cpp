/*
 * Drives three windows of tax checks as a user would: typing another tax document, looking up an
 * account and printing the list of credit notes. Handlers for dialogues are registered before the
 * click that opens them, because the dialogue runs inside that click. The results are read from
 * the tables, the window texts, the prompts and the captured prints.
 */
#include "dictionary/danej.h"
#include "dictionary/faktury.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using TaxChecksWindows = WindowTest;

TEST_F(TaxChecksWindows, AnOtherTaxDocumentIsTypedWithItsVatAndListed) {
    prompts.will_answer(Answer::Yes, "Založit nový daňový doklad ?");
    windows.on_dialog("fmdaneji1", [](FormDriver& dialog) {
        dialog.fill("CISDD", "55").fill("POPISDD", "Nájem skladu").fill("obdobi2", "2014/03");
        // The tax is computed from the base as typed: 21 % of 1001 is 210.21, shown with a comma
        // and stored as a decimal.
        dialog.fill("CASDD2", "1001");
        EXPECT_EQ(dialog.text("DANDD2"), "210,21");
        // The first save is refused with the message checked at the end, and the dialogue stays
        // open. The second choice is accepted and stored as DDPRIZ 0.
        dialog.choose("DDPRIZ", "Dodatečné").click("ulozit");
        EXPECT_EQ(dialog.focused(), "ulozit");
        dialog.choose("DDPRIZ", "Řádné v uvedeném").click("ulozit");
    });
    FormDriver list = windows.open("FMDANEJI");
    list.click("novy");
    const Row stored = kh.table(DANEJ::table).read(1);
    EXPECT_EQ(stored[DANEJ::POPISDD], "Nájem skladu");
    EXPECT_EQ(stored[DANEJ::OBDOBI2], 201403);
    EXPECT_EQ(stored[DANEJ::DANDD2], 210.21_d);
    EXPECT_EQ(stored[DANEJ::DDPRIZ], 0);
    EXPECT_EQ(GridDriver(list, "danej").texts("Popis zdanitelného plnění"), QStringList{"Nájem skladu"});
    EXPECT_TRUE(prompts.has_shown("Pro interval měsíců lze nastavit pouze řádné daňové přiznání."));
}

TEST_F(TaxChecksWindows, ACancelledAccountLookupLeavesTheListAsItWas) {
    FormDriver form = windows.open("FMDANEKO");
    form.click("tisk");
    EXPECT_EQ(prompts.last_text(), "Vyplňte druhy DD a analytické účty.");
    // Esc must leave the field empty. The same lookup left with Return fills in an account that
    // starts with 343.
    windows.on_dialog("hledau", [](FormDriver& lookup) { lookup.press("Esc"); });
    form.double_click("ucty");
    EXPECT_EQ(form.text("ucty"), "");
    windows.on_dialog("hledau", [](FormDriver& lookup) { lookup.press("Return"); });
    form.double_click("ucty");
    EXPECT_THAT(form.text("ucty").toStdString(), testing::StartsWith("343"));
}

TEST_F(TaxChecksWindows, TheListOfCreditNotesSaysWhenNoneMatches) {
    const auto prints = capture_prints(station);
    FormDriver form = windows.open("FMDOBROPISY");
    form.click("tisk");
    EXPECT_EQ(prompts.last_text(), "Žádný dobropis neodpovídá podmínce.");
    Table& invoices = kh.table(FAKTURY::table);
    // Once a matching credit note exists, the same open window prints it, so the condition is
    // evaluated anew at each click.
    invoices.append(invoices.blank().set(FAKTURY::SMEFA, "O").set(FAKTURY::DOBROPIS, 2).set(FAKTURY::OBDFA, 201401));
    form.click("tisk");
    EXPECT_EQ(prints->last().layout, "rdobropisy");
    EXPECT_THAT(prints->last_text().toStdString(),
                testing::HasSubstr("Dobropisy uplatněné a zaúčtované v období: 2014/01"));
}

}
}
