/*
 * Registers gallery scenes for the printing dialogs, the mail dialog, the report preview and the
 * report designer. The last two work on a layout file of their own, which OwnListing writes into a
 * temporary folder together with a job over the chart of accounts.
 */
#include "dictionary/syucty.h"
#include "frame/forms/fm_tiskw.h"
#include "frame/mail.h"
#include "frame/tiskw.h"
#include "gallery.h"
#include "platform/report/forms/designer.h"
#include "platform/report/forms/preview.h"
#include "platform/report/layout_files.h"
#include "support/temp_folder.h"

namespace vorn {
namespace {

/// A listing of the chart of accounts, as a user's own layout.
struct OwnListing {
    explicit OwnListing(Kh& kh) : job(with_session_values(kh, PrintJob("listing", kh.table(SYUCTY::table)))) {
        // The layout is written as TOML, read back and saved to path in the user layout format. It
        // groups accounts by their hundreds: 321 / 100 cut to an integer is 3, so the account
        // falls under "Třída 3".
        reports::write_user_layout(reports::read_layout(folder.write("listing.toml", R"toml(
title = "Syntetické účty"
groups = [{ by = "int(sucet / 100)", header = "Třída {int(sucet / 100)}" }]
columns = [{ head = "Účet", value = "sucet", picture = "@L 999" }, { head = "Název", value = "snazev", stretch = true }]
)toml")),
                                   path);
    }

    // The folder must stay declared before path, whose initialiser uses it; members are
    // initialised in the order of declaration.
    TempFolder folder;
    QString path = folder.path("OSNOVA.FRX");
    PrintJob job;
};

const GallerySection section([](Gallery& gallery) {
    gallery.add("fm_tiskw", [](Kh& kh) {
        plug_printing(kh.station());
        tiskw(kh, PrintJob("listing"));
    });
    gallery.add("fm_mail", [](Kh& kh) { fm_mail(kh, mail_with_file("/home/jana/ucto/PDF/FA_214001.PDF")); });
    gallery.add("report_preview", [](Kh& kh) {
        const OwnListing own(kh);
        const reports::Document document(reports::read_layout(own.path), &own.job);
        reports::Preview(document, "Náhled tiskové sestavy - OSNOVA", nullptr, [] {}).exec();
    });
    gallery.add("report_designer", [](Kh& kh) {
        const OwnListing own(kh);
        reports::Designer(own.path, kh.prompts(), nullptr, &own.job).exec();
    });
});

}
}
