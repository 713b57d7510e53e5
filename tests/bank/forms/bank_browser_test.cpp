/*
 * Drives the FMBANK window as a user would and checks what is stored, journalled and printed when
 * bank items are posted, paired with invoices or taught as rules. Each test starts from a receipt
 * of 1000 in row 0 and a payment of 200 in row 1, and ends with a check of the books. Passing true
 * to open() shows the list of open items, from which a settled item disappears. The script for a
 * dialog is registered before the click that opens it.
 */
#include "dictionary/dodf.h"
#include "dictionary/faktury.h"
#include "dictionary/predkb.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;
using testing::ElementsAre;

struct BankBrowser : PostingTest {
    BankBrowser() {
        income = bank(1'000);
        payment = bank(-200);
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    QString income, payment;
    WindowDriver windows{*this};
};

// Each step builds on the one before: with the income posted, the payment becomes the current
// item; posting -50 of its -200 leaves -150, and the automatic posting then clears that rest.
TEST_F(BankBrowser, PostsFromTheListOfOpenItemsInWholeInPartAndToATypedAccount) {
    FormDriver form = windows.open("FMBANK", true);
    GridDriver table(form);
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.click("Zaúčt.");
    EXPECT_EQ(stored(income)[ZBYPL], 0);
    EXPECT_EQ(table.row_count(), 1) << "a posted item leaves the list of open ones";

    windows.on_dialog("fmccastka", [](FormDriver& part) { part.fill("ccastka", "-50").click("Zaúčtovat"); });
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.click("Část");
    EXPECT_EQ(stored(payment)[ZBYPL], -150);
    EXPECT_THAT(table.texts("ZBYPL"), ElementsAre("-150,00"));

    const RecordNumber from = next_line();
    // No script for fmuct1 is registered here, because with aut ticked and an account typed the
    // posting goes through without that dialog.
    form.tick("aut").type("aucet", "51800").click("Zaúčt.");
    EXPECT_THAT(journal(from), ElementsAre("22100 Dal 150", "51800 MD 150"));
    EXPECT_TRUE(stored(payment)[ZRUPL]);
}

TEST_F(BankBrowser, TheBoxOfTheAccountForAutomaticPostingMayBeLeftEmpty) {
    FormDriver form = windows.open("FMBANK", true);
    form.click("aucet").press("Tab");
    EXPECT_FALSE(form.has_focus("aucet")) << "no account means no automatic posting, not a lookup";
}

TEST_F(BankBrowser, AUserWhoMayOnlyReadCanLookAndPrintButNotPostPairLearnOrCorrect) {
    grant_only({{Right::BankBrowse, Access::Restricted}});
    FormDriver form = windows.open("FMBANK");
    GridDriver(form).click(0, "BANPL");
    for (const char* button : {"Část", "Faktury", "Naučit", "Hr.úhr."})
        EXPECT_FALSE(form.is_enabled(button)) << button;
    for (const char* button : {"Otevřít", "Zaúčt.", "Tisk"})
        EXPECT_TRUE(form.is_enabled(button)) << button;
    // The posting button stays enabled for such a user but asks for a choice; leaving the prompt
    // without one must keep the 1000 unposted.
    prompts.will_choose(std::nullopt);
    form.click("Zaúčt.");
    EXPECT_EQ(stored(income)[ZBYPL], 1'000);
    // F12 is tried first, while the list is still the active window; Return then opens the item,
    // and the last check looks at that new window.
    form.press("F12");
    EXPECT_TRUE(windows.active().is_visible("Hr.úhr.")) << "nothing opens to be corrected";
    form.press("Return");
    EXPECT_FALSE(windows.active().is_enabled("Uložit")) << "the item opens only to be looked at";
}

// An item moved to the period before DOBDB is not in the current one. With only the payment moved
// the list starts on row 0, the income; with both moved there is no row to start on, which is -1.
// The first window is closed before the second item changes, so the list is opened afresh.
TEST_F(BankBrowser, TheListOfAllItemsStartsInTheBanksCurrentPeriodOrOnNone) {
    change(PLATBY::table, ID, payment, [this](Row& row) { row.set(OBDPL, kh.dod()[DOD::DOBDB] - 1); });
    EXPECT_EQ(GridDriver(windows.open("FMBANK")).current_row(), 0);
    windows.active().close();
    change(PLATBY::table, ID, income, [this](Row& row) { row.set(OBDPL, kh.dod()[DOD::DOBDB] - 1); });
    EXPECT_EQ(GridDriver(windows.open("FMBANK")).current_row(), -1);
}

TEST_F(BankBrowser, F12OpensTheCurrentItemToBeCorrected) {
    FormDriver form = windows.open("FMBANK");
    GridDriver(form).click(1, "BANPL");
    form.press("F12");
    FormDriver item = windows.active();
    EXPECT_TRUE(item.is_enabled("Uložit"));
    EXPECT_TRUE(item.is_enabled("CASPLM"));
}

TEST_F(BankBrowser, PairsAPaymentWithAReceivedInvoiceUnlessTheFirmKeepsPeriodsApart) {
    const QString paid = numbered_invoice("DF", 31, 200);
    // DNEPAROVAT stops the pairing while DOBDD differs from DOBDB, here by one period. Once the
    // two are equal, with DNEPAROVAT left as it was, the payment of -200 and the invoice of 200
    // bring each other to 0.
    change_firm(kh.dod().set(DOD::DNEPAROVAT, true).set(DOD::DOBDD, kh.dod()[DOD::DOBDB] + 1));
    FormDriver form = windows.open("FMBANK", true);
    GridDriver(form).click(1, "BANPL");
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    form.click("Faktury");
    EXPECT_EQ(stored(payment)[ZBYPL], -200);

    change_firm(kh.dod().set(DOD::DOBDD, kh.dod()[DOD::DOBDB]));
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    form.click("Faktury");
    EXPECT_EQ(stored(payment)[ZBYPL], 0);
    EXPECT_EQ(stored(paid)[FAKTURY::ZBYFA], 0);
}

TEST_F(BankBrowser, AfterEachDialogOfTheDeferredItemsTheKeyboardReachesABoxAgain) {
    numbered_invoice("DF", 31, 200);
    invoice("OF", 100);
    FormDriver form = windows.open("FMBANK", true);
    GridDriver(form).click(1, "BANPL");
    ASSERT_TRUE(form.holds_keyboard());
    // The user's way: Tab to the button, Space, and Enter on the invoice.
    for (int step = 0; step < 20 && form.focused() != "Faktury"; ++step)
        form.press("Tab");
    // The loop gives up after 20 steps, so a button that Tab cannot reach fails here instead of
    // hanging the test.
    ASSERT_EQ(form.focused(), "Faktury");
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    form.press("Space");
    EXPECT_TRUE(form.holds_keyboard()) << "after pairing";

    // The payment is settled by now, so these cases work on the income of 1000 and their order
    // matters: the first two back out of their dialogs, the third posts 300 and the last posts the
    // remaining 700. The dialogs of a case are listed in the order in which they open.
    const struct {
        const char* button;
        std::vector<std::pair<const char*, WindowDriver::Script>> dialogs;
    } cases[] = {
        {"Hr.úhr.", {{"fmvyber_fa", [](FormDriver& dialog) { dialog.click("zpět"); }}}},
        {"Naučit", {{"fmpredk_ba1", [](FormDriver& rule) { rule.press("Escape"); }}}},
        {"Část",
         {{"fmccastka", [](FormDriver& part) { part.fill("ccastka", "300").click("Zaúčtovat"); }},
          {"fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); }}}},
        {"Zaúčt.", {{"fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); }}}},
    };
    for (const auto& [button, dialogs] : cases) {
        for (const auto& [name, script] : dialogs)
            windows.on_dialog(name, script);
        form.click(button);
        EXPECT_TRUE(form.holds_keyboard()) << button;
    }
}

// The invoices match the receipt exactly: 600 + 150 and 10 euros at 25, which is 250, make 1000,
// so the difference reads 0,00.
TEST_F(BankBrowser, OneReceiptPaysThreeInvoicesOfTwoCurrenciesFromTheChoice) {
    const QString first = invoice("OF", 600), second = invoice("OF", 150), euros = invoice("OE", 10, 25);
    FormDriver form = windows.open("FMBANK", true);
    windows.on_dialog("fmvyber_fa", [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("castka_pl_kc"), "1 000,00");
        // Nothing is ticked yet, so this click must show the message and keep the dialog open for
        // the choice that follows.
        dialog.click("zaúčtovat");
        EXPECT_EQ(prompts.last_text(), "Není vybraná žádná faktura.");
        GridDriver invoices(dialog, "xFAKT");
        ASSERT_EQ(invoices.row_count(), 3);
        for (int row = 0; row < 3; ++row)
            invoices.click(row, "VYBER");
        EXPECT_EQ(dialog.text("castka_u_kc"), "1 000,00");
        EXPECT_EQ(dialog.text("rozdil_kc"), "0,00");
        prompts.will_answer(Answer::Yes, "Uhradit platbou vybrané faktury ?");
        dialog.click("zaúčtovat");
    });
    form.click("Hr.úhr.");
    EXPECT_TRUE(prompts.has_shown("Počet vybraných faktur: 3\nNa částku: 1 000,00 Kč"));
    for (const QString& id : {first, second, euros})
        EXPECT_TRUE(stored(id)[FAKTURY::ZRUFA]) << id.toStdString();
    EXPECT_TRUE(stored(income)[ZRUPL]);
    EXPECT_EQ(GridDriver(form).row_count(), 1) << "the paid item leaves the list of open ones";

    // The payment is now the current item, and going back from the dialog must leave it untouched.
    windows.on_dialog("fmvyber_fa", [](FormDriver& dialog) { dialog.click("zpět"); });
    form.click("Hr.úhr.");
    EXPECT_EQ(stored(payment)[ZBYPL], -200);
}

TEST_F(BankBrowser, AnItemPostedInPartIsPostedForTheRestByTheRuleItTeaches) {
    FormDriver form = windows.open("FMBANK", true);
    windows.on_dialog("fmccastka", [](FormDriver& part) { part.fill("ccastka", "300").click("Zaúčtovat"); });
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.click("Část");
    ASSERT_EQ(stored(income)[ZBYPL], 700);

    // Taken after the first 300 is posted, so the journal lines compared below are those of the
    // rest alone.
    const RecordNumber from = next_line();
    windows.on_dialog("fmpredk_ba1", [](FormDriver& rule) {
        // The rule shows the whole amount of the item although only 700 is still open; the posting
        // that follows must use the 700.
        EXPECT_EQ(rule.text("CASPL"), "1 000,00");
        rule.fill("AUCETPK", "60200").click("ulozit");
    });
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.click("Naučit");
    EXPECT_THAT(journal(from), ElementsAre("22100 MD 700", "60200 Dal 700"));
    EXPECT_EQ(stored(income)[ZBYPL], 0);
    EXPECT_TRUE(stored(income)[ZRUPL]);
    EXPECT_EQ(kh.table(PREDKB::table).record_count(), 1);
}

// What a choice in the print prompt does depends on the list: number 1 prints r1bank2w at once
// from the open items, but from the list of all items it opens a window with tvar, where 0 prints
// r_bank1.
TEST_F(BankBrowser, PrintsTheOpenItemsOfTheFilterAndTheListAsItWasTaken) {
    const auto prints = capture_prints(station);
    FormDriver form = windows.open("FMBANK", true);
    form.choose("nastav", "X");
    // Double-clicking the SALDO cell stores the X picked in nastav, so the filter leaves the
    // payment alone and one row is printed.
    GridDriver(form).double_click(1, "SALDO");
    EXPECT_EQ(stored(payment)[SALDO], "X");
    form.choose("cmb_filtr", "Saldo=X");
    prompts.will_choose(1);
    form.click("Tisk");
    EXPECT_EQ(prints->last().layout, "r1bank2w");
    ASSERT_EQ(prints->last().rows.size(), 1u);
    EXPECT_EQ(prints->last().rows[0][ID], payment);
    EXPECT_EQ(prints->last().rows[0][MENAPL], "Kč");
    EXPECT_EQ(prints->last().rows[0][CASPLM], -200);
    form.close();

    FormDriver all = windows.open("FMBANK");
    prompts.will_choose(0);
    all.click("Tisk");
    EXPECT_EQ(prints->last().layout, "r_bank1");
    EXPECT_EQ(prints->last().row_count(), 2);
    EXPECT_EQ(prints->last().values.at("NAPIS"), "") << "all items print without a heading";

    prompts.will_choose(1);
    all.click("Tisk");
    EXPECT_TRUE(windows.active().is_visible("tvar")) << "the statement prints open";
}

// Only the income is given type D, so the button is off on the payment's row. The document takes
// its number from DCDDPL, which stands at 15 and moves on to 16.
TEST_F(BankBrowser, IssuesTheTaxDocumentOfAnAdvanceOnlyForATaxDocumentItem) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DCDDPL, 15));
    change(PLATBY::table, ID, income, [](Row& row) { row.set(TYPPL, "D"); });
    FormDriver form = windows.open("FMBANK");
    GridDriver table(form);
    table.click(1, "BANPL");
    EXPECT_FALSE(form.is_enabled("Daň.d."));
    table.click(0, "BANPL");
    windows.on_dialog("fmdd_pl", [](FormDriver& dialog) { dialog.click("Uložit"); });
    form.click("Daň.d.");
    EXPECT_EQ(stored(income)[CDDPL], 15);
    EXPECT_EQ(kh.dodf()[DODF::DCDDPL], 16);
    EXPECT_EQ(table.text(0, "CDDPL"), "15");
}

}
}
