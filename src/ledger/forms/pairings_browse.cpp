/*
 * Shows the stored pairings in a browser, each widened with details of its payment and its
 * invoice, and offers filters, printing, export and opening of either document. The constructor
 * loads the rows first, then offers the filters and builds the table and buttons on them. The
 * looked-up columns are filled by complete_pairing while rows are taken over, so sorting, filters
 * and print work with them as with stored ones. Opening goes through a choice between the two
 * documents and ends in a view-only window.
 */
#include "dictionary/dod.h"
#include "dictionary/plafa.h"
#include "ledger/forms/ledger_forms.h"
#include "ledger/pairings_list.h"
#include "posting/forms/document_windows.h"
#include "ui/lists.h"
#include "ui/lists/browser.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace PLAFA;

/// Every pairing of a payment with an invoice, with both looked up beside it. It only reads.
class Fmplafa final : public Browser {
public:
    explicit Fmplafa(Station& station) : Browser(station) {
        // Set before take(), which receives the same name.
        cfg_name = "FMPLAFA";
        kh.notice("Probíhá výběr položek");
        // The PLF1 columns are added to those stored in PLAFA and complete_pairing fills them for
        // each listed row. ID_OPERACE identifies a row.
        take(PLAFA::table, cfg_name,
             {.further = {std::begin(PLF1::columns), std::end(PLF1::columns)},
              .complete = [this](Row& listed, const Row& stored) { complete_pairing(kh, listed, stored); },
              .identity = "ID_OPERACE"});
        kh.notice({});
        offer_filters();
        add({table(columns()),
             button_bar({
                 button(" Otevřít", with_row([this](const Row& row) { vyber(row); }))
                     .icon(icons::open)
                     .tip("Otevřít aktuální doklad")
                     .named("otevrit"),
                 button(" Tisky", [this] { print(); }).icon(icons::print).tip("Tisky sestav").named("tisky"),
                 icon_button(icons::refresh, "Aktualizovat zobrazení", [this] { reload(); }).named("aktualizovat"),
                 icon_button(icons::export_file, "Export seznamu", [this] { table().export_rows(); }).named("export"),
             })});
    }

private:
    // The fields come from PLF1, the widened row, and not from PLAFA alone. Every column is made
    // sortable through the small helper.
    GridColumns columns() {
        using namespace PLF1;
        const auto sorted = [](const char* head, const AnyField& field, const char* picture = "") {
            return column(head, field, picture).sorts();
        };
        return {sorted("Datum", ZDATUM, "99.99.9999"),
                sorted("Období", ZOBD, "9999/99"),
                sorted("P", ZPLATBA),
                sorted("OZ", DRUPL, "!!"),
                sorted("Výpis", CVUPL, "999999"),
                sorted("PL-var.s.", CISPL, "9999999999"),
                sorted("PL-Částka", ZCASPL, amount_picture),
                sorted("PL-název", ADRPL).stretch(),
                sorted("FA-účet", UCTPL),
                sorted("FA", DRUFA, "!!"),
                sorted("Sb.č.", SBOFA, "999999"),
                sorted("FA-var.s.", CISFA, "9999999999"),
                sorted("FA-částka", ZCASFA, amount_picture),
                sorted("Č.partnera", CFMFA, "9999999999"),
                sorted("FA-název 1", AD1FA),
                sorted("FA-název 2", AD2FA)};
    }

    // Some entries propose a starting value, such as the current date or the period from the
    // company record. The bank statement filter has no column of its own and compares CVUPL
    // divided by 1000: document 12034 belongs to statement 12.
    void offer_filters() {
        using namespace PLF1;
        const Row dod = kh.dod();
        filtr.napln(
            {{"Datum", ZDATUM, "99.99.9999", kh.datum()},
             {"Období", ZOBD, "9999/99", dod[DOD::DOBD]},
             {"Platba B/P", ZPLATBA, "!", "B"},
             {"Účet/Pokl.", DRUPL, "!!"},
             {"Bank.výpis", "INT(CVUPL/1000)", [](const Row& row) { return Value(row[CVUPL] / 1000); }, "999", 0},
             {"Doklad", CVUPL, "999999", 0},
             {"PL-var.s.", CISPL, "9999999999", 0},
             {"PL-částka", ZCASPL, "999 999 999.99", 0},
             {"PL-název", ADRPL},
             {"PL-účet", UCTPL},
             {"FA O/D", ZSMEFA, "!", "O"},
             {"FA-druh", DRUFA, "!!"},
             {"FA-sb.č.", SBOFA, "999999", 0},
             {"FA-var.s.", CISFA, "9999999999", 0},
             {"FA-částka", ZCASFA, "999 999 999.99", 0},
             {"FA-partner", CFMFA, "9999999999", 0},
             {"FA-název1", AD1FA},
             {"FA-název2", AD2FA}});
    }

    void vyber(const Row& row) override {
        // The answer is the position in this list, so 0 must remain the payment and 1 the invoice.
        // Leaving the prompt without a choice opens nothing.
        const auto choice = kh.prompts().choose({}, {kh.tx("Otevřít platbu"), kh.tx("Otevřít fakturu")});
        if (!choice)
            return;
        const PairingDocument document = *choice == 0 ? pairing_payment(kh, row) : pairing_invoice(kh, row);
        // A refusal is shown in place of the document. Without a refusal, an empty id means there
        // is nothing to open, and the window stays silent.
        if (!document.refusal.isEmpty())
            kh.inform(document.refusal);
        else if (!document.id.isEmpty())
            (void)show_document(kh, document.id, DocumentMode::View);
        table().focus();
    }

    void print() {
        // Prints the listed rows, so the filters in force decide what is on paper; the schema goes
        // along because the rows have more columns than the stored table.
        if (kh.ask("Opsat aktuální výběr ?"))
            tisk_sparovani(kh, list().rows().schema(), listed_rows());
        table().focus();
    }
};

}

void register_pairings_browse(FormRegister& forms) {
    forms.add<Fmplafa>("FMPLAFA");
}

}
