/*
 * Tests the invoice browser FMFAKT and the windows that work on its invoices: posting, VAT edit,
 * viewing, unpairing, correction, credit notes, revaluation and blocks. The fixture makes the
 * invoices, a driver acts on the window, and the test then compares the stored row with what the
 * open windows show. Handlers for dialogs and answers to questions have to be registered before
 * the click that needs them. Several tests keep the browser open throughout, so they also prove
 * that it picks up a change made in another window.
 */
#include "dictionary/blokypoh.h"
#include "dictionary/plafa.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"
#include "ui/controls/button.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct InvoiceBrowser : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(InvoiceBrowser, PostingLeavesTheUnpostedListAndShowsInTheWholeBook) {
    const QString waiting = unposted_invoice("OF", 700);
    invoice("OF", 300);
    FormDriver all = windows.open("FMFAKT", "O");
    // The last argument narrows the book to unposted invoices, so of the two made above this
    // window lists only the one for 700.
    FormDriver open = windows.open("FMFAKT", "O", true);
    const GridDriver pending(open, "xFAKT");
    EXPECT_EQ(pending.row_count(), 1);

    windows.on_dialog("fmuct1", [](FormDriver& form) { form.click("ULOŽIT"); });
    open.click("Zaúčt.");
    EXPECT_EQ(pending.row_count(), 0);
    EXPECT_TRUE(stored(waiting)[ZUCFA]);
    const GridDriver book(all, "xFAKT");
    EXPECT_THAT(book.texts("Částka v Kč"), ElementsAre("700,00", "300,00"));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(InvoiceBrowser, TheVatEditStaysOpenAfterNoWithWhatIsStored) {
    const QString id = invoice("DF", 1000);
    const auto other = second_station();
    Table& elsewhere = other->kh.table(FAKTURY::table);
    FormDriver edit = windows.open("FMFAKT1", "DF-1", "DF", id, false);
    // The other station writes after the edit window has read the invoice. Done before the
    // opening, it would cause no clash, because the window would start from 150.
    elsewhere.update(elsewhere.find(ID, id).value().set(DANFA2, 150));
    edit.type("DANFA2", "173,55");
    // The first answer agrees to save and the second refuses to overwrite the other station's 150,
    // so 173,55 is dropped and the window goes on from 150.
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?")
        .will_answer(Answer::No, "uloženo „150,00“, zde „173,55“");
    edit.click("Uložit");
    EXPECT_TRUE(edit.is_open());
    EXPECT_EQ(edit.text("DANFA2"), "150,00");
    EXPECT_EQ(stored(id)[DANFA2], 150);

    edit.type("DANFA2", "160");
    // One answer is enough this time: the window now starts from the stored 150, so 160 clashes
    // with nothing and the window closes after saving.
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    edit.click("Uložit");
    EXPECT_FALSE(edit.is_open());
    EXPECT_EQ(stored(id)[DANFA2], 160);
}

TEST_F(InvoiceBrowser, AnEmptyBookDoesNotOpen) {
    // Opening still returns a driver when the window refuses to appear, so the test asks the
    // driver whether it is open.
    EXPECT_FALSE(windows.open("FMFAKT", "D", true).is_open());
    EXPECT_EQ(prompts.last_text(), "Ve fakturách nejsou žádné nezaúčtované položky.");
}

TEST_F(InvoiceBrowser, AReaderOnlyViews) {
    const QString id = invoice("OF", 300);
    unposted_invoice("OF", 100);
    // The whole book is only for reading here, while the unposted list is fully allowed. The same
    // button "Pozn." is therefore enabled in one list and disabled in the other.
    grant_only({{Right::IssuedBrowse, Access::Restricted}, {Right::IssuedUnposted, Access::Allowed}});
    // Posting has a right of its own.
    EXPECT_TRUE(windows.open("FMFAKT", "O", true).is_enabled("Pozn."));
    FormDriver browser = windows.open("FMFAKT", "O");
    EXPECT_FALSE(browser.is_enabled("Dobrop."));
    EXPECT_FALSE(browser.is_enabled("Pozn."));
    GridDriver(browser, "xFAKT").click(0, "DR");
    browser.click("Otevřít");
    FormDriver shown = windows.active();
    EXPECT_FALSE(shown.is_enabled("Uložit"));
    EXPECT_FALSE(shown.is_enabled("Rozpárovat"));
    shown.close();
    EXPECT_EQ(stored(id)[ZUCFA], true);
}

TEST_F(InvoiceBrowser, AnInvoicePaidAtTheDeskIsUnpairedFromItsWindow) {
    // The sign follows the cash: paying a received invoice takes 1000 out of the desk, and an
    // issued one brings 1000 in.
    for (const auto& [kind, payment] : {std::pair{"DF", -1000}, std::pair{"OF", 1000}}) {
        const QString id = invoice(kind, 1000);
        ASSERT_TRUE(pair(cash(payment), id));
        ASSERT_TRUE(books_are_true(kh));
        FormDriver browser = windows.open("FMFAKT", QString(kind).left(1));
        GridDriver(browser, "xFAKT").click(0, "DR");
        browser.press("Return");
        FormDriver shown = windows.active();
        EXPECT_THAT(GridDriver(shown, "uhrady").texts("TEXT")[0].toStdString(), testing::StartsWith("PO-P1-"));
        prompts.will_answer(Answer::Yes, QString("proti faktuře ") + kind + "-1 ?");
        shown.click("Rozpárovat");
        // A list without payments shows one row with this text, so the test looks for the text and
        // not for zero rows.
        EXPECT_THAT(GridDriver(shown, "uhrady").texts("TEXT"), ElementsAre("žádné úhrady"));
        EXPECT_EQ(stored(id)[ZBYFA], 1000);
        EXPECT_TRUE(books_are_true(kh));
        // The browser was opened while the invoice was paid. It must now show the full 1000 as due
        // again without being reopened.
        EXPECT_EQ(GridDriver(browser, "xFAKT").text(0, "K úhradě v Kč"), "1 000,00");
        shown.close();
        browser.close();
    }
    // Checked after both rounds, so neither kind of invoice leaves a pairing record behind.
    EXPECT_TRUE(kh.table(PLAFA::table).is_empty());
}

TEST_F(InvoiceBrowser, ACorrectionOpensFromTheMenuAndStoresTheName) {
    const QString id = invoice("OF", 300);
    FormDriver browser = windows.open("FMFAKT", "O");
    GridDriver(browser, "xFAKT").click(0, "DR");
    prompts.will_choose(1);
    // The signal is sent directly, in place of a right click. Its handler runs before the next
    // line, so the menu choice must already be queued, and the correction is then the active
    // window.
    Q_EMIT browser.control<Button>("Otevřít").widget()->customContextMenuRequested({});
    FormDriver correction = windows.active();
    correction.fill("AD1FA", "Dvořák");
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    correction.click("Uložit");
    EXPECT_EQ(stored(id)[AD1FA], "Dvořák");
    EXPECT_EQ(GridDriver(browser, "xFAKT").text(0, "Název partnera"), "Dvořák");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(InvoiceBrowser, ACreditNoteIsVerifiedFromTheBrowser) {
    // The negative amount is what makes this invoice a credit note.
    const QString id = invoice("OF", -300);
    FormDriver browser = windows.open("FMFAKT", "O");
    GridDriver(browser, "xFAKT").click(0, "DR");
    windows.on_dialog("fmods_dobropis", [this](FormDriver& dialog) {
        // "Ověřený" proposes the working date, no earlier than the credit note's own; an earlier one is refused.
        dialog.choose("dobropis", "Ověřený");
        EXPECT_EQ(dialog.text("datum"), "15.01.2014");
        dialog.fill("datum", "05.01.2014").click("uložit");
        EXPECT_TRUE(dialog.is_open());
        EXPECT_EQ(prompts.last_text(), "Dobropis nelze ověřit ke dni před jeho vystavením 15.01.2014.");
        dialog.fill("datum", "03.03.2014").click("uložit");
    });
    browser.click("Dobrop.");
    EXPECT_EQ(stored(id)[DOBROPIS], 2);
    // The month of verification is stored as year and month in one number: 03.03.2014 gives
    // 201403.
    EXPECT_EQ(stored(id)[DDOBDFA], 201403);
    EXPECT_EQ(GridDriver(browser, "xFAKT").text(0, "Dob."), "2");
}

TEST_F(InvoiceBrowser, RevaluationWalksThroughTheGroups) {
    // Without an unpaid invoice in a foreign currency there is nothing to revalue, and the window
    // does not open.
    EXPECT_FALSE(windows.open("FMKURSFA", "D").is_open());
    EXPECT_EQ(prompts.take_texts().last(), "V saldokontu nejsou neuhrazené faktury v cizích měnách.");

    change_firm(kh.dod().set(DOD::UCETKR_V, 66300).set(DOD::UCETKR_N, 56300));
    const QString id = invoice("DE", 1000, 25.5_d);
    FormDriver form = windows.open("FMKURSFA", "D");
    EXPECT_EQ(form.text("kurs"), "25,000");
    form.fill("kurs", "25,2");
    form.click("přepočet");
    // The texts were taken once above, which emptied the list, so only the two messages of this
    // run are compared.
    EXPECT_THAT(prompts.take_texts(),
                ElementsAre("Počet zaúčtovaných faktur do výnosů: 1\nPočet zaúčtovaných faktur do "
                            "nákladů: 0",
                            "Konec přepočtu."));
    EXPECT_FALSE(form.is_open());
    // The debt of 1000 was booked at 25,5 as 25 500 Kč and is worth 25 200 Kč at 25,2. Owing a
    // supplier 300 less is a gain, hence one invoice under revenues and none under costs.
    EXPECT_EQ(stored(id)[ZBYFA], 25'200);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(InvoiceBrowser, ADoubleClickGivesTheChosenBlock) {
    Table& blocks = kh.table(BLOKYPOH::table);
    blocks.append(blocks.blank().set(BLOKYPOH::DRUBL, "IN").set(BLOKYPOH::NAZBL, "Insolvence"));
    const QString id = invoice("OF", 300);
    FormDriver browser = windows.open("FMFAKT", "O");
    // The block picked here is only the value to give; the double click in the column "Bl." writes
    // it to the invoice of that row.
    browser.choose("blok", "IN");
    GridDriver(browser, "xFAKT").double_click(0, "Bl.");
    EXPECT_EQ(stored(id)[BLOK], "IN");
    EXPECT_EQ(GridDriver(browser, "xFAKT").text(0, "Bl."), "IN");
}

}
}
