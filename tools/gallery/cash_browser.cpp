/*
 * Shows the list of cash documents, the window of a single document and the prints made from both.
 * The entries read the POKLADNA table directly; those about unposted documents first store two
 * more through save_unposted().
 */
#include "cash/browser_prints.h"
#include "dictionary/pokladna.h"
#include "gallery.h"
#include "posting/forms/document_windows.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/payment_list.h"
#include "posting/pokladna.h"

namespace vorn {
namespace {

using namespace POKLADNA;

/// Documents saved without posting, to be posted later.
void save_unposted(Kh& kh) {
    // The sign of the amount tells a receipt from an expense.
    const struct {
        int day;
        const char* partner;
        const char* purpose;
        int amount;
    } documents[] = {{8, "Jan Novák", "Záloha na opravu", 2'500}, {9, "Pošta Písek", "Poštovné", -348}};
    for (const auto& [day, partner, purpose, amount] : documents) {
        Pokladna document(kh);
        document.set(OZNPO, "P1").set(OBDPO, 201401).set(DATPO, Date(2014, 1, day)).set(TYPPO, payment_type::universal);
        // The day serves as the partner's number too, so the two documents get 8 and 9 in CFMPO.
        document.set(NAZPO, partner).set(NAZ2PO, purpose).set(CFMPO, day);
        // The amount is stored without its sign, which the choice of fields replaces: 2,500 goes
        // to CASPOP and CASPOPM, -348 as 348 to CASPOV and CASPOVM.
        const Decimal whole = Decimal(amount).abs();
        document.set(amount > 0 ? CASPOP : CASPOV, whole).set(amount > 0 ? CASPOPM : CASPOVM, whole);
        document.uloz();
    }
}

std::vector<Row> all_documents(Kh& kh) {
    return kh.table(POKLADNA::table).rows();
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMPOKL-odlozene", [](Kh& kh, WindowDriver& windows) {
        save_unposted(kh);
        windows.open("FMPOKL", true);
    });
    // The first document is opened in the default mode, the last one below for correction. Both
    // at(0) and last_of() throw on an empty table.
    gallery.add("FMPOKL1", [](Kh& kh, WindowDriver&) { (void)show_document(kh, all_documents(kh).at(0)[ID]); });
    gallery.add("FMPOKL1-oprava", [](Kh& kh, WindowDriver&) {
        (void)show_document(kh, last_of(all_documents(kh))[ID], DocumentMode::Correct);
    });
    gallery.add("r_pokl1", [](Kh& kh) {
        const Table& documents = kh.table(POKLADNA::table);
        payment_list::tisk_vyberu(kh, cash_book, documents, documents.record_numbers(), "VŠE");
    });
    const struct {
        const char* layout;
        UnpostedOverview overview;
    } overviews[] = {{"r1poklw", UnpostedOverview::ByPeriod},
                     {"r1pokl2w", UnpostedOverview::ByPartner},
                     {"r1pokl3w", UnpostedOverview::ByAccount},
                     {"r1pokl4w", UnpostedOverview::ByCurrency}};
    for (const auto& [layout, overview] : overviews)
        gallery.add(layout, [overview](Kh& kh) {
            // Runs before the rows are read, so that the overview has at least the two new
            // documents to choose from.
            save_unposted(kh);
            // Rows with ZRUPO set are left out here, before the print gets them.
            tisk_nezauctovanych(kh, kh.table(POKLADNA::table).rows([](const Row& row) { return !row[ZRUPO]; }),
                                overview);
        });
});

}
}
