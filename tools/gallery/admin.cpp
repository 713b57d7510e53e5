/*
 * Registers the gallery scenes of the administration windows: firms, user rights, orphan clean-up,
 * backup, file transfer and program update. Each scene opens its window directly or through the
 * window driver, on sample content where it needs some.
 */
#include "admin/administrator_tasks.h"
#include "admin/forms/admin_forms.h"
#include "admin/forms/aktweb.h"
#include "admin/forms/fmfirmy.h"
#include "admin/forms/fmftp.h"
#include "admin/forms/fmzaloha.h"
#include "gallery.h"

namespace vorn {
namespace {

// Stands in for a transfer by writing only to the log: one line that succeeded, one that failed,
// and a time. It returns false, in keeping with the failed line.
bool sample_transfer(TransferLog& log) {
    log.zapis(TransferLog::State::Done, "Soubor vorn_zal.txt byl odeslán na FTP server...");
    log.zapis(TransferLog::State::Failed, "Soubor vorn_zal.zip se nepodařilo na FTP server odeslat ...");
    log.set_time("Čas:   1,25");
    return false;
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("fmfirmy", [](Kh& kh) { fmfirmy(kh); });
    gallery.add("fmfirmy1", [](Kh& kh, WindowDriver& windows) {
        // The handler is set before fmfirmy opens the list, so that it is there to click the
        // button.
        windows.on_dialog("fmfirmy", [](FormDriver& list) { list.click("Nová").close(); });
        fmfirmy(kh);
    });
    gallery.add("fmuzivatel1", [](Kh&, WindowDriver& windows) { windows.open("FMUZIVATEL").click("Práva").close(); });
    gallery.add("fmcistit", [](Kh& kh) {
        MemoryRows postings = orphan_postings(kh);
        fmcistit(kh, postings, false);
    });
    gallery.add("fmcistit_dph", [](Kh& kh) {
        // The last argument of fmcistit goes with the rows: true for VAT records, false for
        // postings.
        MemoryRows records = orphan_vat_records(kh);
        fmcistit(kh, records, true);
    });
    gallery.add("fmzaloha_zip", fmzaloha_zip);
    gallery.add("fmzaloha_unzip", fmzaloha_unzip);
    gallery.add("fmftp", [](Kh& kh) { fmftp(kh, sample_transfer); });
    gallery.add("aktweb", [](Kh& kh) {
        aktweb(kh, "<VERZE>9.15.0\n<DATUM>03.11.2014\n<CAS>10:30\n<VELIKOST>12 480 kB\nNový tiskopis přiznání k DPH.");
    });
});

}
}
