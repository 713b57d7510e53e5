/*
 * Types cash documents into the entry window by keyboard, as an operator would, and compares the
 * stored documents, the journal and the state of the form. A test usually opens the form with
 * begin, feeds it keys, saves and reads the result through documents and journal. Dialogs and
 * questions are given their answers before the key that raises them. Several tests let a second
 * station change or lock data between typing and saving. Desk P1 starts with 10 000 and PE with 1
 * 000 of its own currency.
 */
#include "dictionary/pokl.h"
#include "generalledger/period_closing.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

/// The six types of document are typed without the mouse.
struct CashEntryWindow : PostingTest {
    /// Passes the date and chooses the type by its letter.
    FormDriver begin(const QString& type) { return windows.open("FMPOKL0").keys("\n" + type + "\n"); }
    /// The number, the bulk number, the type, the signed amount and what is left open of it.
    QStringList documents() {
        // The amount is receipt less expense, so an expense of 1210 with nothing left open reads
        // "1/0 D -1210 0".
        QStringList texts;
        for (const Row& row : kh.table(POKLADNA::table).rows())
            texts << QString("%1/%2 %3 %4 %5")
                         .arg(row[CVUPO])
                         .arg(row[CVUPOH])
                         .arg(row[TYPPO], (row[CASPOP] - row[CASPOV]).normalized().to_string(),
                              row[ZBYPO].normalized().to_string());
        return texts;
    }
    // Needs at least one stored document, since back() on an empty list is undefined.
    Row last_document() { return kh.table(POKLADNA::table).rows().back(); }
    // Runs after each test of this fixture, so a test that leaves the books out of balance fails
    // even when its own checks pass.
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    WindowDriver windows{*this};
};

TEST_F(CashEntryWindow, PaysAnInvoiceFoundByItsNumber) {
    numbered_invoice("OF", 511, 700);
    const QString paid = numbered_invoice("OF", 512, 1'200);
    // Taken after the invoices are booked, so that journal(from) returns just the lines of the
    // payment.
    const RecordNumber from = next_line();
    FormDriver form = windows.open("FMPOKL0");
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    form.press("F2").keys("512\n");
    // 10 000 in the desk plus the 1 200 of invoice 512.
    EXPECT_EQ(form.text("Stav na konci:"), "11 200,00");
    EXPECT_TRUE(form.has_focus("uložit"));
    form.keys("\n");

    EXPECT_THAT(documents(), ElementsAre("1/0 F 1200 0"));
    EXPECT_EQ(last_document()[NAZ2PO], "Úhrada fa: 512");
    EXPECT_THAT(journal(from), ElementsAre("21100 MD 1200", "31100 Dal 1200"));
    EXPECT_TRUE(stored(paid)[FAKTURY::ZRUFA]);
    // After the save the form is ready for the next document, and the closing balance has become
    // the opening one.
    EXPECT_TRUE(form.has_focus("Typ položky:"));
    EXPECT_EQ(form.text("Stav na počátku:"), "11 200,00");
}

TEST_F(CashEntryWindow, PostsATaxDocument) {
    FormDriver form = begin("D").keys("\n1210\n");
    form.enter_to("NAZPO").keys("Papírnictví\nCZ123\nToner\n\n51800\n").press("Ctrl+Return");

    EXPECT_THAT(documents(), ElementsAre("1/0 D -1210 0"));
    // The typed 1210 includes tax at 21 %: 1000 goes to the expense account and 210 to the tax
    // account.
    EXPECT_THAT(journal(), ElementsAre("21100 Dal 1210", "34312 MD 210", "51800 MD 1000"));
    EXPECT_EQ(last_document()[DIC], "CZ123");
    EXPECT_EQ(last_document()[DRFPO], "UC");
}

TEST_F(CashEntryWindow, PrintsAUniversalDocumentFirstWhereTheFirmWantsIt) {
    change_firm(kh.dod().set(DOD::DTPD, true));
    const auto prints = capture_prints(station);
    // With DTPD set, the first Ctrl+Return prints and stores nothing; the Enter that follows saves
    // the document.
    FormDriver form = begin("U").keys("500\n\nVklad\nz banky\n").press("Ctrl+Return");
    EXPECT_THAT(prints->last_text().toStdString(), testing::HasSubstr("z banky"));
    EXPECT_TRUE(documents().empty());
    form.keys("\n");
    // No account was given, so the whole 500 stays open.
    EXPECT_THAT(documents(), ElementsAre("1/0 U 500 500"));
}

TEST_F(CashEntryWindow, SplitsADocument) {
    change_firm(kh.dod().set(DOD::PD_ROZ, true));
    numbered_invoice("OF", 7, 300);
    const RecordNumber from = next_line();
    windows.on_dialog("fmpokl_r", [](FormDriver& editor) {
        editor.keys("\n7\n").enter_to("řádek").keys("\nD");
        // The next line is offered what is left to split: 1000 less the invoice's 300.
        EXPECT_EQ(editor.text("Příj.:"), "700,00");
        editor.keys("15\n121\n").enter_to("UCET").keys("60400\n").enter_to("řádek").keys("\n");
        // 300 for the invoice and 121 for the tax document make 421.
        EXPECT_EQ(editor.text("Rozepsáno:"), "421,00");
        EXPECT_EQ(editor.press("PgUp").text("Příj.:"), "121,00");
        editor.press("Ctrl+Return");
    });
    // Answering No keeps the total at 1000 although only 421 was split, which leaves 579 open on
    // the R document.
    prompts.will_answer(Answer::No, "Opravit celkovou částku");
    FormDriver form = begin("R").keys("1000\n");
    form.enter_to("rozepsat").keys("\n");
    EXPECT_EQ(GridDriver(form, "split_lines").row_count(), 2);
    form.keys("\n");

    EXPECT_THAT(documents(), ElementsAre("1/0 R 1000 579", "1/0 F 300 0", "1/0 D 121 0"));
    EXPECT_THAT(journal(from),
                ElementsAre("21100 MD 300", "31100 Dal 300", "21100 MD 121", "34322 Dal 21", "60400 Dal 100"));
}

TEST_F(CashEntryWindow, TakesABulkReceipt) {
    // Starting at 41 sets the document numbers apart from a count of lines; the first number also
    // serves as the bulk number of all three.
    change(POKL::table, POKL::DRUPO, "P1", [](Row& desk) { desk.set(POKL::CISPOP, 41); });
    numbered_invoice("OF", 1, 234.56_d);
    numbered_invoice("OF", 2, 500);
    FormDriver form = begin("H").keys("Malý\n1\n\n\n2\n\n400\n9\nKříž\n50\n");
    // The invoice of 234.56 is taken as 235 in cash. With 400 and 50 the desk rises by 685, from
    // 10 000 to 10 685.
    EXPECT_EQ(form.text("Stav na konci:"), "10 685,00");
    form.press("Ctrl+Return");

    // Only the invoice paid in full is matched. The 400 towards the invoice of 500 stays wholly
    // open, and so does the 50 entered under number 9, which no invoice has.
    EXPECT_THAT(documents(), ElementsAre("41/41 F 235 0", "42/41 F 400 400", "43/41 F 50 50"));
    EXPECT_EQ(last_document()[NAZ2PO], "Malý");
    EXPECT_TRUE(form.has_focus("Řidič (2. řádek poznámky):"));
    EXPECT_EQ(GridDriver(form, "invoices").row_count(), 1);
}

TEST_F(CashEntryWindow, ABulkReceiptPaysTheCrownInvoiceOfANumberThatAEuroInvoiceHasToo) {
    const QString euros = invoice("OE", 100, 25);
    // Gives the euro invoice the same number 7 as the crown one, so the number alone does not
    // decide which is meant.
    change(FAKTURY::table, FAKTURY::ID, euros, [](Row& row) { row.set(FAKTURY::CISFA, 7); });
    const QString crowns = numbered_invoice("OF", 7, 500);
    FormDriver form = begin("H").keys("Malý\n7\n");
    EXPECT_EQ(form.text("Stav na konci:"), "10 500,00");
    form.press("Ctrl+Return");

    EXPECT_FALSE(prompts.has_shown("je v měně EUR")) << prompts.texts().join("\n").toStdString();
    EXPECT_THAT(documents(), ElementsAre("1/1 F 500 0"));
    EXPECT_TRUE(stored(crowns)[FAKTURY::ZRUFA]);
    // The euro invoice must keep its full 100 open, which shows that the payment did not touch it.
    EXPECT_EQ(stored(euros)[FAKTURY::ZBYFAM], 100);
}

TEST_F(CashEntryWindow, ASplitLineWhoseInvoiceAnotherStationPaidInFullWhileItWasTypedDoesNotPayItAgain) {
    change_firm(kh.dod().set(DOD::PD_ROZ, true));
    const QString paid = numbered_invoice("OF", 7, 1'000);
    windows.on_dialog("fmpokl_r", [&](FormDriver& editor) {
        editor.keys("\n7\n").enter_to("řádek").keys("\n");
        {
            // The other station pays the invoice after it was put on the split line but before
            // this form is saved. The block closes that station before the editor goes on.
            const auto other = second_station();
            Pokladna document(other->kh);
            fill(document, 1'000);
            ASSERT_TRUE(document.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, paid)));
        }
        editor.press("Ctrl+Return");
    });
    FormDriver form = begin("R").keys("1000\n");
    form.enter_to("rozepsat").keys("\n");
    prompts.will_answer(Answer::Yes, "Faktura OF-1 (Novák) byla mezitím uhrazena pokladním dokladem P1-1");
    form.keys("\n");

    // The other station's payment took number 1, so the split gets number 2. Its F line is stored
    // without the invoice, with all 1000 still open, and the invoice is not paid twice.
    EXPECT_THAT(documents(), ElementsAre("1/0 F 1000 0", "2/0 R 1000 0", "2/0 F 1000 1000"));
    EXPECT_EQ(stored(paid)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(prompts.last_text(), "Faktura OF-1 (Novák) už nemá nic k úhradě: doklad P1-2 s ní spárován nebyl a zbývá "
                                   "na něm zaúčtovat 1 000,00 Kč.");
}

TEST_F(CashEntryWindow, PaysOutASummaryExpense) {
    FormDriver form = begin("S").keys("Malý\n\n121\n5\n");
    form.enter_to("NAZPO").keys("Benzín").enter_to("UCET").keys("50100\n\nU40\n");
    // The second line takes over the text of the first, so it need not be typed again.
    EXPECT_EQ(form.text("NAZPO"), "Benzín");
    // Account 0 leaves the U line unposted: its 40 stays open and the journal holds only the 121,
    // split into 100 and 21.
    form.enter_to("UCET").keys("0\n\n").press("Ctrl+Return");

    EXPECT_EQ(prompts.last_text(), "Doklad byl uložen.");
    EXPECT_THAT(documents(), ElementsAre("1/1 D -121 0", "2/1 U -40 -40"));
    EXPECT_THAT(journal(), ElementsAre("21100 Dal 121", "34312 MD 21", "50100 MD 100"));
}

TEST_F(CashEntryWindow, ARefusedDocumentStaysOnTheForm) {
    // March lies outside the desk's period of 2014/01, so the date falls back to the last day of
    // January.
    FormDriver form = windows.open("FMPOKL0").keys("03.03.2014\n");
    EXPECT_EQ(form.text("Dne:"), "31.01.2014");
    // The first save fails for want of an amount. The 20 000 then typed exceeds the 10 000 in the
    // desk, which gives a warning on entry and a refusal on saving.
    form.press("Ctrl+Return").keys("\n20000\n\n").press("Ctrl+Return");
    EXPECT_THAT(prompts.take_texts(),
                ElementsAre("Datum neodpovídá aktuálnímu období pokladny.\nAktuální období pokladny je 2014/01. Do "
                            "dalšího období pokladna přejde jeho uzavřením v nabídce FINANCE / "
                            "Pokladny / Uzavření období v pokladnách.",
                            "Doplňte částku.", "Stav v pokladně je menší než 0. Doklad nebude možné uložit.",
                            "Zůstatek v pokladně je menší než nula."));
    EXPECT_TRUE(documents().empty());

    // No returns to the form with the amount still there; Yes to the later question lets it close.
    prompts.will_answer(Answer::No, "Ukončit zadávání bez uložení dokladu ?");
    EXPECT_EQ(form.press("Esc").text("Výdej:"), "20 000,00");
    prompts.will_answer(Answer::Yes, "Ukončit bez uložení dokladu ?");
    EXPECT_FALSE(form.close().is_open());
}

TEST_F(CashEntryWindow, AnAccountCorrectedAfterARefusalOpensNoLookup) {
    FormDriver form = begin("D").keys("\n1210\n");
    // Esc leaves the lookup without choosing an account, so 99999 stays on the line and the save
    // is refused.
    windows.on_dialog("hledau", [](FormDriver& lookup) { lookup.press("Esc"); });
    form.enter_to("NAZPO").keys("Papírnictví\nCZ123\nToner\n\n99999\n").press("Ctrl+Return");
    EXPECT_EQ(prompts.last_text(), "Neexistující účet 99999");
    EXPECT_EQ(form.focused(), "lines");
    // Focus is already on the lines, so the new account can be typed at once and the same document
    // saved.
    form.keys("51800\n").press("Ctrl+Return");
    EXPECT_THAT(documents(), ElementsAre("1/0 D -1210 0"));
}

TEST_F(CashEntryWindow, ARefusedLockKeepsTheTypedDocument) {
    FormDriver form = begin("U").keys("500\n\nVklad\nz banky\n");
    {
        const auto other = second_station();
        // While this lock is held the save cannot go through. The block releases it, and the
        // second Ctrl+Return stores the text typed before, with nothing entered again.
        const Lock held = other->kh.z_flock(HLAKNIF::table);
        form.press("Ctrl+Return");
        EXPECT_TRUE(documents().empty());
        EXPECT_EQ(form.text("Příjem:"), "500,00");
        EXPECT_EQ(form.text("NAZ2PO"), "z banky");
    }
    prompts.take_texts();
    form.press("Ctrl+Return");
    EXPECT_THAT(documents(), ElementsAre("1/0 U 500 500"));
    EXPECT_EQ(last_document()[NAZ2PO], "z banky");
}

TEST_F(CashEntryWindow, ADocumentWhosePeriodAnotherStationClosedMeanwhileSaysSo) {
    FormDriver form = begin("U").keys("500\n\nVklad\nz banky\n");
    {
        const auto other = second_station();
        PeriodClosing closing(other->kh, JournalBook::Cash);
        // Closing the period moves the desk to 2014/02 while the form still holds a January date.
        ASSERT_TRUE(closing.close_posting_period());
    }
    // This first save only moves the date to 28.02.2014 and says so. The operator can check it,
    // and the next Ctrl+Return stores the document in 201402.
    form.press("Ctrl+Return");
    EXPECT_EQ(prompts.last_text(), "Období pokladny 2014/01 bylo mezitím uzavřeno; doklad patří do období 2014/02 "
                                   "a jeho datum je nyní 28.02.2014. Zkontrolujte je a doklad uložte znovu.");
    EXPECT_TRUE(documents().empty());
    EXPECT_EQ(form.text("Příjem:"), "500,00");
    form.press("Ctrl+Return");
    EXPECT_THAT(documents(), ElementsAre("1/0 U 500 500"));
    EXPECT_EQ(last_document()[OBDPO], 201402);
}

TEST_F(CashEntryWindow, ChangesToAForeignDeskByItsKeyWithItsPersonsAndRate) {
    change(POKL::table, POKL::DRUPO, "PE", [](Row& desk) { desk.set(POKL::UZ_SCHV, 1); });
    FormDriver form = begin("H");
    windows.on_dialog("fmvyberp", [](FormDriver& picker) { picker.press("Down").press("Ctrl+Return"); });
    form.press("F3"); // The button is out of the Tab order.
    EXPECT_EQ(form.text("Typ položky:"), "Faktura-úhrada");
    // 10 units at a rate of 25,5 are stored as 255 crowns, while the balance shown is in the
    // desk's own currency: 1 000 + 10.
    form.keys("\n\n10\n25,5\n\n").press("Ctrl+Return");

    // The bulk number 0 shows that the bulk type H chosen before the change of desk no longer
    // applies.
    EXPECT_THAT(documents(), ElementsAre("1/0 F 255 255"));
    EXPECT_EQ(last_document()[UZ_SCHV], 1);
    EXPECT_EQ(form.text("Stav na počátku:"), "1 010,00");
}

}
}
