/*
 * Drives the payment-order and export-setting windows with simulated clicks and keys, then
 * compares grids, prompts, exported files, printouts and table rows with what they should be.
 * Tests put their rows into the tables first and then open a form, because the form's list is read
 * from them. Prompt answers, picked paths and dialog handlers are queued before the click or key
 * that needs them, since a nested dialog runs inside that very call. The fixture carries the
 * shared state, and its books are checked after each test.
 */
#include "dictionary/faktury.h"
#include "dictionary/nastimp.h"
#include "dictionary/uhradyk.h"
#include "dictionary/uhradyo.h"
#include "payments/export_settings.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "support/books_check.h"
#include "support/fake_program.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/pdf_text.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each test gets its own fixture object, so invoices, queued answers and dialog handlers do not
// leak from one test into the next.
struct PaymentOrderWindows : PostingTest {
    // Runs even when a test stops early at a failed ASSERT, so a form abandoned halfway must also
    // leave consistent books.
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    // Makes the invoice first and sets the payee account in a second step, because an invoice
    // without an account is refused when ticked. Tests about bad accounts overwrite UCTFA again
    // afterwards. The returned id is the key for invoice_row.
    QString received(const Decimal& amount, qint64 symbol) {
        const QString id = numbered_invoice("DF", symbol, amount);
        change(FAKTURY::table, FAKTURY::ID, id, [](Row& row) { row.set(FAKTURY::UCTFA, "35-1234567805/0100"); });
        return id;
    }
    // Looks the row up on each call and returns it by value, so a result taken before a form saves
    // does not show what it saved. The id must exist, as the found row is dereferenced unchecked.
    Row invoice_row(const QString& id) { return *kh.table(FAKTURY::table).find(FAKTURY::ID, id); }

    WindowDriver windows{*this};
};

TEST_F(PaymentOrderWindows, ThreeTickedInvoicesAndATemplateGoIntoTheFileByKeyboard) {
    const QString first = received(1000, 11);
    const QString second = received(500, 12);
    const QString third = received(200, 13);
    Table& templates = kh.table(UHRADYK::table);
    // This template supplies the 300,00 that lifts the total later, and its account and symbol
    // come back in the exported line as 1234567813 and 03000308: bank 0300 followed by 0308.
    templates.append(templates.blank()
                         .set(UHRADYK::AD1FA, "Nájem")
                         .set(UHRADYK::ZBYFA, 300)
                         .set(UHRADYK::UCTFA, "1234567813/0300")
                         .set(UHRADYK::KONFA, 308));
    const int record = add_export_setting(kh);
    // DD and MM in the file name are filled from the day of the order, so on 15 January the
    // pattern ABODDMM.TXT gives ABO1501.TXT, the name that is read back below.
    store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                         {"ABO", int(ExportKind::Abo), path() + "/", "ABODDMM.TXT", "1234567813/0300"});

    FormDriver form = windows.open("FMPRIKAZ");
    GridDriver invoices(form, "prikazyf");
    EXPECT_EQ(invoices.row_count(), 3);
    // A click in the tick ticks its row; Enter ticks the row and goes on to the next.
    invoices.click(0, "Ano");
    EXPECT_THAT(invoices.texts("Ano"), ElementsAre("A", "N", "N"));
    // The cell's box now lies over it; a click there is another click in the tick.
    invoices.click_on_top(0, "Ano");
    // The first click left an editing box above the cell. If that box swallowed clicks, the tick
    // would stay at "A" here and the user could not take it back with the mouse.
    EXPECT_THAT(invoices.texts("Ano"), ElementsAre("N", "N", "N"));
    invoices.click_on_top(0, "Ano");
    EXPECT_THAT(invoices.texts("Ano"), ElementsAre("A", "N", "N"));
    // Down moves from row 0 to row 1, the first Return ticks row 1 and goes on to row 2, and the
    // second ticks row 2. That turns "A", "N", "N" into three ticks.
    form.press("Down").press("Return").press("Return");
    EXPECT_THAT(invoices.texts("Ano"), ElementsAre("A", "A", "A"));
    // Cuts the third payment from 200 to 100, so the sum of the ticked rows becomes 1000 + 500 +
    // 100 = 1600. The invoice stays partly unpaid, which the end of the test relies on.
    invoices.click(2, "Částka");
    form.keys("100").press("Return");
    EXPECT_EQ(form.text("sumfakt"), "1 600,00");
    // Capturing has to start before Ctrl+P, as the print is looked up right after the key.
    const auto prints = capture_prints(station);
    form.press("Ctrl+P");
    EXPECT_EQ(prints->last().layout, "r1pfakt");

    form.press("Ctrl+PgDown");
    // The handler is registered before the click on "vzory" because the template dialog opens and
    // closes within that click. The chosen template adds 300 to the 1600 of the invoices.
    windows.on_dialog("fmuhradyk", [](FormDriver& dialog) { dialog.click("vyber"); });
    form.click("vzory");
    EXPECT_EQ(form.text("sumcelk"), "1 900,00");

    // Ctrl+Return below opens this dialog, writes the file and then asks whether it was made
    // without errors. Both replies must be waiting by then. The Yes is what lets the form mark the
    // invoices and close.
    windows.on_dialog("fmprikgen", [](FormDriver& dialog) { dialog.press("Ctrl+Return"); });
    prompts.will_answer(Answer::Yes, "Proběhlo vytváření souboru bez chyb ?");
    EXPECT_EQ(form.text("tisk"), "Export");
    form.press("Ctrl+Return");
    EXPECT_FALSE(form.is_open());
    const QString file = decode(read_file(path("ABO1501.TXT")));
    // Amounts stand in hundredths: 1 900,00 becomes 190000, and the template's 300,00 becomes
    // 30000. The header's total therefore covers invoices and templates together, followed by the
    // date 150114.
    EXPECT_THAT(file.toStdString(), HasSubstr("2 1234567813 190000 150114\r\n"));
    EXPECT_THAT(file.toStdString(), HasSubstr("1234567813 30000 0 03000308 0 \r\n"));
    EXPECT_TRUE(invoice_row(first)[FAKTURY::PLCFA]);
    EXPECT_TRUE(invoice_row(second)[FAKTURY::PLCFA]);
    // Of the 200 invoiced, 100 was ordered and is recorded here. The first two were ordered in
    // full and carry the PLCFA mark instead.
    EXPECT_EQ(invoice_row(third)[FAKTURY::CPLFA], 100_d);

    FormDriver again = windows.open("FMPRIKAZ");
    GridDriver offered(again, "prikazyf");
    // Only the remainder of the third invoice is offered again, 200 - 100 = 100. The fully ordered
    // ones are gone from the list, so they cannot be ordered twice by reopening the form.
    EXPECT_THAT(offered.texts("Částka"), ElementsAre("100,00"));
    again.close();
}

TEST_F(PaymentOrderWindows, EscAsksBeforeTheTicksAreLostAndLeavesAnUntickedListAtOnce) {
    received(1000, 11);
    FormDriver form = windows.open("FMPRIKAZ");
    GridDriver invoices(form, "prikazyf");
    invoices.click(0, "Ano");
    invoices.click(0, "Částka");
    // No must leave both the window and the tick as they were; only the later Yes throws the tick
    // away.
    prompts.will_answer(Answer::No, "Konec bez uložení změn ?");
    form.press("Esc");
    EXPECT_TRUE(form.is_open());
    EXPECT_THAT(invoices.texts("Ano"), ElementsAre("A"));
    prompts.will_answer(Answer::Yes, "Konec bez uložení změn ?");
    form.press("Esc");
    EXPECT_FALSE(form.is_open());

    FormDriver again = windows.open("FMPRIKAZ");
    // Nothing is ticked in the new window, so Esc closes it without a question and no answer is
    // queued.
    again.press("Esc");
    EXPECT_FALSE(again.is_open());
    // Both questions came from the first window, one answered No and one Yes. A third would mean
    // that the unticked list had asked as well.
    EXPECT_EQ(prompts.take_texts().count("Konec bez uložení změn ?"), 2);
}

TEST_F(PaymentOrderWindows, TickingAnInvoiceWhosePayeeAccountFailsSaysWhy) {
    const QString bad = received(1000, 11);
    // Overwrites the valid account from received with one whose last digit is off. Under the Czech
    // account weights 1234567814 sums to 243, which 11 does not divide, while 1234567813 gives 242
    // = 22 × 11.
    change(FAKTURY::table, FAKTURY::ID, bad, [](Row& row) { row.set(FAKTURY::UCTFA, "1234567814/0300"); });
    const QString bare = received(500, 12);
    // An empty account takes a different message from a malformed one, so both cases are set up.
    change(FAKTURY::table, FAKTURY::ID, bare, [](Row& row) { row.set(FAKTURY::UCTFA, ""); });
    FormDriver form = windows.open("FMPRIKAZ");
    GridDriver invoices(form, "prikazyf");
    invoices.click(0, "Ano");
    EXPECT_EQ(prompts.last_text(), "Fakturu VS 11 nelze zařadit do příkazu: účet příjemce \"1234567814/0300\" neprošel "
                                   "kontrolou. Opravte ho ve sloupci Účet příjemce.");
    EXPECT_EQ(invoices.current_row(), 0) << "the account is to be mended in that row";
    // The same refusal has to work from the keyboard: Down reaches row 1, and Return tries to tick
    // it.
    form.press("Down").press("Return");
    EXPECT_EQ(prompts.last_text(), "Fakturu VS 12 nelze zařadit do příkazu: nemá účet příjemce. Doplňte ho ve sloupci "
                                   "Účet příjemce.");
    EXPECT_THAT(invoices.texts("Ano"), ElementsAre("N", "N"));
    // The space bar ticks in place, as in the foreign orders.
    received(300, 13);
    // The list was filled when the form opened, so it is opened anew to show the third invoice as
    // row 2. Both ticks were refused, hence closing asks nothing.
    form.close();
    form = windows.open("FMPRIKAZ");
    GridDriver again(form, "prikazyf");
    again.click(2, "Ano");
    EXPECT_THAT(again.texts("Ano"), ElementsAre("N", "N", "A"));
    form.press("Space");
    EXPECT_THAT(again.texts("Ano"), ElementsAre("N", "N", "N"));
    // Unlike Enter, Space does not go on to the next row.
    EXPECT_EQ(again.current_row(), 2);
    // The row stands at "N" here. Were both halves of the double click to toggle, it would end at
    // "N" again.
    again.double_click(2, "Ano");
    EXPECT_THAT(again.texts("Ano"), ElementsAre("N", "N", "A")) << "a double click ticks once";
    // The double click left a tick standing, so this close does ask and needs its answer queued.
    prompts.will_answer(Answer::Yes, "Konec bez uložení změn ?");
    form.close();
}

TEST_F(PaymentOrderWindows, ALayoutFileThatCannotBeReadLeavesTheLayoutBeingEdited) {
    const int record = add_export_setting(kh);
    store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                         {"Pevný", int(ExportKind::FixedWidth), path() + "/", "PRIKDDMM.TXT", "1234567813/0300"});
    // One layout line follows the "#" line, which is why the editor opens with a single row.
    store_export_layout(kh, kh.table(NASTIMP::table).read(record), "#\r\ncastka\tc\tN\t12\t2\t2\t1\r\n");
    FormDriver settings = windows.open("FMNASTDF");
    GridDriver(settings, "nastimp").go_to("Název importu", "Pevný");
    // Starts at a count no grid can have, so the comparison at the end also fails if the dialog
    // handler never ran.
    int rows = -1;
    // Runs inside the click on "dalsi". It picks a file that was not created, imports it, and
    // counts the rows while the editor is still open, because the count is what a failed import
    // must not change.
    windows.on_dialog("nast_txt", [&](FormDriver& editor) {
        EXPECT_EQ(GridDriver(editor, "pexport").row_count(), 1);
        prompts.will_pick(path("nic.txt"));
        editor.click("imp");
        rows = GridDriver(editor, "pexport").row_count();
        editor.press("Escape");
    });
    settings.click("dalsi");
    EXPECT_THAT(prompts.last_text().toStdString(), HasSubstr("nic.txt"));
    EXPECT_EQ(rows, 1);
    settings.close();
}

TEST_F(PaymentOrderWindows, TheForeignOrdersAnswerTheKeysOfTheCrownOnes) {
    invoice("DE", 100, 25);
    invoice("DE", 50, 25);
    FormDriver form = windows.open("FMPRIKAZ2");
    GridDriver payments(form, "prik_cm");
    ASSERT_EQ(payments.row_count(), 2);
    // Enter toggles and moves on here as well: the first Return unticks row 0 and goes to row 1,
    // the second ticks row 1, giving "N", "A".
    payments.click(0, "A");
    EXPECT_THAT(payments.texts("A"), ElementsAre("A", "N"));
    form.press("Return");
    EXPECT_EQ(payments.current_row(), 1);
    form.press("Return");
    EXPECT_THAT(payments.texts("A"), ElementsAre("N", "A"));
    payments.click(0, "A");
    EXPECT_THAT(payments.texts("A"), ElementsAre("A", "A"));
    form.press("Space");
    EXPECT_THAT(payments.texts("A"), ElementsAre("N", "A"));
    // Row 0 was ticked again by the click and unticked by Space, so only the payment of 50 counts
    // towards the sum.
    EXPECT_EQ(form.text("celkem"), "50,00");
    // A blank typed into a text of the payment is a blank, not a tick.
    payments.click(0, "Var.s. připojených faktur");
    // The closing newline confirms the text. The blank in "INV 7" must reach the cell rather than
    // act as the Space that toggles the tick.
    form.keys("INV 7\n");
    EXPECT_EQ(payments.text(0, "Var.s. připojených faktur"), "INV 7");
    EXPECT_THAT(payments.texts("A"), ElementsAre("N", "A"));

    prompts.will_answer(Answer::No, "Konec bez uložení změn ?");
    form.press("Esc");
    EXPECT_TRUE(form.is_open());
    EXPECT_THAT(payments.texts("A"), ElementsAre("N", "A"));
    prompts.will_answer(Answer::Yes, "Konec bez uložení změn ?");
    form.press("Esc");
    EXPECT_FALSE(form.is_open());
}

TEST_F(PaymentOrderWindows, NovyAndEnterAddAnExportSettingButEnterDeletesNone) {
    FormDriver form = windows.open("FMNASTDF");
    // Reads the latest message anew on each call, so it must be called right after the click it is
    // to examine.
    const auto asked = [&] { return std::pair(prompts.messages.back().text, prompts.messages.back().default_answer); };
    prompts.will_answer(Answer::Yes);
    form.click("Nový");
    EXPECT_EQ(asked(), std::pair(QString("Založit nový export do banky ?"), std::optional(Answer::Yes)));
    prompts.will_answer(Answer::No);
    // The default answer is what a bare Enter would give. It is No for deleting and Yes for
    // adding, so a careless Enter never removes a setting.
    form.click("Smazat");
    EXPECT_EQ(asked().second, std::optional(Answer::No));
}

TEST_F(PaymentOrderWindows, AnExportFolderLongerThanItsFieldIsRefusedBeforeAnythingIsMadeOrStored) {
    const int record = add_export_setting(kh);
    FormDriver form = windows.open("FMNASTDF");
    GridDriver(form, "nastimp").go_to("Název importu", "Nový export");
    // The part below the temporary folder is 62 characters by itself, so the path exceeds the
    // limit of 60 wherever that folder lies.
    const QString too_long = path("exporty-plateb-do-banky-za-rok-2014/komercni-banka-ucet-hlavni");
    prompts.will_pick(too_long);
    form.double_click("SOUBVF");
    EXPECT_THAT(prompts.last_text().toStdString(), HasSubstr("je příliš dlouhá. Může mít nejvýše 60 znaků."));
    EXPECT_FALSE(QFileInfo::exists(too_long)) << "no folder is offered for a path that cannot be kept";
    // The refusal must come before the store, otherwise a shortened path could end up in the
    // record.
    EXPECT_EQ(kh.table(NASTIMP::table).read(record)[NASTIMP::SOUBVF].trimmed(), "");

    const QString fits = path("platby-kb");
    // A path that fits but does not exist leads to the question about creating it, so the pick and
    // the Yes are queued together.
    prompts.will_pick(fits).will_answer(Answer::Yes, "Požadovaná složka neexistuje.\nMá se vytvořit ?");
    form.double_click("SOUBVF");
    EXPECT_TRUE(QFileInfo(fits).isDir()) << prompts.texts().join('\n').toStdString();
    // Compared through the program's paths, since the stored form may spell the same folder
    // differently.
    EXPECT_TRUE(kh.paths().is_same(kh.table(NASTIMP::table).read(record)[NASTIMP::SOUBVF], fits));
    form.close();

    // Nor is it stored without the window.
    EXPECT_FALSE(store_export_target(kh, kh.table(NASTIMP::table).read(record), too_long, "PRIKDDMM.TXT"));
    // The refused store leaves the earlier folder in place instead of blanking it.
    EXPECT_TRUE(kh.paths().is_same(kh.table(NASTIMP::table).read(record)[NASTIMP::SOUBVF], fits));
}

TEST_F(PaymentOrderWindows, TheOrdersPrintWhatIsOpenWhenPrintedAndNothingIsAskedWithoutAPrint) {
    // Stands in for the system's printer query: with -d it names the default printer, otherwise it
    // lists the one printer, Laser.
    const FakeProgram printers{"lpstat", R"(if [ $1 = -d ]; then echo "default: Laser"; else echo Laser; fi)"};
    // The empty loop leaves the last argument in $file, which is the document. It is copied under
    // the name in $2, the printer, so the print can be read back as Laser.pdf.
    const FakeProgram spooler{"lp", "for file; do :; done; cp $file " + path().toUtf8() + "/$2.pdf"};
    const QString paid = received(1000, 11);
    const QString kept = received(500, 12);
    Table& others = kh.table(UHRADYO::table);
    others.append(others.blank().set(UHRADYO::ZBYFA, 70).set(UHRADYO::UCTFA, "1234567813/0300"));
    // The form holds them for itself alone.
    kh.session().close(UHRADYO::table.alias);
    FormDriver form = windows.open("FMPRIKAZ");
    GridDriver invoices(form, "prikazyf");
    invoices.click(0, "Ano");
    invoices.click(1, "Ano");

    // "konec" in the payer's dialog prints nothing, and so nothing is asked or marked.
    windows.on_dialog("fmprikt", [](FormDriver& dialog) { dialog.click("konec"); });
    // No answer is queued for this first attempt; the check below that no text was shown proves
    // that leaving the dialog ends the whole run.
    form.press("Ctrl+Return");
    EXPECT_TRUE(form.is_open());
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
    EXPECT_THAT(invoices.texts("Ano"), ElementsAre("A", "A"));
    EXPECT_EQ(form.text("sumost"), "70,00");

    // The first invoice is paid at another station while the print dialog stands open.
    windows.on_dialog("fmprikt", [](FormDriver& dialog) { dialog.click("tisk"); });
    windows.on_dialog("fm_tiskw", [&](FormDriver& dialog) {
        {
            // The inner braces let the second station go before printing continues. Its expense of
            // -1000 settles the first invoice, although that invoice is still ticked in the open
            // form.
            const auto there = second_station();
            Pokladna expense(there->kh);
            fill(expense, -1000);
            ASSERT_TRUE(expense.sparovat(*there->kh.table(FAKTURY::table).find(FAKTURY::ID, paid)));
        }
        // Printing has to look at the invoices again at this point. With the rows as ticked, the
        // settled 1 000,00 would be ordered a second time.
        dialog.click("tisk");
        dialog.press("Esc");
    });
    prompts.will_answer(Answer::Yes, "Proběhl tisk příkazů k úhradě správně ?");
    form.press("Ctrl+Return");
    EXPECT_FALSE(form.is_open());
    EXPECT_TRUE(prompts.has_shown("Faktura " + invoice_named(invoice_row(paid)) + " byla mezitím uhrazena"))
        << prompts.texts().join("\n").toStdString();
    const QString printed = pdf_pages(path("Laser.pdf")).join(" ");
    EXPECT_THAT(printed.toStdString(), HasSubstr("500,00"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("Celkem 1 položek 70,00"));
    EXPECT_THAT(printed.toStdString(), testing::Not(HasSubstr("1 000,00")));
    // Settled elsewhere and left out of the print, the first invoice must not be marked as
    // ordered. The second is marked, and the one-off payment is removed once its order is printed.
    EXPECT_FALSE(invoice_row(paid)[FAKTURY::PLCFA]);
    EXPECT_TRUE(invoice_row(kept)[FAKTURY::PLCFA]);
    EXPECT_TRUE(kh.table(UHRADYO::table).rows().empty());
}

TEST_F(PaymentOrderWindows, ASecondStationIsToldThatAnotherStationPreparesTheOrders) {
    FormDriver form = windows.open("FMPRIKAZ");
    // The first form stays open while the second station tries, as that is what makes its window
    // refuse to open.
    const auto other = second_station();
    WindowDriver elsewhere(*other);
    const FormDriver there = elsewhere.open("FMPRIKAZ");
    EXPECT_FALSE(there.is_open());
    EXPECT_EQ(other->prompts.last_text(), "Příkazy k úhradě právě připravuje jiná stanice.\nZkuste to, až je dokončí.");
    form.close();
}

}
}
