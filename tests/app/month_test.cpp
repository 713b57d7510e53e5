/*
 * Plays a firm's month through the application's own windows, from the first invoice to closing,
 * backup and restore, and checks the figures in the tables, on screen, in PDFs and in a workbook.
 * The first test is one long chain: each stage works on the books the earlier ones left, so a
 * changed amount or an added document alters the expected values further down. The books'
 * consistency is checked again after the steps that post. The second test starts from its own
 * single invoice and moves it to another account.
 */
#include "app/wiring.h"
#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "platform/base/files.h"
#include "support/forms/firm_at_work.h"
#include "support/forms/grid_driver.h"
#include "support/pdf_text.h"
#include "support/python.h"

#include <QLabel>

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// January 2014 of a small firm that pays VAT at 21 %, worked out by hand:
//
//   step                       document          amount   base  VAT   journal lines
//   received invoice           DF 101            1 210   1 000  210   51800 MD 1000, 34312 MD 210, 32100 Dal 1210
//   issued invoice             OF 201            2 420   2 000  420   31100 MD 2420, 34322 Dal 420, 60200 Dal 2000
//   receipt paying OF 201      cash F, +2 420                         21100 MD 2420, 31100 Dal 2420
//   expense paying DF 101      cash F, -1 210                         32100 MD 1210, 21100 Dal 1210
//   tax receipt (toner)        cash D,   -242      200   42           51800 MD 200,  34312 MD 42,  21100 Dal 242
//   its posting corrected      toner is material                      50100 MD 200 in place of 51800 MD 200
//
//   desk P1: 0 + 2 420 - 1 210 - 242 = 968; both invoices are paid in full, their remainders are 0.
//
//   trial balance       MD      Dal    balance
//   21100            2 420    1 452     968 MD
//   31100            2 420    2 420       0
//   32100            1 210    1 210       0
//   34312              252        0     252 MD    343 together: 252 - 420 = -168
//   34322                0      420     420 Dal
//   50100              200        0     200 MD
//   51800            1 000        0   1 000 MD
//   60200                0    2 000   2 000 Dal
//   total            7 502    7 502       0
using MonthOfAFirm = FirmAtWork;

TEST_F(MonthOfAFirm, AMonthOfWorkAddsUpInTheBooksAndThePrints) {
    // The firm's own data, and a partner who both sells to the firm and buys from it.
    enter_firm_data();
    EXPECT_EQ(windows.main_window().findChild<QLabel*>("tx_firma")->text(), "Pekárna Klas s.r.o.");
    add_partner();

    // A received and an issued invoice.
    enter_invoice("Dodavatelé", 101, "1210");
    enter_invoice("Odběratelé", 201, "2420");
    EXPECT_TRUE(books_are_true(kh));
    // Before any payment the remainder is the full amount; these two values are what the cash desk
    // must bring down to 0.
    EXPECT_EQ(invoice("DF", 101)[FAKTURY::ZBYFA], 1'210);
    EXPECT_EQ(invoice("OF", 201)[FAKTURY::ZBYFA], 2'420);
    // The partner's name and numbers must stand in the invoice rows themselves, for a received and
    // an issued invoice alike.
    for (const Row& booked : {invoice("DF", 101), invoice("OF", 201)}) {
        EXPECT_EQ(booked[FAKTURY::AD1FA], "Mlýn Zrno a.s.");
        EXPECT_EQ(booked[FAKTURY::ICOFA], 12345);
        EXPECT_EQ(booked[FAKTURY::DIC], "CZ00012345");
    }

    // The desk takes the issued invoice's payment and pays the received one.
    FormDriver cash = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
    // The handler has to be in place before the keys that bring up the dialog, because it answers
    // from inside it. Enter accepts the entry offered.
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    cash.press("F2").keys("201\n");
    // The closing balance is shown before the document is saved: 0 + 2 420. The Enter that follows
    // stores it, and only then does desk_balance see it.
    EXPECT_EQ(cash.text("Stav na konci:"), "2 420,00");
    cash.keys("\n");
    EXPECT_TRUE(books_are_true(kh));
    EXPECT_EQ(desk_balance(), 2'420);

    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    choose_type(cash, "F").keys("\n1210\n");
    cash.press("F2").keys("101\n");
    // 2 420 - 1 210 leaves 1 210, which happens to equal the payment itself.
    EXPECT_EQ(cash.text("Stav na konci:"), "1 210,00");
    cash.keys("\n");
    EXPECT_TRUE(books_are_true(kh));
    EXPECT_EQ(invoice("DF", 101)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(invoice("OF", 201)[FAKTURY::ZBYFA], 0);

    for (const char* book : {"Dodavatelé", "Odběratelé"}) {
        FormDriver browser = open({"FAKTURY", book, "Prohlížení faktur"});
        // The same grid name serves both books, so the book's name is added to each message to
        // tell which turn failed.
        const GridDriver listed(browser, "xFAKT");
        ASSERT_EQ(listed.row_count(), 1) << book;
        EXPECT_EQ(listed.text(0, "ZBYFA"), "0,00") << book;
        EXPECT_EQ(listed.text(0, "ZPLFA"), "15.01.2014") << book;
        EXPECT_EQ(listed.text(0, "AD1FA"), "Mlýn Zrno a.s.") << book;
        browser.close();
    }

    // A tax receipt for toner, its voucher printed before it is saved.
    choose_type(cash, "D");
    // 242 is typed with VAT included: 242 / 1.21 = 200 base and 42 tax, the figures the voucher
    // must show.
    cash.keys("\n242\n");
    cash.enter_to("NAZPO").keys("Papírnictví\nCZ123\nToner\n\n51800\n");
    cash.click("doklad");
    const QStringList voucher = pdf_pages(path("Laser.pdf"));
    // Stops the test if the page count is wrong, as voucher[0] is read next.
    ASSERT_EQ(voucher.size(), 1);
    for (const char* line :
         {"IČ: 27082440 DIČ: CZ27082440 P1 Hlavní pokladna", "Papírnictví CZ123", "dvěstěčtyřicetdvě 242,00 Kč",
          "0,00 0,00 0,00 200,00 42,00 0,00", "34312 DPH vstup, základní sazba 42,00", "Celkem 242,00 242,00"})
        EXPECT_THAT(voucher[0].toStdString(), HasSubstr(line));
    cash.press("Ctrl+Return");
    EXPECT_TRUE(books_are_true(kh));
    EXPECT_EQ(desk_balance(), 968);
    cash.close();

    // A correction: the toner is material, not a service.
    FormDriver documents = open({"FINANCE", "Pokladny", "Pokladní doklady"});
    // The toner receipt is the third cash document, after the two invoice payments.
    GridDriver(documents).go_to("CVUPO", "3");
    // The new account is typed over the posting, Ctrl+Return saves it and Esc leaves the dialog.
    windows.on_dialog("opruct", [](FormDriver& posting) { posting.keys("50100").press("Ctrl+Return").press("Esc"); });
    documents.click("Zaúčt.");
    EXPECT_EQ(prompts.last_text(), "Zaúčtování bylo uloženo.");
    documents.close();
    EXPECT_TRUE(books_are_true(kh));

    FormDriver journal = open({"FINANCE", "Pokladny", "Účetní deník", "Prohlížení deníku"});
    const GridDriver cash_lines(journal);
    // The three lists are parallel, one position per journal line, grouped as 2 + 2 + 3 lines for
    // the three documents. Both sides add up to 3 872: MD 2 420 + 1 210 + 42 + 200, Dal 2 420 + 1
    // 210 + 242.
    EXPECT_THAT(cash_lines.texts("UCET"), ElementsAre("21100", "31100", "21100", "32100", "21100", "34312", "50100"));
    EXPECT_THAT(cash_lines.texts("MD"), ElementsAre("2 420,00", "0,00", "0,00", "1 210,00", "0,00", "42,00", "200,00"));
    EXPECT_THAT(cash_lines.texts("DAL"), ElementsAre("0,00", "2 420,00", "1 210,00", "0,00", "242,00", "0,00", "0,00"));
    journal.close();

    // Each entry reads account, MD, Dal. 51800 holds only the invoice's 1 000, which shows that
    // the correction replaced the toner's posting instead of adding to it.
    EXPECT_THAT(turnovers(), ElementsAre("21100 2420 1452", "31100 2420 2420", "32100 1210 1210", "34312 252 0",
                                         "34322 0 420", "50100 200 0", "51800 1000 0", "60200 0 2000"));

    // The cash book, as a PDF.
    FormDriver book = open({"FINANCE", "Pokladny", "Tisky pokladních knih"});
    // The target has to be named before the print is started.
    print_to_pdf("kniha.pdf");
    book.enter_to("tisk").keys("\n");
    book.close();
    const QStringList cash_book = pdf_pages(path("kniha.pdf"));
    ASSERT_EQ(cash_book.size(), 1);
    // The extracted text does not show which column an amount stood in, so the running balance
    // after it tells a receipt from an expense: 2 420, then 1 210, then 968. The expenses total 1
    // 210 + 242 = 1 452.
    for (const char* line : {"Pekárna Klas s.r.o. 15.01.2014 10:00", "Počáteční stav 0,00",
                             "15.01.2014 1 F Mlýn Zrno a.s. / Úhrada fa: 201 201 1 2 420,00 2 420,00",
                             "15.01.2014 2 F Mlýn Zrno a.s. / Úhrada fa: 101 101 1 1 210,00 1 210,00",
                             "15.01.2014 3 D Papírnictví / Toner 242,00 968,00", "Obraty pokladny P1 2 420,00 1 452,00",
                             "Konečný stav 968,00"})
        EXPECT_THAT(cash_book[0].toStdString(), HasSubstr(line));

    // The trial balance, as a PDF and as a workbook.
    FormDriver trial = open({"HL.KNIHA", "Sestavy", "Předvaha"});
    EXPECT_EQ(trial.text("obdobi"), "2014/01");
    print_to_pdf("predvaha.pdf");
    trial.enter_to("tisk").keys("\n");
    const QStringList trial_balance = pdf_pages(path("predvaha.pdf"));
    ASSERT_EQ(trial_balance.size(), 1);
    for (const char* line : {"Pekárna Klas s.r.o.", "Obratová předvaha od začátku roku",
                             "211 Pokladna 0,00 0,00 2 420,00 1 452,00 2 420,00 1 452,00 968,00",
                             "311 Odběratelé 0,00 0,00 2 420,00 2 420,00 2 420,00 2 420,00 0,00",
                             "321 Dodavatelé 0,00 0,00 1 210,00 1 210,00 1 210,00 1 210,00 0,00",
                             "343 Daň z přidané hodnoty 0,00 0,00 252,00 420,00 252,00 420,00 -168,00",
                             "501 Spotřeba materiálu 0,00 0,00 200,00 0,00 200,00 0,00 200,00",
                             "518 Ostatní služby 0,00 0,00 1 000,00 0,00 1 000,00 0,00 1 000,00",
                             "Třída 5 celkem 0,00 0,00 1 200,00 0,00 1 200,00 0,00 1 200,00",
                             "602 Tržby z prodeje služeb 0,00 0,00 0,00 2 000,00 0,00 2 000,00 -2 000,00",
                             "Celkem 0,00 0,00 7 502,00 7 502,00 7 502,00 7 502,00 0,00"})
        EXPECT_THAT(trial_balance[0].toStdString(), HasSubstr(line));
    // The name is picked without an extension; the export adds .XLS, as the message and the file
    // read below show.
    prompts.will_pick(path("predvaha"));
    trial.click("export");
    EXPECT_EQ(prompts.last_text(), "Uloženo do souboru " + path("predvaha.XLS"));
    // ElementsAre fixes the whole sheet: it has no class or grand totals, and the closing columns
    // keep both sides, 2420 and 1452 for 211, where the print nets them to 968.
    EXPECT_THAT(read_xls(path("predvaha.XLS")),
                ElementsAre("# List1", "'ucet'|'nazev'|'poc_md'|'poc_dal'|'rok_md'|'rok_dal'|'konec_md'|'konec_dal'",
                            "'211'|'Pokladna'|0|0|2420|1452|2420|1452", "'311'|'Odběratelé'|0|0|2420|2420|2420|2420",
                            "'321'|'Dodavatelé'|0|0|1210|1210|1210|1210",
                            "'343'|'Daň z přidané hodnoty'|0|0|252|420|252|420",
                            "'501'|'Spotřeba materiálu'|0|0|200|0|200|0", "'518'|'Ostatní služby'|0|0|1000|0|1000|0",
                            "'602'|'Tržby z prodeje služeb'|0|0|0|2000|0|2000"));
    trial.close();

    // The invoice books with their VAT.
    for (const auto& [book, line] :
         {std::pair("Dodavatelé",
                    "2014/01 DF 1 101 Mlýn Zrno a.s. 15.01.2014 29.01.2014 1 210,00 1 000,00 210,00 0,00"),
          {"Odběratelé", "2014/01 OF 1 201 Mlýn Zrno a.s. 15.01.2014 29.01.2014 2 420,00 2 000,00 420,00 0,00"}}) {
        // Both books print to the same file name, so the text is read within the turn, before the
        // next print.
        FormDriver books = open({"FAKTURY", book, "Tisk sborníků"});
        print_to_pdf("sbornik.pdf");
        books.click("tisk");
        books.close();
        // The pages are joined so that the line is found on whichever page it falls.
        const QString printed = pdf_pages(path("sbornik.pdf")).join("\n");
        EXPECT_THAT(printed.toStdString(), HasSubstr(line));
    }

    // The month's closing, book by book.
    for (const QStringList& path : {QStringList{"FINANCE", "Pokladny", "Uzavření období v pokladnách"},
                                    {"FAKTURY", "Dodavatelé", "Uzavření období"},
                                    {"FAKTURY", "Odběratelé", "Uzavření období"}}) {
        FormDriver closing = open(path);
        closing.enter_to("cmb_uctovani").keys("\n");
        closing.close();
    }
    // The period is kept separately for three books, so all three closings are needed to bring
    // every field to 201402.
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201402);
    EXPECT_EQ(kh.dod()[DOD::DOBDD], 201402);
    EXPECT_EQ(kh.dod()[DOD::DOBDO], 201402);
    EXPECT_TRUE(books_are_true(kh));

    // A backup, a document of February after it, and the restore that undoes the document.
    windows.on_dialog("fmzaloha_zip",
                      [](FormDriver& dialog) { dialog.type("lcsoubor", "leden").press("Ctrl+Return"); });
    pick({"SPRÁVA", "Záloha dat"});
    // Taken after the backup and before the February document, this is the state the restore must
    // bring back.
    const QStringList backed_up = turnovers();

    FormDriver february = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
    // The closing shows here: the desk opens in February and starts from January's final 968.
    EXPECT_EQ(february.text("Aktuání období:"), "2014/02");
    EXPECT_EQ(february.text("Stav na počátku:"), "968,00");
    february.keys("10.02.2014\n");
    choose_type(february, "D").keys("\n121\n");
    february.enter_to("NAZPO").keys("Pošta\nCZ456\nZnámky\n\n51800\n").press("Ctrl+Return");
    february.close();
    // 968 - 121 = 847. The restore has to take this back to 968.
    EXPECT_EQ(desk_balance(), 847);
    EXPECT_TRUE(books_are_true(kh));

    windows.on_dialog("fmzaloha_unzip", [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("lcsoubor"), "leden.ZIP");
        // The answer is set before Enter starts the restore, which asks for confirmation.
        prompts.will_answer(Answer::Yes, "Obnovit data z této zálohy?");
        dialog.enter_to("cmb_obnovit").keys("\n");
    });
    pick({"SPRÁVA", "Obnovení ze záloh"});
    // January left three cash documents; the fourth, from February, must be gone.
    EXPECT_EQ(kh.table(POKLADNA::table).record_count(), 3);
    EXPECT_EQ(turnovers(), backed_up);
    EXPECT_EQ(desk_balance(), 968);
    // The backup was made after the closing, so the period stays at February and does not fall
    // back to 201401.
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201402);
    EXPECT_EQ(invoice("DF", 101)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(invoice("OF", 201)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(kh.firm().qqnazevfm, "Pekárna Klas s.r.o.");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(MonthOfAFirm, AnOpenInvoiceIsMovedToAnotherAccount) {
    Table& partners = kh.table(AFM::table);
    // The partner is written straight to the table, as this test is not about the entry form.
    partners.append(partners.blank().set(AFM::FCIS, 1).set(AFM::FNA1, "Mlýn Zrno a.s."));
    enter_invoice("Odběratelé", 201, "2420");
    FormDriver moving = open({"FAKTURY", "Saldokonta", "Přeúčtování pohledávek a závazků"});
    const GridDriver open_invoices(moving, "xFAKT");
    // With one row proved here, the empty list after the move means that the invoice left it.
    ASSERT_EQ(open_invoices.row_count(), 1);
    moving.fill("ucet2", "31110").press("Return");
    EXPECT_EQ(open_invoices.row_count(), 0);
    EXPECT_EQ(invoice("OF", 201)[FAKTURY::ANUFA], 31110);
    // The move credits 31100 with 2 420 and debits 31110 with the same, so 31100 nets to 0 while
    // the VAT and revenue postings stay as issued.
    EXPECT_THAT(turnovers(), ElementsAre("31100 2420 2420", "31110 2420 0", "34322 0 420", "60200 0 2000"));
    EXPECT_TRUE(books_are_true(kh));
}

}
}
