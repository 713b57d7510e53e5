// The windows that hand a unit's turnovers to its parent unit and take its units' turnovers in.

#include "admin/forms/admin_forms.h"
#include "admin/parent_unit.h"
#include "dictionary/dod.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// Writes one period's turnovers of this unit for its parent.
class FmNsExp final : public FrmParent {
public:
    // The controls are bound to the fields by address. The fields already hold their starting
    // values here, since member initialisers run before the constructor's body.
    explicit FmNsExp(Station& station) : FrmParent(station) {
        add({
            period("Ke konci období:", &period_).bounds(0, 14).named("obdobi"),
            number("Exportovat jako středisko:", &centre_, "999").named("tx_str"),
            text("Exportovat do složky (zvolte cestu dvojklikem):", &folder_)
                .named("tx_slozka")
                .picked_only()
                .width(50)
                .on_pick([this] { choose_folder(); }, icons::folder),
            hint("(na zadané cestě vytvoří soubor nsS_RRRRMM.DBF)"),
            buttons({button(" export", [this] { write(); }).named("export").icon(icons::ok), cancel_button(" konec")}),
        });
    }

private:
    // The stored form of the path is resolved for the folder window, and the chosen path is turned
    // back into the stored form. A cancelled choice keeps the previous folder.
    void choose_folder() {
        if (const auto chosen = kh.prompts().choose_folder("Složka pro export", kh.paths().resolve(folder_)))
            folder_ = kh.paths().stored_folder(*chosen);
    }

    // Reports the file's name just when one was written. The window stays open, so another period
    // or unit can be exported next.
    void write() {
        if (const auto path = write_turnovers(kh, period_, centre_, folder_))
            kh.inform("Data byla uložena do souboru: " + kh.paths().shown_file(*path));
    }

    // These initialisers read `kh`, which the base class has set up by then.
    int period_ = kh.dod()[DOD::DOBD];
    int centre_ = 0;
    QString folder_ = kh.folders().ccfexp;
};

/// Reads a unit's turnover file into the general ledger as one document.
class FmNsImp final : public FrmParent {
public:
    // Before a file is read, and again after its data is stored, `turnovers_` is empty: the grid
    // is hidden and the save button disabled. Both conditions must keep testing the same field.
    explicit FmNsImp(Station& station) : FrmParent(station) {
        const QString account_picture = kh.firm().cfpic;
        add({
            file_box_,
            stack({
                      label("Importovaná data:"),
                      grid(rows_,
                           {column("Období", NS_IMP::OBDOBI, "9999/99"), column("Účet", NS_IMP::UCET, account_picture),
                            column("Stř.", NS_IMP::STR, "999"), column("Má dáti", NS_IMP::MD, "999 999 999.99"),
                            column("Dal", NS_IMP::DAL, "999 999 999.99")})
                          .read_only_when([] { return true; })
                          .fixed_columns()
                          .named("grid"),
                  })
                .visible_when([this] { return turnovers_.has_value(); }),
            buttons({button(" uložit", [this] { store(); }).named("cmb_uloz").icon(icons::save).enabled_when([this] {
                         return turnovers_.has_value();
                     }),
                     cancel_button(" konec")}),
        });
    }

private:
    // A cancelled choice leaves the file and the rows as they were. The name is set before the
    // reading, so a file that yields no turnovers still shows its name while the earlier rows
    // disappear.
    void choose_file() {
        const auto chosen = kh.prompts().choose_file(
            {.title = "Najděte importní soubor:", .start = kh.paths().resolve(file_), .filter = "DBF (*.dbf *.DBF)"});
        if (!chosen)
            return;
        file_ = kh.paths().shown_file(*chosen);
        show(read_turnovers(kh, *chosen));
    }

    // Keeps two copies in step: `turnovers_` says whether there is anything to store, and `shown_`
    // feeds the grid. The cursor is tied to `shown_`, so that object gets new contents and is
    // never absent; with no turnovers it becomes an empty table with the same columns. The requery
    // makes the cursor take up the replaced rows.
    void show(std::optional<MemoryRows> turnovers) {
        turnovers_ = std::move(turnovers);
        shown_ = turnovers_ ? *turnovers_ : MemoryRows(NS_IMP::columns);
        rows_.requery();
    }

    // Clears the turnovers after passing them on, so a second press cannot store the same rows
    // again, and returns the focus to the file box for the next unit.
    void store() {
        if (!turnovers_)
            return;
        store_turnovers(kh, *turnovers_);
        show(std::nullopt);
        file_box_.focus();
    }

    QString file_;
    std::optional<MemoryRows> turnovers_;
    // The order of these members matters: the cursor is built on `shown_`, so `shown_` must be
    // declared before it.
    MemoryRows shown_{NS_IMP::columns};
    Cursor rows_{shown_};
    // A reference to the control is kept so that store() can give it the focus; the constructor
    // places it in the window.
    Control& file_box_ = text("Importovat soubor (vyhledejte dvojklikem):", &file_)
                             .named("tx_soubor")
                             .picked_only()
                             .width(50)
                             .on_pick([this] { choose_file(); }, "document-open");
};

}

void register_parent_unit_forms(FormRegister& forms) {
    forms.add<FmNsExp>("FMNS_EXP");
    forms.add<FmNsImp>("FMNS_IMP");
}

}
