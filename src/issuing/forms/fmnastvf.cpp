/*
 * Edits the single row of invoice-issuing settings in a form of six pages. The constructor first
 * makes sure that the row exists, then opens it for editing and keeps the cursor in dodf_. The
 * page builders name the fields of that row which their controls show, and the handlers that need
 * a value read or set it through dodf_. Saving is left to the base class and its save buttons. A
 * user without the issuing-settings right gets the same pages read-only.
 */
#include "dictionary/dodf.h"
#include "issuing/forms/issuing_forms.h"
#include "issuing/invoice_rows.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace DODF;

// One constant for the whole program run, so that each FmNastVf opened hands its base the same
// shared editor.
const SharedEditor issuing_settings_editor("issuing_settings");

/// The firm's settings for issuing invoices: the series, the kinds under which each document is staged, the price
/// and rounding rules and the default texts. Only the fields that the user changed are written, so a save never sets
/// back a counter that another station moved meanwhile.
class FmNastVf final : public FrmEditChild {
public:
    // The base has to be built before dodf_, because edit_only_row() already uses kh and edit()
    // from it.
    explicit FmNastVf(Station& station) : FrmEditChild(station, issuing_settings_editor), dodf_(edit_only_row()) {
        // Without the right the form still opens, so the settings can be looked up but not
        // changed.
        set_read_only(!kh.rights().allows(Right::IssuingSettings));
        add({pages({goods_page(), penalty_page(), advance_page(), common_page(), user_layouts_page(),
                    corrections_page()}),
             save_buttons()});
    }

private:
    Cursor& edit_only_row() {
        // The table may still be empty. A blank row is then appended first, so that the cursor
        // returned below has a row to stand on; a table that has its row is left as it is.
        if (Table& rows = kh.table(DODF::table); rows.is_empty())
            rows.append(rows.blank());
        return edit(DODF::table);
    }

    Control& text_button(const QString& caption, const QString& tip, const QString& title,
                         const Field<QString>& field) {
        // The handler runs after this function has returned, so title and field are captured by
        // value. The tip is used at once and needs no capture.
        return button(caption,
                      [this, title, field] {
                          // No value back from the dialog leaves the field alone. An emptied text
                          // is still a value and replaces the old one.
                          if (const auto edited = fmedit_tx(kh, title, dodf_[field]))
                              dodf_.set(field, *edited);
                      })
            .tip(tip);
    }

    // The three staging fields are laid out alike on four pages. The captions are parameters
    // because the penalty page puts the tax document's caption in brackets and the advance page
    // changes both.
    Control& staging(const Field<QString>& kind, const Field<QString>& tax_kind, const Field<int>& centre,
                     const QString& tax_caption = "Druh daňového dokladu:", const QString& caption = "Typ faktury:") {
        return row({text(caption, kind, "!!"), text(tax_caption, tax_kind, "!!"), number("Středisko:", centre, "999")});
    }

    FormPage& goods_page() {
        return page("Za zboží",
                    {
                        staging(DDRF, DDDF, DSTF),
                        number("Číslo následující faktury:", DFAK, "9999999999"),
                        memo("Patička faktury:", DFAP1),
                        row({text_button("Patička-anglicky", "Oprava anglické verze patičky",
                                         "Patička faktury - anglicky", DFAP1_AJ),
                             text_button("Patička-německy", "Oprava německé verze patičky", "Patička faktury - německy",
                                         DFAP1_NJ),
                             text_button("Tělo e-mailu", "Oprava textu do těla e-mailu",
                                         "Text těla e-mailu pro odeslání faktury", EMAIL_TX)}),
                        number("FA zaokrouhlit na des.míst:", DZAOKRC, "9").on_leave([this] {
                            // The picture lets any single digit through, so the range is checked
                            // here: 0, 1 and 2 decimal places pass, 3 to 9 are refused.
                            return dodf_[DZAOKRC] >= 0 && dodf_[DZAOKRC] <= 2;
                        }),
                        matrix({{check_box("Ceny za jednotku s DPH", DDPHF), check_box("Nezaokrouhlit DPH", DZAOKRD)},
                                {check_box("Při uložení odečíst zálohu", DODECTZ),
                                 check_box("Množství na 3 des. místa", D3DES)},
                                {check_box("Účtovat faktury při uložení", UCTFAKT),
                                 check_box("Zobrazovat číslo položky z ceníku", CIS_ZB)}}),
                        number("Tělo faktury doplnit na počet řádků (23):", POC_RADKU, "99"),
                    });
    }

    FormPage& penalty_page() {
        Choices kinds;
        // The position in druhy_sankci is the value kept in DR_SANKCE: the first entry is 0, the
        // second 1. A new kind belongs at the end, since inserting or reordering entries would
        // change the meaning of rows already saved.
        for (int kind = 0; kind < int(druhy_sankci.size()); ++kind)
            kinds.emplace_back(druhy_sankci[size_t(kind)], kind);
        return page("Penalizační", {
                                       number("Číslo násl. penalizační faktury:", DFAP, "9999999999"),
                                       staging(DDRP, DDDP, DSTP, "(Druh daňového dokladu:)"),
                                       memo("Patička faktury:", DFAP1P),
                                       check_box("Ukládat penalizační faktury do souboru pro pořízení", DULOZFP),
                                       row({number("Sankce:", PROC_PEN, "99.999"), choice({}, DR_SANKCE, kinds)}),
                                   });
    }

    FormPage& advance_page() {
        return page("Zálohové", {
                                    number("Číslo následující zálohové faktury:", DFAZ, "9999999999"),
                                    memo("Patička faktury:", DFAZ1),
                                    check_box("Ukládat zálohové faktury do souboru pro pořízení", DULOZF),
                                    staging(DDRZ, DDDZ, DSTZ, "(Druh daňového dokladu:)", "Typ faktur:"),
                                    number("Číslo následujícího DD k přijaté záloze:", DCDDPL, "9999999999"),
                                });
    }

    FormPage& common_page() {
        return page("Společné", {
                                    number("Splatnost faktur ve dnech:", DSPL, "99"),
                                    number("Počet kopií:", DPOCK, "9"),
                                    group("K elektronickému podpisu:", {text("Popis umístění:", CERT_LOC),
                                                                        text("Popis důvodu podpisu:", CERT_REAS)}),
                                });
    }

    FormPage& user_layouts_page() {
        return page("Uživ.sestavy",
                    {
                        group("Pata pro CZ fakturu:", {text({}, DPATA11), text({}, DPATA12), text({}, DPATA13)}),
                        group("Pata pro cizí fakturu:", {text({}, DPATA11C), text({}, DPATA12C), text({}, DPATA13C)}),
                        row({text({}, DPATA1), text({}, DPATA2), text({}, DPATA3)}),
                    });
    }

    FormPage& corrections_page() {
        return page("DD podle §44", {
                                        number("Číslo následujícího daňového dokladu:", DFAI, "9999999999"),
                                        memo("Patička dokladu:", DFAI1),
                                        staging(DDRI, DDDI, DSTI),
                                        memo("Patička dokladu - po úhradě:", DFAI2),
                                    });
    }

    // A reference to the cursor that edit() returned, so this class does not own it.
    Cursor& dodf_;
};

}

// The class sits in the unnamed namespace, so other source files reach the form through the code
// registered here.
void register_settings_form(FormRegister& forms) {
    forms.add<FmNastVf>("FMNASTVF");
}

}
