/*
 * Builds the settings pages for default choices, paths, appearance and printed texts. The paths
 * come from pickers and pass through take_path(), which lets in only those that path_fits()
 * accepts. The FTP password lives in two places, readable in ftp_password_ and protected in dodn_,
 * and store_ftp_password() changes both together. The colour preview and the boxes read the edited
 * rows, so they show values that are not saved yet.
 */
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/drufakt.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "frame/forms/fmmrcesty.h"
#include "masterdata/forms/fm_info.h"
#include "masterdata/st_forms.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "posting/faktura.h"
#include "posting/kinds.h"

#include <QFrame>

namespace vorn {

using namespace DOD;
using namespace DODN;

FormPage& FmInfo::defaults_page() {
    // Offers the rows of a table ordered by code, with the code as the value and the name as the
    // text. Without a filter it offers all rows, as for the cash desks and bank accounts. These
    // helpers run while the page is built, so a row added later is not in an open form.
    const auto list = [this](const TableDeclaration& table, AnyField code, AnyField name, RowFilter filter = {}) {
        return choices_of(kh.table(table).rows(filter, {code}), code, name);
    };
    const auto invoice_kinds = [&](const char* side) {
        return choices_of(offered_kinds(kh, side), DRUFAKT::DRUFA, DRUFAKT::NAZFA);
    };
    // DANDOK holds the kinds of both sides in one table, so the filter keeps the rows whose SMEDD
    // equals the wanted side. Purchases and sales then differ only in the argument.
    const auto tax_kinds = [&](const char* side) {
        return list(DANDOK::table, DANDOK::DRUDD, DANDOK::NAZDD,
                    [side](const Row& kind) { return kind[DANDOK::SMEDD] == side; });
    };
    return page("Hodnoty",
                {
                    choice("Hlavní druh dodavatelských faktur:", DEF_DF, invoice_kinds(invoice_side::received)),
                    choice("Hlavní druh odběratelských faktur:", DEF_OF, invoice_kinds(invoice_side::issued)),
                    choice("Daňový doklad - přijatá plnění (nákup):", DEF_DDN, tax_kinds(tax_side::purchase)),
                    choice("Daňový doklad - uskutečněná plnění (prodej):", DEF_DDP, tax_kinds(tax_side::sale)),
                    choice("Hlavní pokladna:", DEF_PO, list(POKL::table, POKL::DRUPO, POKL::NAZPO)),
                    choice("Hlavní bankovní účet:", DEF_BA, list(UCTYB::table, UCTYB::DRUUC, UCTYB::NAZUC)),
                });
}

// A path that does not fit is not cut short: the box keeps what it had. An empty path takes the
// same way, which is how a box gets cleared.
void FmInfo::take_path(const Binding& box, const QString& path) {
    if (path_fits(kh, box, path))
        box.set(path);
}

Control& FmInfo::folder_box(const QString& caption, const Binding& path, const QString& request) {
    // Cancelling the picker is the way to empty the box.
    const auto pick = [=, this] {
        // The picker opens in the stored folder if it still exists. Otherwise an empty text is
        // resolved instead, so a path to a removed folder or an unplugged disk does not become the
        // starting point.
        const QString stored = path.get().to_text();
        const QString start = kh.paths().resolve(kh.paths().folder_exists(stored) ? stored : QString());
        const auto chosen = kh.prompts().choose_folder(request, start);
        // The chosen folder is turned into its stored form before the check, so that path_fits()
        // judges the text that would really be written.
        take_path(path, chosen ? kh.paths().stored_folder(*chosen) : QString());
    };
    // The box takes no typing, so a path gets in only through the handler above.
    return text(caption, path).picked_only().on_pick(pick, icons::folder).grow();
}

// Works for the password box and for saving(). Both copies change or neither does: when the
// protected text is too long for the column, the result is false and the old password stays in the
// row and in ftp_password_.
bool FmInfo::store_ftp_password(const QString& password) {
    const QString stored = kh.station().secrets().protect(password);
    // It is the protected text that must fit, not the typed one. A password within the 20
    // characters the box allows can still be refused if the column is too narrow for its protected
    // form.
    const bool fits = stored.size() <= Binding(dodn_, FTP_PSW.name).column()->width;
    if (fits) {
        dodn_.set(FTP_PSW, stored);
        ftp_password_ = password;
    }
    return fits;
}

FormPage& FmInfo::paths_page() {
    constexpr int longest_password = 20;
    // The file picker follows the rule of the folder boxes: closing it without a choice empties
    // DCAFM.
    const auto pick_address_book = [this] {
        const auto file = kh.prompts().choose_file({"Najděte adresář", kh.paths().start_folder(), "DBF (*.dbf *.DBF)"});
        take_path({dod_, DCAFM}, file ? kh.paths().stored_file(*file) : QString());
    };
    const auto pick_xml_folder = [this] {
        const auto chosen =
            kh.prompts().choose_folder("Složka pro export souborů XML", kh.paths().resolve(dodn_[CESTA_XML]));
        take_path({dodn_, CESTA_XML}, chosen.value_or(QString()));
    };
    // The box is bound to a pair of functions instead of FTP_PSW, so it shows the readable
    // password and never the protected text. After a refusal the getter still returns the old
    // password.
    const Binding password([this] { return ftp_password_; },
                           [this](const Value& typed) {
                               if (!store_ftp_password(typed.to_text()))
                                   kh.stop("Zazálohujte data a proveďte opravu struktur v nabídce SPRÁVA.");
                           });
    return page(
        "Cesty",
        {
            hint("Dvojklikem vyberte soubor nebo složku:"),
            text("Cesta pro zatřídění partnerů:", DCAFM).on_pick(pick_address_book, icons::open).grow(),
            folder_box("Cesta k HK předch.roku:", {dod_, DCKNIHAS}, "Vyberte složku pro předcházejícího roku"),
            folder_box("Cesta pro zálohu dat:", {dod_, DZALDATA}, "Vyberte složku pro zálohu"),
            row("Nastavení cest k minulým rokům:", {button(". . .", [this] { fmmrcesty(kh); })}),
            row({label("Název souboru se zálohou (pokud nebude vyplněno, bude ZAL+IČO):"), text({}, DZALSOUB, "@!"),
                 check_box("Doplňovat datum a čas", DZALCAS)}),
            group("FTP:",
                  {
                      // The branch sends its backup with it, and the head office fetches it.
                      check_box("Odesílat a stahovat zálohu dat přes FTP (pobočka – centrála)", FTP_ANO),
                      text("FTP-server:", FTP_SRV),
                      text("FTP-uživatel:", FTP_USR),
                      text("FTP-heslo:", password).secret().length(longest_password),
                      row({text("FTP-složka:", FTP_FLD), hint("(zadávejte lomítka - /)")}),
                      folder_box("Složka pro rozbalení zálohy:", {dodn_, IMP_FLD}, "Vyberte složku pro rozbalení dat"),
                  }),
            label("Složka pro vytváření souborů XML pro export na FÚ (vyberte dvojklikem):"),
            text({}, CESTA_XML).picked_only().on_pick(pick_xml_folder, icons::folder).grow(),
            text("Zkratka firmy:", ZKR_FM),
        });
}

// The frame takes its colour from the three components in the edited row at each refresh, so it
// follows them before saving: 255, 255 and 0 show yellow. Without setAutoFillBackground() the
// plain frame would not paint the palette's background.
Control& FmInfo::colour_preview() {
    constexpr QSize size(120, 24);
    auto* preview = new QFrame;
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setAutoFillBackground(true);
    preview->setFixedSize(size);
    return custom("Zvolená barva pozadí:", preview).on_refresh([this, preview] {
        preview->setPalette(QColor(qRgb(dod_[RGB_R], dod_[RGB_G], dod_[RGB_B])));
    });
}

FormPage& FmInfo::appearance_page() {
    // The limits 0 to 255 are those of one colour component in qRgb(), which keeps only the low
    // eight bits: 256 would come out as 0.
    const auto component = [](const QString& caption, Field<int> field) -> Control& {
        return number(caption, field, "999").range(0, 255).spin(64);
    };
    // The form sizes are rows of st_forms_, sorted by description in the constructor. NAZEV stays
    // in the grid as a hidden column, so the user sees only the description of each form.
    return page("Vzhled", {
                              text("Název okna:", FMTEXT),
                              component("Barva pozadí - červená složka:", RGB_R),
                              component("Barva pozadí - zelená složka:", RGB_G),
                              component("Barva pozadí - modrá složka:", RGB_B),
                              colour_preview(),
                              check_box("Ukládat události", AKCE),
                              check_box("Ukládat šířky sloupců v oknech", GRID_SL),
                              check_box("Nenabízet základní filtry (nezaúčtované, druhy faktur,...)", FILTRY_NE),
                              heading("Velikosti formulářů:"),
                              grid(st_forms_, {column("Formulář", ST_FORMS::NAZEV).visible_if(false),
                                               column(text("Popis formuláře", ST_FORMS::POPIS)),
                                               column("Nastav", ST_FORMS::NASTAV).tickable(),
                                               column(number("Šířka v %", ST_FORMS::SIRKA, "999")),
                                               column(number("Výška v %", ST_FORMS::VYSKA, "999")),
                                               column(number("Písmo v b.", ST_FORMS::PISMO, "99")),
                                               column(number("Výška pole v b.", ST_FORMS::TXVYSKA, "99")),
                                               column("Tučně", ST_FORMS::TUCNE).tickable()})
                                  .fixed_columns()
                                  .lines(3)
                                  .named("st_forms"),
                          });
}

// These texts are columns of DODN, reached without a prefix thanks to the using directive above. A
// name that DOD and DODN both had would be ambiguous here and need its prefix.
FormPage& FmInfo::texts_page() {
    return page("Texty", {
                             memo("Dokladová inventura - položkově:", DOKL_INV1),
                             memo("Dokladová inventura - součty", DOKL_INV2),
                             text("Podpisy (text na sestavu):", DOKL_INVP),
                         });
}

}
