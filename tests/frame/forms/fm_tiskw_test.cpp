#include "frame/forms/fm_tiskw.h"
#include "frame/report_layouts.h"
#include "platform/base/files.h"
#include "support/fake_program.h"
#include "support/forms/window_driver.h"
#include "support/pdf_text.h"

#include <QPrinter>

namespace vorn {
namespace {

using namespace testing;

/// Printers whose paper is a PDF named after them.
struct FilePrinters : reports::PagePrinters {
    explicit FilePrinters(QString folder) : folder(std::move(folder)) {}
    QStringList names() const override { return {"Jehla", "Laser A4", "Laser A5"}; }
    QString default_name() const override { return "Laser A5"; }
    void select(QPrinter& device, const QString& name) override { device.setOutputFileName(folder + "/" + name + ".pdf"); }

    QString folder;
};

struct FmTiskwTest : WindowTest {
    FmTiskwTest() {
        station.plug<Printing>(std::make_shared<DesktopPrinting>(std::make_shared<FilePrinters>(path())));
        write_file(path("TRI.FRX"), R"(page_head = []
page_foot = []
head = ["jedna", { text = "dvě", new_page = true }, { text = "tři", new_page = true }])");
        write_file(path("TRI.FRT"), "");
    }

    static PrintJob job() { return PrintJob("r1hkw").prefer("TRI"); }
    void in_dialog(const PrintJob& job, const WindowDriver::Script& script) {
        windows.on_dialog("fm_tiskw", [&](FormDriver& dialog) {
            script(dialog);
            dialog.press("Esc");
        });
        tiskw(kh, job);
    }
    QString printed_on(const QString& printer) { return pdf_pages(path(printer + ".pdf")).join("").simplified(); }

    FakeProgram mail_client{"xdg-email"};
};

TEST_F(FmTiskwTest, PrintsTheRangeInCollatedCopiesAndRemembersThePrinter) {
    in_dialog(job(), [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("tiskarna").trimmed(), "Laser A5");
        EXPECT_FALSE(dialog.is_visible("sestava"));
        dialog.choose("tiskarna", "Jehla").fill("kopie", "2").fill("qq_sod", "2").click("tisk");
        EXPECT_EQ(printed_on("Jehla"), "dvě tři dvě tři");
        dialog.fill("kopie", "1").fill("qq_sdo", "1").click("tisk");
        EXPECT_EQ(printed_on("Jehla"), "dvě");
    });
    in_dialog(job(), [](FormDriver& dialog) { EXPECT_EQ(dialog.text("tiskarna").trimmed(), "Jehla"); });
    tiskw(kh, job().at_once());
    EXPECT_EQ(printed_on("Jehla"), "jedna dvě tři");
}

TEST_F(FmTiskwTest, APresetPrinterIsUsedButNotSaved) {
    in_dialog(job().on_printer("laser"), [](FormDriver& dialog) { dialog.click("tisk"); });
    EXPECT_EQ(printed_on("Laser A4"), "jedna dvě tři");
    EXPECT_EQ(saved_printer(kh), "");
    tiskw(kh, job().on_printer("Jehla").at_once());
    EXPECT_EQ(printed_on("Jehla"), "jedna dvě tři");
}

TEST_F(FmTiskwTest, AnExportGoesOnToTheMailClientUnlessItFailed) {
    in_dialog(job(), [&](FormDriver& dialog) {
        prompts.will_pick(path("není/a.pdf"));
        dialog.choose("tiskarna", "Export do souboru").click("tisk");
        EXPECT_EQ(prompts.last_text(), "Cílový soubor není přístupný. Export nebyl proveden.");
        EXPECT_FALSE(mail_client.has_run());

        prompts.will_pick(path("a.pdf"));
        windows.on_dialog("fm_mail", [](FormDriver& mail) { mail.tick("nezobrazovat").click("Uložit nastavení").click("Odeslat"); });
        dialog.click("tisk");
        EXPECT_EQ(pdf_pages(path("a.pdf")).size(), 3);
        EXPECT_THAT(mail_client.arguments(), Contains("V příloze je připojený soubor: a.pdf"));

        prompts.will_pick(path("b.htm"));
        dialog.click("tisk");
        EXPECT_THAT(read_file(path("b.htm")).toStdString(), StartsWith("<!DOCTYPE html>"));
        EXPECT_THAT(mail_client.arguments(), Contains(path("b.htm")));
    });
}

TEST_F(FmTiskwTest, ExportNeedsItsRight) {
    grant_only({{Right::GeneralLedger, Access::Allowed}});
    in_dialog(job(), [](FormDriver& dialog) {
        EXPECT_EQ(static_cast<QComboBox*>(dialog.control("tiskarna").widget())->count(), 3);
    });
}

}
}
