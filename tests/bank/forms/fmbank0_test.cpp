/*
 * Types bank statements into FMBANK0 by keyboard and compares the boxes on the screen with the
 * stored items and the journal lines. begin brings the window to the item's own boxes, the test
 * types the rest and Ctrl+Return saves, after which the window stays open for the next item.
 * Dialog handlers and answers are set before the keys that call for them. TearDown checks the
 * books after each test, including those where nothing was stored.
 */
#include "dictionary/uctyb.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;
using testing::ElementsAre;

/// A statement is typed without the mouse.
struct BankEntryWindow : PostingTest {
    /// Types the statement's number, passes the date and chooses the type by its letter.
    FormDriver begin(const QString& type) { return windows.open("FMBANK0").keys("3\n\n" + type + "\n"); }
    /// The number, the type, the amount and what is left open of it.
    QStringList items() {
        QStringList texts;
        // The amounts are normalized, so an item reads "3001 F -1200 0" with no decimals, unlike
        // the "-1 200,00" of the boxes.
        for (const Row& row : kh.table(PLATBY::table).rows())
            texts << QString("%1 %2 %3 %4")
                         .arg(row[CVUPL])
                         .arg(row[TYPPL], row[CASPL].normalized().to_string(), row[ZBYPL].normalized().to_string());
        return texts;
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    WindowDriver windows{*this};
};

TEST_F(BankEntryWindow, PaysAnInvoiceFoundByItsSymbolAndGoesOnToTheNextItem) {
    // A second open invoice of another amount shows that the symbol 512 decides which one is paid.
    numbered_invoice("DF", 511, 700);
    const QString paid = numbered_invoice("DF", 512, 1'200);
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    FormDriver form = begin("F").keys("512\n");
    EXPECT_EQ(form.text("Částka +/-:"), "-1 200,00");
    EXPECT_EQ(form.text("Stav na konci:"), "-1 200,00");
    EXPECT_EQ(form.text("Popis:"), "Novák");
    // Taken just before the save, so that journal(from) holds the lines of this item alone.
    const RecordNumber from = next_line();
    form.press("Ctrl+Return");

    EXPECT_THAT(items(), ElementsAre("3001 F -1200 0"));
    EXPECT_THAT(journal(from), ElementsAre("22100 Dal 1200", "32100 MD 1200"));
    EXPECT_TRUE(stored(paid)[FAKTURY::ZRUFA]);
    // The statement goes on: the focus skips its number and date, and the closing balance of the
    // first item, -1 200,00, is the opening one of the next.
    EXPECT_TRUE(form.has_focus("Typ položky:"));
    EXPECT_EQ(form.text("Stav na počátku:"), "-1 200,00");
    EXPECT_EQ(form.text("Částka +/-:"), "0,00");
}

TEST_F(BankEntryWindow, PostsAUniversalItemOnTheAccountTheUserChose) {
    // The first Enter passes the box before the amount and leaves it empty.
    FormDriver form = begin("U").keys("\n2500\nVklad hotovosti\n");
    form.click(" účtovat");
    EXPECT_TRUE(form.is_enabled("lines"));
    form.keys("26100\n").press("Ctrl+Return");

    EXPECT_THAT(items(), ElementsAre("3001 U 2500 0"));
    EXPECT_THAT(journal(), ElementsAre("22100 MD 2500", "26100 Dal 2500"));
    EXPECT_EQ(kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value()[UCTYB::ZUSTUC], 2'500);
}

TEST_F(BankEntryWindow, AnItemWhosePostingWasErasedIsLeftOpen) {
    FormDriver form = begin("U").keys("\n-300\nNájem\n");
    form.click(" účtovat");
    prompts.will_answer(Answer::Yes, "Vymazat zaúčtování dokladu ?");
    form.click("Vymazat účtování");
    // Once the posting is erased, the lines can't be edited. The item is still stored, with its
    // whole amount of -300 left open and no journal line.
    EXPECT_FALSE(form.is_enabled("lines"));
    form.press("Ctrl+Return");
    EXPECT_THAT(items(), ElementsAre("3001 U -300 -300"));
    EXPECT_THAT(journal(), testing::IsEmpty());
}

TEST_F(BankEntryWindow, AnItemOnAForeignAccountIsTypedAtItsRate) {
    Table& accounts = kh.table(UCTYB::table);
    // A copy of the first account serves as the pattern, so only what makes the account a foreign
    // one is set. Its own ledger account, 22110, tells its journal lines from those of B1.
    Row account = *accounts.first();
    account.set(UCTYB::DRUUC, "BE").set(UCTYB::NAZUC, "Devizový účet").set(UCTYB::CIZMUC, true);
    accounts.append(account.set(UCTYB::MENAUC, "EUR").set(UCTYB::UCTUC, 22110));
    // One step down from the first account reaches the one just added.
    windows.on_dialog("fmvyberb", [](FormDriver& picker) { picker.press("Down").press("Ctrl+Return"); });
    FormDriver form = windows.open("FMBANK0").click(" změnit");
    EXPECT_EQ(form.text("BANPL"), "BE");
    EXPECT_TRUE(form.has_focus("Číslo výpisu:"));
    // The amount is typed in the foreign currency and followed by its rate: -40 at 25,5 gives -1
    // 020,00 crowns. The journal is kept in crowns, while ZUSTMUC moves by -40.
    form.keys("2\n\nU\n\n-40\n25,5\n");
    EXPECT_EQ(form.text("Částka:"), "-1 020,00");
    form.keys("Poplatek\n").click(" účtovat").keys("56800\n").press("Ctrl+Return");

    EXPECT_THAT(items(), ElementsAre("2001 U -1020 0"));
    EXPECT_THAT(journal(), ElementsAre("22110 Dal 1020", "56800 MD 1020"));
    EXPECT_EQ(accounts.find(UCTYB::DRUUC, "BE").value()[UCTYB::ZUSTMUC], -40);
    EXPECT_EQ(form.text("kurz:"), "25,500");
}

TEST_F(BankEntryWindow, ADateOutsideThePeriodIsKeptOnlyWhenTheUserSaysSo) {
    FormDriver form = windows.open("FMBANK0").keys("\n");
    // Ne puts the old date back and leaves the focus in its box; Ano keeps the March date,
    // although the question says that the posting goes to January.
    prompts.will_answer(Answer::No);
    form.keys("15.03.2014\n");
    EXPECT_EQ(prompts.last_text(),
              "Datum neodpovídá aktuálnímu období banky.\nDoklad bude zaúčtován do období 2014/01.\nPokračovat?");
    EXPECT_TRUE(form.has_focus("Ze dne:"));
    EXPECT_EQ(form.text("Ze dne:"), "31.01.2014");

    prompts.will_answer(Answer::Yes);
    form.keys("15.03.2014\n");
    EXPECT_TRUE(form.has_focus("Typ položky:"));
    EXPECT_EQ(form.text("Ze dne:"), "15.03.2014");
}

TEST_F(BankEntryWindow, ARefusedItemStaysOnTheScreenAndLeavingAsksFirst) {
    FormDriver form = begin("U").keys("\n").press("Ctrl+Return");
    EXPECT_EQ(prompts.last_text(), "Platba nemá zadanou částku.");
    EXPECT_TRUE(form.has_focus("Částka +/-:"));

    const auto other = second_station();
    // The other station holds the table to the end of the test, so the item with a valid amount
    // can't be stored either.
    const Lock held = other->kh.z_flock(PLATBY::table);
    form.keys("300\nÚroky\n").press("Ctrl+Return");
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(form.text("Částka +/-:"), "300,00");
    EXPECT_EQ(form.text("Popis:"), "Úroky");

    // The item is still unsaved, so leaving raises the question, and Ne returns the focus to the
    // amount.
    prompts.will_answer(Answer::No, "Ukončit zadávání bez uložení dokladu ?");
    form.click("konec");
    EXPECT_TRUE(form.is_open());
    EXPECT_TRUE(form.has_focus("Částka +/-:"));
}

}
}
