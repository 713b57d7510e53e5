/*
 * Reads a statement file by a chosen import setting and lets the user work on the resulting rows
 * before they are saved. StatementImport owns the rows in platbyd; the grid shows them through the
 * cursor list_, which has to be requeried after the import object changes them. The cycle is to
 * choose a setting, load a file, tick, correct or delete rows, and save. While rows are present,
 * the setting and the load button are locked. The settings are a copy held by the window, renewed
 * when their own window or another station changes them.
 */
#include "bank/forms/statement_forms.h"

#include "bank/import_settings.h"
#include "bank/statement_import.h"
#include "dictionary/nastimp.h"
#include "frame/tiskw.h"
#include "platform/base/paths.h"
#include "ui/dialogs/import_dialogs.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"
#include "ui/windows/rows_look.h"

namespace vorn::bank {
namespace {

using namespace PLATBYD;

/// Reads a bank statement file into a list that the user looks over, corrects and saves into the bank book.
class FmIBank final : public FrmParent {
public:
    // The import object can't open dialogs by itself here; it calls back for an exchange rate with
    // currency, day and proposal, and the lambda reorders them for fmkurs.
    explicit FmIBank(Station& station)
        : FrmParent(station), import_(kh, [this](const QString& currency, const Date& day, const Decimal& proposal) {
              return fmkurs(kh, day, currency, proposal);
          }) {
        // Keeps a second file from being loaded on top of the first. Reading opens again once the
        // rows have been saved or deleted.
        const auto reading = [this] { return !import_.has_rows(); };
        // The amount is red for zero as well as for negative values. Description and variable
        // symbol are given as input controls, so they can be corrected in the grid, and the VYBER
        // ticks select rows for deletion in bulk.
        grid_ = &grid(list_, {column("Vyber", VYBER).tickable(), column("BA", BANPL), column("Výpis", CVUPL, "99999"),
                              column("Datum", DATPL),
                              column("Částka", CASPL, "999 999 999.99")
                                  .text_colour(qRgb(200, 0, 0), [](const Row& row) { return row[CASPL] <= 0; }),
                              column("Měna", MENAPL), column(text("Popis", ADRPL)).stretch(),
                              column(number("Var.symbol", CISPL, "9999999999")), column("Účet partnera", UCTPL)})
                     .named("platbyd")
                     .lines(14)
                     .grow();
        setting_choice_ =
            &choice({}, &cis_imp_, setting_names()).tip("Výběr importu").named("cis_imp").enabled_when(reading);
        // Tab runs through the cells of every row, so the buttons also answer keys of their own.
        add({buttons(
                 {button(" Uložit", [this] { ulozit(); })
                      .tip("Uložit položky do sborníku banky")
                      .named("ulozit")
                      .key("Ctrl+Return"),
                  button(" Nahrát", [this] { nahrat(); })
                      .tip("Nahrání elektronického výpisu")
                      .named("nahrat")
                      .key("Ctrl+O")
                      .enabled_when(reading),
                  *setting_choice_,
                  button(" Smazat", [this] { smazat(); })
                      .tip("Vymazání některých položek")
                      .named("smazat")
                      .key("Ctrl+Del"),
                  button("Opis", [this] { opis(); }).icon(icons::print).tip("Opis seznamu").named("opis").key("Ctrl+P"),
                  button(" Nast.", [this] { frm_reg(kh, "FMNASTIPL"); })
                      .tip("Nastavení importu z banky")
                      .named("nast")
                      .key("Ctrl+N"),
                  gap(), cancel_button("konec")}),
             *grid_});
    }

private:
    // Choice values are numbered from 1, so cis_imp_ holds the index in settings_ plus one: the
    // first setting has the value 1.
    Choices setting_names() const {
        Choices names;
        for (int i = 0; i < int(settings_.size()); ++i)
            names.push_back({settings_[i].nazev, i + 1});
        return names;
    }

    /// The settings changed in their window count from the next reading on.
    void aktualizuj(const QString& identity) override {
        // Notices about other data are ignored, so the list and the chosen setting aren't touched
        // by them.
        if (identity != bank_settings_identity)
            return;
        // The chosen setting stays chosen where another one was added or removed before it.
        const QString chosen =
            settings_.empty() ? QString() : settings_.at(std::clamp(cis_imp_, 1, int(settings_.size())) - 1).nazev;
        // The name of the chosen setting has to be taken before this line replaces the list. With
        // A, B, C and number 2 chosen, a new setting N in front gives N, A, B, C; B is found at
        // index 2 and the number becomes 3. If B was deleted or renamed, the old number is kept
        // within the new range.
        settings_ = import_settings(kh);
        const auto kept = std::ranges::find(settings_, chosen, &ImportSetting::nazev);
        cis_imp_ = kept != settings_.end() ? int(kept - settings_.begin()) + 1
                                           : std::clamp(cis_imp_, 1, int(settings_.size()));
        setting_choice_->set_choices(setting_names());
    }

    /// The settings that other stations changed; the read list is this window's own and stays as it is.
    bool look_again() override {
        // Returns whether something was renewed. A change goes the same way as a notice from the
        // settings window, so the chosen setting is kept here too.
        if (!settings_look_.changed())
            return false;
        aktualizuj(bank_settings_identity);
        return true;
    }

    // A read list is lost with the window, so closing it unsaved is asked.
    bool may_close() override {
        return !import_.has_rows() || kh.jistota("Zavřít okno bez uložení nahraných plateb ?");
    }

    void nahrat() {
        // Turns the number counted from 1 into an index: with three settings, number 3 gives index
        // 2, and a number above 3 is held at 3.
        const ImportSetting& setting = settings_.at(std::clamp(cis_imp_, 1, int(settings_.size())) - 1);
        // Tested before the range, so that a setting without a format gets the advice to set up
        // the import rather than the message about an unsupported type.
        if (setting.format == 0) {
            kh.stop("Nejprve si nastavte import z banky.");
            return;
        }
        if (setting.format < first_format || setting.format > last_format) {
            kh.inform(
                "Nastavený typ souboru zatím nelze nahrát.\nNastavení najdete: Bankovní účty / Nastavení importů.");
            return;
        }
        // The filter lists the masks as given and again in lower case, since file names may be
        // case-sensitive: "*.ABC" becomes "(*.ABC *.abc)".
        const QString masks = format_masks(setting.format).join(' ');
        const auto chosen = kh.prompts().choose_file(
            {.title = kh.tx("Vyberte soubor"),
             .start = setting.folder.isEmpty() ? QString() : kh.paths().resolve(setting.folder),
             .filter = format_caption(setting.format) + " (" + masks + " " + masks.toLower() + ")"});
        // The cursor goes to the first row only if a file was chosen and read; a cancelled dialog
        // or a failed reading leaves it alone.
        if (chosen && import_.nahrat(setting, *chosen))
            list_.move_to(0);
        grid_->focus();
    }

    // The list is requeried whatever the result, so the grid shows the rows that remain in platbyd
    // after saving.
    void ulozit() {
        if (list_.has_row())
            import_.ulozit();
        list_.requery();
        grid_->focus();
    }

    void smazat() {
        if (!list_.has_row())
            return;
        // Position and row are taken before anything is deleted, as both would be lost or shifted
        // by the change.
        const int position = list_.position();
        const auto chosen = kh.prompts().choose({}, {kh.tx("Vymazat platbu"), kh.tx("Vymazat všechny označené"),
                                                     kh.tx("Označit všechny záporné"), kh.tx("Označit všechny kladné"),
                                                     kh.tx("Zrušit označení")});
        if (!chosen)
            return;
        const Row row = list_.row();
        // Deleting asks first, while marking doesn't, because marks can be cleared again by the
        // last choice.
        switch (*chosen) {
        case 0:
            if (kh.ask("Vymazat platbu " + row[ADRPL].trimmed() + " ?"))
                import_.vymazat(row);
            break;
        case 1:
            if (kh.ask("Vymazat všechny označené platby ?"))
                import_.vymazat_oznacene();
            break;
        case 2:
            import_.oznacit_zaporne();
            break;
        case 3:
            import_.oznacit_kladne();
            break;
        default:
            import_.zrusit_oznaceni();
            break;
        }
        list_.requery();
        // Marking returns to the row where the user was. From position 7, a bulk deletion that
        // leaves five rows goes to the first one instead, as does the choice to delete a single
        // payment.
        list_.move_to(*chosen >= 1 && position < list_.size() ? position : 0);
        grid_->focus();
    }

    void opis() {
        if (list_.has_row())
            tiskw(kh, PrintJob("r0vbank", import_.platbyd));
    }

    std::vector<ImportSetting> settings_ = import_settings(kh);
    int cis_imp_ = 1;
    // Must precede list_, which is opened over its platbyd rows.
    StatementImport import_;
    Cursor list_{import_.platbyd};
    RowsLook settings_look_{kh.table(NASTIMP::table)};
    // These two pointers are set in the constructor body and don't own their controls.
    KhGrid* grid_ = nullptr;
    ComboBox* setting_choice_ = nullptr;
};

}

void register_statement_import(FormRegister& forms) {
    forms.add<FmIBank>("FMIBANK");
}

}
