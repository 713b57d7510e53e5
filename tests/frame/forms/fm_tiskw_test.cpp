/*
 * Prints a three-page report through tiskw, either by its dialog or at once, while fake programs
 * take the place of lpstat, lp and xdg-email. The fake lp keeps the PDF it was given, so the tests
 * can tell from the text which pages reached which printer. Scripts for dialogs and answers to
 * prompts have to be queued before the click or call that needs them. The remembered printer is
 * stored in the installation and passes from one dialog to the next within a test.
 */
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "platform/base/files.h"
#include "support/fake_program.h"
#include "support/forms/window_driver.h"
#include "support/pdf_text.h"

namespace vorn {
namespace {

using namespace testing;

struct FmTiskwTest : WindowTest {
    FmTiskwTest() {
        // The second and third heading start a new page, so page 1 reads "jedna", page 2 "dvě" and
        // page 3 "tři", and a printed range can be recognised by its words.
        write_file(path("TRI.FRX"), R"(page_head = []
page_foot = []
head = ["jedna", { text = "dvě", new_page = true }, { text = "tři", new_page = true }])");
        write_file(path("TRI.FRT"), "");
    }

    static PrintJob job() { return PrintJob("r1hkw").prefer("TRI"); }
    // Registers the script first, since tiskw shows the dialog and comes back after it has closed.
    // The closing Esc is sent here, so a script must leave the dialog open.
    void in_dialog(const PrintJob& job, const WindowDriver::Script& script) {
        windows.on_dialog("fm_tiskw", [&](FormDriver& dialog) {
            script(dialog);
            dialog.press("Esc");
        });
        tiskw(kh, job);
    }
    // Gives the last job alone, as the fake lp copies each PDF over the earlier one of that
    // printer.
    QString printed_on(const QString& printer) { return pdf_pages(path(printer + ".pdf")).join("").simplified(); }

    // Asked with -d it names the default printer, Laser-A5; otherwise it lists three printers.
    FakeProgram printers{
        "lpstat", R"(if [ $1 = -d ]; then echo "default: Laser-A5"; else printf "Jehla\nLaser-A4\nLaser-A5\n"; fi)"};
    /// Keeps each job as a PDF named after its printer.
    FakeProgram spooler{"lp", "for file; do :; done; cp $file " + path().toUtf8() + "/$2.pdf"};
    FakeProgram mail_client{"xdg-email"};
};

TEST_F(FmTiskwTest, PrintsTheRangeInCollatedCopiesAndRemembersThePrinter) {
    in_dialog(job(), [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("tiskarna").trimmed(), "Laser-A5");
        EXPECT_FALSE(dialog.is_visible("sestava"));
        dialog.choose("tiskarna", "Jehla").fill("kopie", "2").fill("qq_sod", "2").click("tisk");
        EXPECT_EQ(printed_on("Jehla"), "dvě tři");
        EXPECT_THAT(spooler.arguments().join(' ').toStdString(), HasSubstr("-n 2 -o collate=true"));
        // The start is still 2, so an end of 1 lies before it; the result is the start page alone,
        // "dvě".
        dialog.fill("kopie", "1").fill("qq_sdo", "1").click("tisk");
        EXPECT_EQ(printed_on("Jehla"), "dvě");
    });
    in_dialog(job(), [](FormDriver& dialog) { EXPECT_EQ(dialog.text("tiskarna").trimmed(), "Jehla"); });
    // The printer is remembered but the range is not: the same job printed at once has its three
    // pages again.
    tiskw(kh, job().at_once());
    EXPECT_EQ(printed_on("Jehla"), "jedna dvě tři");
}

TEST_F(FmTiskwTest, EachOutputRefreshesTheJobFirstAndARefusedRefreshMakesNone) {
    std::vector<PrintOutput> outputs;
    bool refused = false;
    const PrintJob refreshed = job().refreshed_by([&](PrintJob&, PrintOutput output) {
        outputs.push_back(output);
        return !refused;
    });
    in_dialog(refreshed, [&](FormDriver& dialog) {
        dialog.choose("tiskarna", "Jehla").click("tisk");
        EXPECT_EQ(printed_on("Jehla"), "jedna dvě tři");
        // Clears the result of the accepted job, so that a file found later could come only from a
        // refused one.
        QFile::remove(path("Jehla.pdf"));
        refused = true;
        dialog.click("tisk");
        dialog.click("nahled");
    });
    EXPECT_FALSE(QFile::exists(path("Jehla.pdf")));
    EXPECT_THAT(outputs, ElementsAre(PrintOutput::Printer, PrintOutput::Printer, PrintOutput::Preview));
    refused = false;
    tiskw(kh, PrintJob(refreshed).at_once());
    EXPECT_EQ(outputs.back(), PrintOutput::Printer);
    EXPECT_EQ(printed_on("Jehla"), "jedna dvě tři");
}

TEST_F(FmTiskwTest, APresetPrinterIsUsedButNotSaved) {
    // "laser" fits both Laser-A4 and Laser-A5 whatever the case of the letters; the one listed
    // first is taken, not the default.
    in_dialog(job().on_printer("laser"), [](FormDriver& dialog) { dialog.click("tisk"); });
    EXPECT_EQ(printed_on("Laser-A4"), "jedna dvě tři");
    EXPECT_EQ(saved_printer(kh), "");
    tiskw(kh, job().on_printer("Jehla").at_once());
    EXPECT_EQ(printed_on("Jehla"), "jedna dvě tři");
}

TEST_F(FmTiskwTest, ACancelledJobPrintsNothingAndARefusedOneIsAFault) {
    prompts.cancel_at = 1;
    tiskw(kh, job().at_once());
    EXPECT_FALSE(spooler.has_run());
    prompts.cancel_at.reset();
    // Takes the place of the fixture's lp from here on; its exit code of 1 has to come out of
    // tiskw as an Error.
    const FakeProgram refusing("lp", "exit 1");
    EXPECT_THROW(tiskw(kh, job().at_once()), Error);
}

TEST_F(FmTiskwTest, AnExportGoesOnToTheMailClientUnlessItFailed) {
    in_dialog(job(), [&](FormDriver& dialog) {
        // The folder does not exist, so the export fails, and the mail client must not be started
        // for a missing file.
        prompts.will_pick(path("není/a.pdf"));
        dialog.choose("tiskarna", "Export do souboru").click("tisk");
        EXPECT_EQ(prompts.last_text(), "Cílový soubor není přístupný. Export nebyl proveden.");
        EXPECT_FALSE(mail_client.has_run());

        prompts.will_pick(path("c.pdf"));
        // The focus is on "Konec", so a plain Return declines the mail although the export itself
        // succeeded.
        windows.on_dialog("fm_mail", [](FormDriver& mail) {
            EXPECT_EQ(mail.focused(), "Konec");
            mail.press("Return");
        });
        dialog.click("tisk");
        EXPECT_FALSE(mail_client.has_run());

        prompts.will_pick(path("a.pdf"));
        // The ticked box is saved before sending, so the next export goes to the mail client
        // without this dialog.
        windows.on_dialog(
            "fm_mail", [](FormDriver& mail) { mail.tick("nezobrazovat").click("Uložit nastavení").click("Odeslat"); });
        dialog.click("tisk");
        EXPECT_EQ(pdf_pages(path("a.pdf")).size(), 3);
        EXPECT_THAT(mail_client.arguments(), Contains("V příloze je připojený soubor: a.pdf"));

        // The ending of the chosen name decides the format: .htm gives a web page where .pdf gave
        // a PDF.
        prompts.will_pick(path("b.htm"));
        dialog.click("tisk");
        EXPECT_THAT(read_file(path("b.htm")).toStdString(), StartsWith("<!DOCTYPE html>"));
        EXPECT_THAT(mail_client.arguments(), Contains(path("b.htm")));
    });
}

TEST_F(FmTiskwTest, ExportNeedsItsRight) {
    grant_only({{Right::GeneralLedger, Access::Allowed}});
    in_dialog(job(), [](FormDriver& dialog) {
        // Three entries are the three printers; the export entry is missing without its right.
        EXPECT_EQ(static_cast<QComboBox*>(dialog.control("tiskarna").widget())->count(), 3);
    });
}

}
}
