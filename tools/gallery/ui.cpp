/*
 * Registers gallery scenes for the general dialogs: questions and notices, text entry, imports,
 * the list editor, the filter and the pickers. Most scenes call the dialog function directly with
 * sample texts or with a table of the firm. Where the sample firm may lack the data, the scene
 * first adds it: other documents, the news table or the filter table. Each of these steps checks
 * whether the data is there already, so playing a scene again does not add it twice.
 */
#include "dictionary/idoklady.h"
#include "dictionary/meny.h"
#include "dictionary/str.h"
#include "gallery.h"
#include "platform/xbase/memory_rows.h"
#include "ui/dialogs/framework_dialogs.h"
#include "ui/dialogs/import_dialogs.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/dialogs/vyber.h"
#include "ui/dialogs/vyberdok.h"
#include "ui/lists/filtr.h"
#include "ui/lists/kh_cis.h"

namespace vorn {
namespace {

/// Two other documents of January, whose headers are all that the choice of a document shows.
void add_other_documents(Kh& kh) {
    using namespace IDOKLADY;
    Table& documents = kh.table(IDOKLADY::table);
    // One row with a DOKLAD above zero is enough to skip the whole step, whichever document it is.
    if (documents.first([](const Row& document) { return document[DOKLAD] > 0; }))
        return;
    for (const auto& [kind, number, turnover, lines, text] :
         {std::tuple("OD", 1, 4'200, 2, "Odpisy za leden"), {"MZ", 1, 86'500, 6, "Mzdy za leden"}}) {
        // The ID is the letter K and at most ten characters of a unique name, so it is never
        // longer than eleven characters.
        Row document = documents.blank().set(ID, "K" + kh.unique_name().left(10)).set(DRUH, kind).set(DOKLAD, number);
        document.set(DAT, Date(2014, 1, 31)).set(DATUSKUT, Date(2014, 1, 31)).set(OBDOBI, 201401);
        // The turnover travels through the tuple as a plain integer and becomes a Decimal only
        // here, so 4'200 is stored as 4200.
        documents.append(document.set(OBRAT, Decimal(turnover)).set(POC, lines).set(POZN, text));
    }
}

/// The program's news as an update ships them.
void add_news(Kh& kh) {
    // The path is resolved against the firm's data folder, and a file that exists there is left as
    // it is.
    const QString path = kh.paths().resolve(kh.folders().cesta_data, "NOVINKY.DBF");
    if (QFile::exists(path))
        return;
    // The rows are collected in memory under this schema, and the file is created from them in one
    // step at the end. The names given to set_value must match the columns declared here.
    MemoryRows news(Schema::make({Column("DATUM", FieldType::Date, 8), Column("POPIS", FieldType::Text, 60),
                                  Column("DETAIL", FieldType::Memo, 4)}));
    news.append(
        news.blank()
            .set_value("DATUM", Value(Date(2014, 1, 2)))
            .set_value("POPIS", Value(QString("Nový tiskopis přiznání k DPH")))
            .set_value("DETAIL", Value(QString("Přiznání k DPH se tiskne na tiskopisu platném od roku 2014."))));
    news.append(news.blank()
                    .set_value("DATUM", Value(Date(2014, 2, 10)))
                    .set_value("POPIS", Value(QString("Kontrolní číslice EAN-13")))
                    .set_value("DETAIL", Value(QString("Číselníky doplní kontrolní číslici kódu EAN-13."))));
    create_table(path, news);
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("fm_jistota", [](Kh& kh) { fm_jistota(kh, "Opravdu smazat doklad?", "Smazání nelze vrátit."); });
    gallery.add("fm_oznam", [](Kh& kh) { fm_oznam(kh, "Doklad byl uložen.", "Číslo dokladu: 12"); });
    gallery.add("fmzmeny", [](Kh& kh) {
        add_news(kh);
        fmzmeny(kh);
    });
    gallery.add("kh_cis", [](Kh& kh) {
        // The editor is built on this cursor, so the cursor is declared first and outlives it. The
        // columns are added before spusti runs the editor.
        Cursor centres(kh.table(STR::table));
        KhCis editor(kh, centres);
        editor.pridejsl("SCIS", "Číslo", "999");
        editor.pridejsl("SNAZ", "Název", {}, 20);
        editor.spusti();
    });
    gallery.add("filtr", [](Kh& kh) {
        const Cursor centres(kh.table(STR::table));
        // The table is created only if the session does not find it, and this has to happen before
        // filtr is called.
        if (!kh.session().exists(FILTR::table))
            create_table(kh.paths().resolve("filtr.DBF"), Schema::make(FILTR::columns));
        filtr(kh, {{}, "STR", &centres, "Střediska ", {{"Číslo", "SCIS", "999"}, {"Název", "SNAZ", {}}}});
    });
    gallery.add("fmpozn", [](Kh& kh) { fmpozn(kh, "Poznámka k odběrateli", "Faktury posílat na centrálu."); });
    gallery.add("fmvyber_imp", [](Kh& kh) { fmvyber_imp(kh, {"Mzdy", "Sklad"}); });
    gallery.add("fmvyber_obdobi", [](Kh& kh) { fmvyber_obdobi(kh, kh.firm().urok1); });
    gallery.add("fmkurs", [](Kh& kh) { fmkurs(kh, kh.datum(), "EUR", 27.425_d); });
    gallery.add("fm_files", [](Kh& kh) { fm_files(kh, kh.folders().cesta_data, {"D*.DBF"}); });
    gallery.add("vyberdok", [](Kh& kh) {
        // The documents have to be in the table before the dialog opens, or it would have none of
        // them to offer.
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
