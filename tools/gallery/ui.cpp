#include "dictionary/idoklady.h"
#include "dictionary/meny.h"
#include "gallery.h"
#include "ui/dialogs/import_dialogs.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/dialogs/vyber.h"
#include "ui/dialogs/vyberdok.h"

namespace vorn {
namespace {

/// Two other documents of January, whose headers are all that the choice of a document shows.
void add_other_documents(Kh& kh) {
    using namespace IDOKLADY;
    Table& documents = kh.table(IDOKLADY::table);
    if (documents.first([](const Row& document) { return document[DOKLAD] > 0; }))
        return;
    for (const auto& [kind, number, turnover, lines, text] :
         {std::tuple("OD", 1, 4'200, 2, "Odpisy za leden"), {"MZ", 1, 86'500, 6, "Mzdy za leden"}}) {
        Row document = documents.blank().set(ID, "K" + kh.unique_name().left(10)).set(DRUH, kind).set(DOKLAD, number);
        document.set(DAT, Date(2014, 1, 31)).set(DATUSKUT, Date(2014, 1, 31)).set(OBDOBI, 201401);
        documents.append(document.set(OBRAT, Decimal(turnover)).set(POC, lines).set(POZN, text));
    }
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("fmpozn", [](Kh& kh) { fmpozn(kh, "Poznámka k odběrateli", "Faktury posílat na centrálu."); });
    gallery.add("fmvyber_imp", [](Kh& kh) { fmvyber_imp(kh, {"Mzdy", "Sklad"}); });
    gallery.add("fmvyber_obdobi", [](Kh& kh) { fmvyber_obdobi(kh, kh.firm().urok1); });
    gallery.add("fmkurs", [](Kh& kh) { fmkurs(kh, kh.datum(), "EUR", 27.425_d); });
    gallery.add("fm_files", [](Kh& kh) { fm_files(kh, kh.folders().cesta_data, {"D*.DBF"}); });
    gallery.add("vyberdok", [](Kh& kh) {
        add_other_documents(kh);
        vyberdok(kh);
    });
    gallery.add("fm_vyber", [](Kh& kh) { vyber(kh, kh.table(MENY::table)); });
    gallery.add("fmedit_tx", [](Kh& kh) { fmedit_tx(kh, "Zadejte patičku faktury", "Děkujeme za Vaši objednávku."); });
    gallery.add("edit_zap", [](Kh& kh) {
        edit_zap(kh, {"Dohoda o započtení", "Strany se dohodly takto:", "V Táboře"});
    });
});

}
}
