/*
 * Drives the issuing windows with keystrokes and clicks and checks the result in the tables behind
 * them, in the printed PDF and in the mail received by a local server. The usual path starts in an
 * invoice editor, whose save stores a copy in OPISY and a staged row in FAKTURYR; the staging list
 * numbers that row, Faktura posts it, and the list books it into FAKTURY. Some tests open a second
 * station on the same data to check conflicting saves, refreshing and locks. Dialog handlers and
 * answers to questions are set before the key or click that raises them.
 */
#include "dictionary/afm.h"
#include "dictionary/dodf.h"
#include "dictionary/fakturyr.h"
#include "dictionary/faktvz.h"
#include "dictionary/opisy.h"
#include "dictionary/opisy_fa.h"
#include "dictionary/uzivatel.h"
#include "dictionary/vstup.h"
#include "frame/mail.h"
#include "invoices/staging.h"
#include "issuing/invoice_rows.h"
#include "issuing/invoicing_preparation.h"
#include "issuing/issued_list.h"
#include "issuing/tisk_fa.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/loopback_server.h"
#include "support/pdf_text.h"
#include "support/posting_fixture.h"
#include "ui/grid/kh_grid.h"
#include "ui/windows/frm_admin.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace vorn {
namespace {

/// Issued invoices typed from the keyboard, staged, and booked from the staging list.
struct IssuingWindows : PostingTest {
    // Customer 501 has 21 days to pay, the invoice series starts at 214001, and a question that a
    // test does not answer itself gets Yes. A test that needs a refusal must queue it with
    // will_answer.
    IssuingWindows() {
        Table& partners = kh.table(AFM::table);
        partners.append(partners.blank()
                            .set(AFM::FCIS, 501)
                            .set(AFM::FNA1, "Odběratel s.r.o.")
                            .set(AFM::FICO, 25596641)
                            .set(AFM::FSPL, 21));
        kh.save_only_row(DODF::table, kh.dodf().set(DODF::DFAK, 214001));
        prompts.standing_answer = Answer::Yes;
    }
    // Runs after each test of this fixture and of the one derived from it, so a test that only
    // types or prints also has to leave the books in order.
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    WindowDriver windows{*this};
};

// Follows one invoice through the whole path: 2 × 1000 with 21 % VAT is 2420, and the same amount
// must appear in the stored copy, the staged row and the booked invoice.
TEST_F(IssuingWindows, ATaxInvoiceIsTypedStagedAndBooked) {
    FormDriver editor = windows.open("FMTIFAKT", "", "");
    EXPECT_EQ(editor.text("CIS").trimmed(), "214001");
    editor.enter_to("OCFM").keys("501\n");
    EXPECT_EQ(editor.text("ONA1").trimmed(), "Odběratel s.r.o.");
    EXPECT_FALSE(editor.is_enabled("ONA1"));
    EXPECT_EQ(editor.text("OSPL").trimmed(), "21");
    // Each Enter ends a cell: name, quantity 2, a cell passed over, price 1000, rate 21. The
    // string depends on the order of the grid's columns, and the other tests type their lines in
    // the same form.
    editor.click("zbozi").keys("Služba\n2\n\n1000\n21\n");
    // Enter in the rate goes on with the next line's first cell, even past the last.
    const KhGrid& lines = editor.control<KhGrid>("zbozi");
    // Positions count from zero, so 1 is the line after the one just typed.
    EXPECT_EQ(std::pair(lines.cursor().position(), lines.current_column()), std::pair(1, lines.column_of("ZNAZ")));
    // Tab stays in the grid, so the print is reached by its key.
    bool printed = false;
    // The handler must be in place before Ctrl+P, because the dialog is opened and closed within
    // that press; the flag then proves that it came at all.
    windows.on_dialog("fm_tiskw", [&](FormDriver& dialog) { printed = true, dialog.press("Esc"); });
    editor.press("Ctrl+P");
    EXPECT_TRUE(printed);
    editor.press("Ctrl+Return");

    const std::vector<Row> copies = kh.table(OPISY::table).rows();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0][OPISY::CIS], 214001);
    EXPECT_EQ(copies[0][OPISY::OCASTKA], 2420);
    EXPECT_EQ(kh.dodf()[DODF::DFAK], 214002);
    // The editor goes on with the next invoice.
    EXPECT_TRUE(editor.is_open());
    EXPECT_EQ(editor.text("CIS").trimmed(), "214002");

    const std::vector<Row> staged = kh.table(FAKTURYR::table).rows();
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged[0][FAKTURY::CASFA], 2420);
    EXPECT_EQ(staged[0][FAKTURY::CFMFA], 501);
    // The list numbers the staged invoice, the invoice is loaded by its ID, posted and saved, and
    // then ulozfa books it. The row was read before the numbering but still serves, since only its
    // ID is used.
    Staging list(kh, *staging_mode("O"));
    list.ocisluj(true);
    Faktura invoice(kh);
    ASSERT_TRUE(invoice.nacti(staged[0][FAKTURY::ID]));
    ASSERT_TRUE(invoice.uctovat() && invoice.uloz());
    EXPECT_EQ(list.ulozfa(false).saved, 1);
    EXPECT_EQ(kh.table(FAKTURY::table).find(FAKTURY::CISFA, 214001).value()[FAKTURY::CASFA], 2420);
}

TEST_F(IssuingWindows, ACompanyNumberKeepsItsLeadingZero) {
    Table& partners = kh.table(AFM::table);
    // The company number is stored as a number, so 01234567 goes in as 1234567, and the editor has
    // to pad it back to eight digits.
    partners.append(partners.blank().set(AFM::FCIS, 502).set(AFM::FNA1, "Nula a syn").set(AFM::FICO, 1234567));
    FormDriver editor = windows.open("FMTIFAKT", "", "");
    editor.enter_to("OCFM").keys("502\n");
    EXPECT_EQ(editor.text("OICO").trimmed(), "01234567");
}

// The copy takes over the customer and the lines, so its total is again 500 + 21 % = 605, but it
// gets the next number and an ID of its own. With the old ID the save would change the first
// invoice instead of adding a second.
TEST_F(IssuingWindows, ACopyOfAStoredInvoiceIsSavedUnderTheNextNumber) {
    FormDriver editor = windows.open("FMTIFAKT", "", "");
    editor.enter_to("OCFM").keys("501\n");
    editor.click("zbozi").keys("Služba\n1\n\n500\n21\n");
    editor.press("Ctrl+Return");
    // A part of the customer's name in lower case is enough to find the invoice.
    windows.on_dialog("fmvyb_opis", [](FormDriver& dialog) { dialog.fill("Hledat:", "odběr").click("Vyber"); });
    editor.click("Načíst");
    EXPECT_EQ(editor.text("CIS").trimmed(), "214002");
    EXPECT_EQ(editor.text("ONA1").trimmed(), "Odběratel s.r.o.");
    editor.press("Ctrl+Return");

    const std::vector<Row> copies = kh.table(OPISY::table).rows();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1][OPISY::CIS], 214002);
    EXPECT_EQ(copies[1][OPISY::OCASTKA], 605);
    EXPECT_NE(copies[1][OPISY::ID], copies[0][OPISY::ID]);
    EXPECT_EQ(kh.table(FAKTURYR::table).rows().size(), 2u);
}

TEST_F(IssuingWindows, TheSettingsHaveTheSavedInvoiceConfirmedWithItsPosting) {
    // With UCTFAKT set, saving raises a dialog in which the posting is confirmed, so the invoice
    // is staged already posted.
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::UCTFAKT, true));
    FormDriver editor = windows.open("FMTIFAKT", "", "");
    editor.enter_to("OCFM").keys("501\n");
    editor.click("zbozi").keys("Služba\n1\n\n1000\n21\n");
    windows.on_dialog("fmfaktw1", [](FormDriver& dialog) { dialog.click("Zaúčtovat"); });
    editor.press("Ctrl+Return");
    const std::vector<Row> staged = kh.table(FAKTURYR::table).rows();
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_TRUE(staged[0][FAKTURYR::MUC]);
    Faktura invoice(kh);
    ASSERT_TRUE(invoice.nacti(staged[0][FAKTURY::ID]));
    // The loaded invoice already carries 1210 on the MD side, the 1000 and its VAT, so the list
    // can book it with no call of uctovat in between, unlike in the first test.
    EXPECT_EQ(invoice.doklad.suma_md(), 1210);
    Staging list(kh, *staging_mode("O"));
    list.ocisluj(true);
    EXPECT_EQ(list.ulozfa(false).saved, 1);
}

TEST_F(IssuingWindows, OpeningAStoredInvoiceKeepsItsFinalRecipient) {
    // The customer offers two recipients and the invoice names a third, so a value taken again
    // from the customer on opening would show up at once.
    change(AFM::table, AFM::FCIS, 501, [](Row& customer) {
        customer.set(AFM::KPRIJ_ANO, true).set(AFM::KPRIJEMCI, "Pobočka Brno\nPobočka Plzeň");
    });
    TiskFa document(kh);
    document.doc.set(OPISY::OCFM, 501).set(OPISY::ONA1, "Odběratel s.r.o.").set(OPISY::OKPRIJEMCE, "Sklad Ostrava");
    ASSERT_TRUE(document.uloz().stored);

    // The second and third arguments name the stored invoice by number and ID; left empty, they
    // open the editor on a new one.
    FormDriver editor = windows.open("FMTIFAKT", "214001", document.doc[OPISY::ID]);
    EXPECT_EQ(editor.text("OKPRIJEMCE").trimmed(), "Sklad Ostrava");
    editor.press("Ctrl+Return");
    EXPECT_EQ(kh.table(OPISY::table).rows().front()[OPISY::OKPRIJEMCE].trimmed(), "Sklad Ostrava");
}

// The question about another station's changes names the customer's name lines by the caption they stand under.
TEST_F(IssuingWindows, TheQuestionNamesTheCustomersNameByItsBox) {
    TiskFa document(kh);
    document.doc.set(OPISY::ONA1, "Původní a.s.").set(OPISY::OULI, "Dlouhá 1");
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[OPISY::ID];
    FormDriver editor = windows.open("FMTIFAKT", "214001", id);
    {
        // The other station loads and saves after the editor has opened the invoice, so the editor
        // still holds the old values when it saves its own.
        const auto other = second_station();
        TiskFa there(other->kh);
        ASSERT_TRUE(there.nacti(id));
        there.doc.set(OPISY::ONA1, "Tam a.s.").set(OPISY::OULI, "Krátká 2");
        ASSERT_TRUE(there.uloz().stored);
    }
    editor.fill("ONA1", "Zde a.s.").fill("OULI", "Široká 3");
    editor.press("Ctrl+Return");
    // Other messages may come up as well, so the question is looked for by a word of its text. The
    // standing Yes lets this station's values win, which the last check confirms.
    const auto question =
        std::ranges::find_if(prompts.messages, [](const Message& message) { return message.text.contains("mezitím"); });
    ASSERT_NE(question, prompts.messages.end());
    EXPECT_TRUE(question->text.contains("\nOdběratel: uloženo „Tam a.s.“, zde „Zde a.s.“\nOdběratel: uloženo „Krátká "
                                        "2“, zde „Široká 3“\n"))
        << question->text.toStdString();
    EXPECT_EQ(kh.table(OPISY::table).find(OPISY::ID, id).value()[OPISY::ONA1].trimmed(), "Zde a.s.");
}

// The list follows what another station saves: a changed amount while it is the active window, and an invoice added
// and one removed once it is made active again.
TEST_F(IssuingWindows, TheListOfIssuedInvoicesFollowsTheSavesOfAnotherStation) {
    // Saves an invoice for the given number of pieces at 20 and returns its ID. The total is
    // rounded to whole crowns: 1 piece is 24.20 and shows as 24,00, 2 pieces are 48.40 and show as
    // 48,00.
    const auto stored = [&](int pieces) {
        TiskFa invoice(kh);
        invoice.prazdna(issued_kind::invoice);
        Row line = invoice.zbozi.blank();
        invoice.zbozi.append(
            line.set(ZBOZI::ZNAZ, "Služba").set(ZBOZI::ZMNO, pieces).set(ZBOZI::ZCEN, 20).set(ZBOZI::ZSAZ, 21));
        EXPECT_TRUE(invoice.uloz().stored);
        return QString(invoice.doc[OPISY::ID]);
    };
    const QString first = stored(1);
    const QString second = stored(2);
    FormDriver list = windows.open("FMOPISY");
    const GridDriver grid(list, "opisy");
    ASSERT_EQ(grid.texts("Částka"), QStringList({"24,00", "48,00"}));

    const auto other = second_station();
    TiskFa there(other->kh);
    ASSERT_TRUE(there.nacti(first));
    // The lines of a document are read by numbers that start at one, unlike positions in a grid,
    // which start at zero.
    Row line = there.zbozi.read(1);
    there.zbozi.update(line.set(ZBOZI::ZMNO, 3));
    ASSERT_TRUE(there.uloz().stored);
    // 3 pieces at 24,20 Kč, due in whole crowns.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Evaluated repeatedly while events are processed, for up to five seconds, because the
            // other station's save does not reach the list at once. The amount is 72.60 rounded to
            // 73, and the row keeps its place.
            return grid.texts("Částka") == QStringList({"73,00", "48,00"});
        },
        5000))
        << grid.texts("Částka").join(" ").toStdString();

    TiskFa added(other->kh);
    added.prazdna(issued_kind::invoice);
    Row added_line = added.zbozi.blank();
    added.zbozi.append(
        added_line.set(ZBOZI::ZNAZ, "Služba").set(ZBOZI::ZMNO, 5).set(ZBOZI::ZCEN, 20).set(ZBOZI::ZSAZ, 21));
    ASSERT_TRUE(added.uloz().stored);
    remove_issued(other->kh, second);
    // The texts are compared right after this call without waiting, so the list must have read the
    // changes by the time it is shown. The removed 48,00 is gone, and 5 pieces give 121,00.
    windows.manager().show(list.form<FrmParent>());
    EXPECT_EQ(grid.texts("Částka"), QStringList({"73,00", "121,00"}));
}

TEST_F(IssuingWindows, WithoutTheFullRightTheListAndTheEditorOnlyPrint) {
    // The restricted right still opens both windows; the buttons that would create, delete or
    // store are off, while the copy and the mail stay available.
    grant_only({{Right::Issuing, Access::Restricted}});
    FormDriver list = windows.open("FMOPISY");
    EXPECT_FALSE(list.is_enabled("Nová"));
    EXPECT_FALSE(list.is_enabled("Smazat"));
    EXPECT_TRUE(list.is_enabled("Opis"));
    FormDriver editor = windows.open("FMTIFAKT", "", "");
    EXPECT_FALSE(editor.is_enabled("Uložit"));
    EXPECT_TRUE(editor.is_enabled("E-mail"));
}

TEST_F(IssuingWindows, PreparedItemsAreInvoicedByAutoAndMarkedBilled) {
    // Items typed here wait in VSTUP until an invoice takes them over with Auto. Their sum is 100
    // + 2 × 1000 with 21 % VAT, thus 2541.
    FormDriver preparation = windows.open("FMPRIPRAVA");
    preparation.enter_to("ocfm").keys("501\n");
    EXPECT_EQ(preparation.text("ona1"), "Odběratel s.r.o.");
    preparation.click("zbozi").keys("Doprava\n1\n\n100\n21\n");
    preparation.click("zbozi").keys("Služba\n2\n\n1000\n21\n");
    EXPECT_EQ(preparation.text("suma_s").trimmed(), "2 541,00");
    preparation.click("Uložit");
    EXPECT_EQ(prompts.last_text(), "Položky jsou připraveny k fakturaci");
    EXPECT_EQ(preparation.text("ona1"), "") << "the entry starts again";
    preparation.close();

    FormDriver editor = windows.open("FMTIFAKT", "", "");
    // No customer is typed into this editor; the name comes with the items chosen in this dialog.
    windows.on_dialog("vybvstup", [](FormDriver& dialog) { dialog.press("Return"); });
    editor.click("Auto");
    EXPECT_EQ(editor.text("ONA1").trimmed(), "Odběratel s.r.o.");
    // The user drops the first line, and another station prepares one more item meanwhile: neither is billed.
    GridDriver(editor, "zbozi").click(0, "Název zboží nebo služby");
    editor.click("vymazat");
    // This item is stored past the editor, which has already loaded its own, so it must not be
    // marked just because it belongs to the same customer.
    MemoryRows later(ZBOZI::columns);
    later.append(later.blank().set(ZBOZI::ZNAZ, "Montáž").set(ZBOZI::ZMNO, 1).set(ZBOZI::ZCEN, 50));
    ASSERT_EQ(invoicing_preparation::store(kh, 501, 0, later), 1);
    // Yes marks the items that are still on the invoice: Služba gets its number and the billed
    // flag, while Doprava and Montáž keep number 0. The invoice is for 2420, the 2541 less the
    // dropped line of 121.
    prompts.will_answer(Answer::Yes, "Označit položky z přípravy");
    editor.press("Ctrl+Return");
    const std::vector<Row> copies = kh.table(OPISY::table).rows();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0][OPISY::OCASTKA], 2420);
    QStringList items;
    for (const Row& item : kh.table(VSTUP::table).rows())
        items << item[VSTUP::ZNAR].trimmed() + " " + QString::number(item[VSTUP::FAKTURA]) +
                     (item[VSTUP::ZSOU] ? " billed" : "");
    EXPECT_EQ(items, QStringList({"Doprava 0", "Služba 214001 billed", "Montáž 0"}));
    editor.close();
}

TEST_F(IssuingWindows, AProformaStoresItsItemsAndMovesTheSeriesOnlyOnYes) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DFAZ, 700));
    FormDriver preparation = windows.open("FMPRIPRAVA");
    preparation.enter_to("ocfm").keys("501\n");
    preparation.click("zbozi").keys("Služba\n1\n\n100\n21\n");
    // The question comes whatever the print dialog did.
    const auto print_closed = [](FormDriver& dialog) { dialog.press("Esc"); };
    windows.on_dialog("fm_tiskw", print_closed);
    // No keeps the items out of VSTUP and the series at 700. As the entry stays filled in, the
    // second round needs no typing; its Yes stores the item under 700 and moves the series to 701.
    prompts.will_answer(Answer::No, "Nastavit následující číslo zálohové faktury");
    preparation.click("Proforma");
    EXPECT_EQ(kh.table(VSTUP::table).record_count(), 0);
    EXPECT_EQ(kh.dodf()[DODF::DFAZ], 700);
    EXPECT_EQ(preparation.text("ona1"), "Odběratel s.r.o.") << "the entry stays";

    windows.on_dialog("fm_tiskw", print_closed);
    prompts.will_answer(Answer::Yes, "Nastavit následující číslo zálohové faktury");
    preparation.click("Proforma");
    EXPECT_EQ(kh.dodf()[DODF::DFAZ], 701);
    const std::vector<Row> items = kh.table(VSTUP::table).rows();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][VSTUP::ZCIS], 700);

    // Loaded back from the page of stored items, the item leaves the table.
    preparation.enter_to("ocfm").keys("501\n").press("Ctrl+PgDown");
    // Picks the first stored item. It moves back into the entry, where 100 + 21 % gives 121, and
    // so never stands both there and in VSTUP.
    prompts.will_choose(0);
    preparation.click("nacist");
    EXPECT_TRUE(kh.table(VSTUP::table).rows().empty());
    EXPECT_EQ(preparation.text("suma_s").trimmed(), "121,00");
}

// The list is open before the invoice is saved, and the test does not call ocisluj, so the 1 in
// SBOFA must come from the save reaching the open list.
TEST_F(IssuingWindows, ASavedInvoiceIsNumberedInTheOpenStagingList) {
    FormDriver list = windows.open("FMIFAKT", "O");
    FormDriver editor = windows.open("FMTIFAKT", "", "");
    editor.enter_to("OCFM").keys("501\n");
    editor.click("zbozi").keys("Služba\n1\n\n100\n21\n");
    editor.press("Ctrl+Return");
    const std::vector<Row> staged = kh.table(FAKTURYR::table).rows();
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged[0][FAKTURY::SBOFA], 1);
}

TEST_F(IssuingWindows, ATemplateThatAnotherStationHoldsIsNotDeleted) {
    Table& patterns = kh.table(FAKTVZ::table);
    patterns.append(patterns.blank().set(FAKTVZ::OZNFAK, "Slovensky"));
    FormDriver list = windows.open("FMNFAKTC");
    {
        const auto other = second_station();
        Table& theirs = other->kh.table(FAKTVZ::table);
        // The lock lives as long as this variable, so the end of the block frees the record for
        // the second attempt.
        const Lock held = other->kh.rlock(theirs, theirs.first()->number());
        prompts.will_answer(Answer::Yes, "Přejete si vymazat vzor faktury");
        // The deletion is confirmed first, then the message about the lock is cancelled, and the
        // template must still be there.
        prompts.will_answer(Answer::Cancel, "zamčený jiný uživatel");
        list.click("Smazat");
        EXPECT_EQ(patterns.count(), 1);
    }
    prompts.will_answer(Answer::Yes, "Přejete si vymazat vzor faktury");
    list.click("Smazat");
    EXPECT_EQ(patterns.count(), 0);
}

TEST_F(IssuingWindows, EditovatOpensTheDesignerOnTheTemplatesOwnLayout) {
    QStringList opened;
    // Collects the names of dialogs that have no handler of their own. Exactly one is expected, so
    // the check also shows that nothing besides the designer opened.
    windows.on_other_dialog = [&](QWidget& dialog) { opened << dialog.objectName(); };
    windows.on_dialog("fmnfaktc1", [](FormDriver& dialog) {
        // The mark typed into FAKTFRX becomes part of the layout's file name, TIFAKTC + SK, and
        // that file must exist once the designer has been opened.
        dialog.fill("FAKTFRX", "SK").click("editovat");
        EXPECT_TRUE(dialog.is_open()) << "the dialog comes back";
        dialog.click("Zpět");
    });
    windows.open("FMNFAKTC").click("Nový");
    EXPECT_EQ(opened, QStringList{"report_designer"});
    EXPECT_TRUE(QFile::exists(path("REP/TIFAKTCSK.FRX")));
}

TEST_F(IssuingWindows, ATaxInvoiceWithAnAdvanceIsMailedToTheServerAndBooked) {
    SmtpServer server;
    MailSettings{.nezobrazovat = true, .smtp = server.host(), .sender = "fakturace@firma.cz"}.save(kh.paths());
    Table& partners = kh.table(AFM::table);
    Row customer = *partners.find(AFM::FCIS, 501);
    partners.update(customer.set(AFM::FEMAIL1, "ucetni@odberatel.cz"));

    FormDriver editor = windows.open("FMTIFAKT", "", "");
    editor.enter_to("OCFM").keys("501\n");
    // Each line is typed from its name, and Down goes to the next.
    KhGrid& lines = editor.click("zbozi").control<KhGrid>("zbozi");
    for (const char* typed : {"Služba\n2\n\n1000\n21\n", "Kniha\n1\n\n500\n15\n", "Doprava\n1\n\n300\n21\n"}) {
        // Goes back to the name at the start of each row, so the typed keys land in the right
        // columns wherever the previous row ended.
        lines.focus_cell(ZBOZI::ZNAZ);
        editor.keys(typed).press("Down");
    }
    lines.focus_cell(ZBOZI::ZNAZ);
    editor.keys("Odpočet zálohy\n");
    // Space in the CHK_ZALOHA cell opens this dialog. Tab leaves the amount's box before OK is
    // clicked, as a user would.
    windows.on_dialog("fmfa_zaloha", [](FormDriver& dialog) {
        dialog.tick("Částka je odpočet zálohy").fill("Částka zálohy včetně DPH:", "1210").press("Tab");
        dialog.click(" OK");
    });
    lines.focus_cell(ZBOZI::CHK_ZALOHA);
    editor.press("Space");
    // Tab stays in the grid, so the mail goes out by its key.
    editor.press("Ctrl+E");
    // The mail goes out before the invoice is saved, so its file name and print already carry the
    // number that the save will use.
    const QStringList messages = server.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("fakturace@firma.cz\nucetni@odberatel.cz\nFaktura FA_214001.PDF\n"));
    EXPECT_TRUE(messages[0].contains("FA_214001.PDF=%PDF-"));
    const QString text = pdf_pages(path("PDF/FA_214001.PDF")).join('\n');
    for (const char* expected : {"Odběratel s.r.o.", "214001", "2 300,00", "483,00", "500,00", "75,00", "-1 210,00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    editor.press("Ctrl+Return");
    const std::vector<Row> staged = kh.table(FAKTURYR::table).rows();
    ASSERT_EQ(staged.size(), 1u);
    // 2 300 and 483 of VAT at 21 %, 500 and 75 at 15 %; the advance of 1 210 is deducted.
    EXPECT_EQ(staged[0][FAKTURY::CASFA2], 2300);
    EXPECT_EQ(staged[0][FAKTURY::DANFA1], 75);
    EXPECT_EQ(staged[0][FAKTURY::ZALFA], -1210);
    Staging list(kh, *staging_mode("O"));
    list.ocisluj(true);
    Faktura invoice(kh);
    ASSERT_TRUE(invoice.nacti(staged[0][FAKTURY::ID]));
    ASSERT_TRUE(invoice.uctovat() && invoice.uloz());
    EXPECT_EQ(list.ulozfa(false).saved, 1);
    EXPECT_TRUE(kh.table(FAKTURY::table).find(FAKTURY::CISFA, 214001));
}

// Waits for the program to end, within Qt's default limit of 30 seconds, and returns what it wrote
// to both output streams together. A program that cannot start gives an empty text.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAll());
}

/// A kind of issued document: its editor, what is typed into it, and what its print must show.
struct TypedKind {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* form;
    // True for the kinds that refer to an earlier invoice; 214001 is then booked before the editor
    // opens.
    bool over_a_booked_invoice;
    // Gets the data as well as the editor, since the penalty invoice works out its date of payment
    // from the working date.
    std::function<void(FormDriver&, Kh&)> type;
    // Looked for in the text of all pages joined together; one string may span several
    // neighbouring cells of a printed row.
    std::vector<const char*> printed;
};

/// Each kind, typed by keyboard, is mailed through the SMTP server with its PDF signed by the user's certificate,
/// then stored, staged and booked.
struct MailedKinds : IssuingWindows, testing::WithParamInterface<TypedKind> {
    MailedKinds() {
        const QString key = path("klic.pem");
        const QString certificate = path("certifikat.pem");
        // Makes a key and a self-signed certificate. The option -nodes leaves the key without a
        // password, so the next command can read it without asking.
        run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate, "-days",
                        "30", "-subj", "/CN=Jan Novak"});
        // Packs both into one PKCS #12 file, whose name goes into the user's record. Its password
        // must be the one the test types when the document is signed.
        run("openssl", {"pkcs12", "-export", "-in", certificate, "-inkey", key, "-out", path("podpis.p12"), "-passout",
                        "pass:tajne"});
        Table& users = kh.table(UZIVATEL::table);
        Row user = *users.find(UZIVATEL::JM_CISLO, kh.user().uz_cislo);
        users.update(user.set(UZIVATEL::CERT, "podpis.p12").set(UZIVATEL::CERT_NAME, "Jan Novák"));
        MailSettings{.nezobrazovat = true, .smtp = server.host(), .sender = "fakturace@firma.cz"}.save(kh.paths());
        Table& partners = kh.table(AFM::table);
        // The base fixture's constructor has already stored customer 501, so only the mail address
        // is added here.
        Row customer = *partners.find(AFM::FCIS, 501);
        partners.update(customer.set(AFM::FEMAIL1, "ucetni@odberatel.cz"));
    }

    // Members are set up before the constructor's body runs, so the server's address is known when
    // the mail settings are saved.
    SmtpServer server;
};

/// Invoice 214001 to the customer, of 1 000 and 210 of VAT, booked and due in 21 days.
void book_an_invoice(Kh& kh) {
    TiskFa document(kh);
    document.doc.set(OPISY::OCFM, 501).set(OPISY::ONA1, "Odběratel s.r.o.").set(OPISY::OICO, 25596641);
    document.zbozi.append(document.zbozi.blank()
                              .set(ZBOZI::ZNAZ, "Služba")
                              .set(ZBOZI::ZMNO, 1)
                              .set(ZBOZI::ZCEN, 1000)
                              .set(ZBOZI::ZSAZ, 21));
    ASSERT_TRUE(document.uloz().stored);
    // The row just staged is the last one. Booking takes it out of the staging table, which is why
    // the mailing test can expect a single staged row even after this function has run.
    const Row staged = kh.table(FAKTURYR::table).rows().back();
    Staging list(kh, *staging_mode("O"));
    list.ocisluj(true);
    Faktura invoice(kh);
    ASSERT_TRUE(invoice.nacti(staged[FAKTURY::ID]));
    ASSERT_TRUE(invoice.uctovat() && invoice.uloz());
    ASSERT_EQ(list.ulozfa(false).saved, 1);
}

// "smazat řádek" takes the row out of the VAT correction: it is not stored, and the grid keeps an empty row.
TEST_F(IssuingWindows, ARowDeletedFromAVatCorrectionIsNotStored) {
    book_an_invoice(kh);
    FormDriver editor = windows.open("FMTIFAKTI", "", "");
    editor.enter_to("OCFM").keys("501\n");
    editor.click("Vyhledat faktury");
    // A reference to the grid's own cursor, so the same name shows the rows after the deletion
    // too.
    const Cursor& rows = editor.control<KhGrid>("fakt1").cursor();
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows.at(0)[FAKT1::CISFA], 214001);
    editor.click("smazat řádek");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0)[FAKT1::CISFA], 0);
    editor.press("Ctrl+Return");
    // The booked invoice has its copy in OPISY as well, so the correction is the last row. It is
    // stored even with no invoice left in it, for an amount of 0.
    const Row stored = kh.table(OPISY::table).rows().back();
    EXPECT_EQ(stored[OPISY::DRU], issued_kind::correction);
    EXPECT_TRUE(kh.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, stored[OPISY::ID]).empty());
    EXPECT_EQ(stored[OPISY::OCASTKA], 0);
}

TEST_P(MailedKinds, IsMailedSignedStagedAndBooked) {
    const TypedKind& kind = GetParam();
    if (kind.over_a_booked_invoice)
        book_an_invoice(kh);
    // Booking the earlier invoice leaves a copy of its own, so the later check compares with what
    // was there before.
    const std::size_t stored_before = kh.table(OPISY::table).rows().size();
    FormDriver editor = windows.open(kind.form, "", "");
    kind.type(editor, kh);
    prompts.will_type("tajne");
    editor.press("Ctrl+E");
    const QStringList messages = server.messages();
    ASSERT_EQ(messages.size(), 1) << prompts.texts().join("|").toStdString();
    EXPECT_TRUE(messages[0].startsWith("fakturace@firma.cz\nucetni@odberatel.cz\n")) << messages[0].toStdString();
    // The file name differs by kind and number, so it is taken from the message: a name ending in
    // .PDF whose content starts as a PDF does.
    const QRegularExpressionMatch attached = QRegularExpression(R"((\w+\.PDF)=%PDF-)").match(messages[0]);
    ASSERT_TRUE(attached.hasMatch()) << messages[0].left(400).toStdString();
    const QString pdf = path("PDF/" + attached.captured(1));
    // An outside tool checks the signature. The first text means that the signed content has not
    // changed, the second that the signature covers the whole file and not just a part of it.
    const std::string signature = run("pdfsig", {pdf}).toStdString();
    EXPECT_THAT(signature, testing::HasSubstr("Signature is Valid."));
    EXPECT_THAT(signature, testing::HasSubstr("Total document signed"));
    const QString text = pdf_pages(pdf).join('\n');
    for (const char* expected : kind.printed)
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    editor.press("Ctrl+Return");
    ASSERT_EQ(kh.table(OPISY::table).rows().size(), stored_before + 1) << prompts.texts().join("|").toStdString();
    const std::vector<Row> staged = kh.table(FAKTURYR::table).rows();
    ASSERT_EQ(staged.size(), 1u);
    Staging list(kh, *staging_mode("O"));
    list.ocisluj(true);
    Faktura invoice(kh);
    ASSERT_TRUE(invoice.nacti(staged[0][FAKTURY::ID]));
    ASSERT_TRUE(invoice.uctovat() && invoice.uloz());
    EXPECT_EQ(list.ulozfa(false).saved, 1);
    // The number comes from the staged row, because the kinds have different numbers, such as
    // 70001 or 90001.
    EXPECT_TRUE(kh.table(FAKTURY::table).find(FAKTURY::CISFA, staged[0][FAKTURY::CISFA]));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MailedKinds,
    testing::Values(
        TypedKind{"AnAdvanceInvoiceInEuros",
                  "FMTIFAKTZ",
                  false,
                  [](FormDriver& editor, Kh&) {
                      editor.enter_to("OCFM").keys("501\n");
                      editor.choose("ONAPMENA", "EUR");
                      // Tab leaves each box as a user would. The base of 1000 at 21 % gives 210 of
                      // VAT and 1210 to pay, printed in the currency chosen above.
                      editor.fill("Základ:", "1000").press("Tab");
                      editor.fill("% DPH:", "21").press("Tab");
                  },
                  {"Odběratel s.r.o.", "70001", "Bez DPH 1 000,00 Celkem k úhradě 1 210,00 EUR", "DPH 21,00 % 210,00"}},
        TypedKind{"AVatCorrectionOfAnUnpaidInvoice",
                  "FMTIFAKTI",
                  true,
                  [](FormDriver& editor, Kh&) {
                      editor.enter_to("OCFM").keys("501\n");
                      // The search puts the booked invoice into the grid, and nothing more is
                      // typed: the print must show its whole VAT of 210 as corrected.
                      editor.click("Vyhledat faktury");
                  },
                  {"Odběratel s.r.o.", "90001", "214001", "Oprava daně celkem (snížení 0,00 210,00 210,00 Kč"}},
        TypedKind{"APenaltyInvoiceForALatePayment",
                  "FMTIFAKTP",
                  true,
                  [](FormDriver& editor, Kh& kh) {
                      editor.enter_to("OCFM").keys("501\n");
                      // The penalty is a percentage for each day, printed with three decimals as
                      // 0,050.
                      editor.fill("Sankce:", "0.05").press("Tab");
                      KhGrid& rows = editor.control<KhGrid>("fakt1");
                      rows.focus_cell(FAKT1::CISFA);
                      editor.keys("214001\n");
                      rows.focus_cell(FAKT1::C_UHRADY);
                      editor.keys("1210\n");
                      rows.focus_cell(FAKT1::D_UHRADY);
                      // The date is 60 days after the working date, 16.03.2014, and the print
                      // counts 50 days: 1210 × 0.05 % × 50 is 30.25, rounded to 30 crowns.
                      editor.keys(kh.datum().add_days(60).to_text() + "\n");
                      // The row is ticked last, when its number, payment and date are in.
                      rows.focus_cell(FAKT1::VYBER);
                      editor.press("Space");
                  },
                  {"Odběratel s.r.o.", "80001", "214001", "16.03.2014 50 0,050 30,00", "Celkem k úhradě 30,00 Kč",
                   "Slovy: třicet"}}),
    [](const testing::TestParamInfo<TypedKind>& info) { return std::string(info.param.name); });

}
}
