/*
 * Shows the invoices of one staging set in a grid and offers the work on them: entry, ticking,
 * deleting, printing, exchange with disk files and booking. The form's argument picks the set;
 * usefiles opens its tables, builds a Staging over them and keeps a cursor on the invoices for the
 * grid. Most handlers then follow one path: stop on an empty set, remember the ID of the current
 * row, let Staging or a print do the work, requery and go back to that ID. Clearing the set, and
 * one path of booking, release the window instead.
 */
#include "invoices/forms/staging_list.h"

#include "dictionary/dod.h"
#include "dictionary/fakturyr.h"
#include "invoices/forms/staged_entry_form.h"
#include "invoices/issued_import.h"
#include "invoices/staging.h"
#include "invoices/staging_prints.h"
#include "invoices/transfer_files.h"
#include "ui/dialogs/import_dialogs.h"
#include "ui/lists.h"
#include "ui/windows/frm_admin.h"
#include "ui/windows/rows_look.h"

namespace vorn {
namespace {

using namespace FAKTURYR;

/// The invoices of one staging set, with their provisional book numbers, until they are booked.
class FmIfakt final : public FrmParent {
public:
    // The mode can come out null; usefiles tests it before anything dereferences it.
    FmIfakt(Station& station, const FormArguments& arguments)
        : FrmParent(station), mode_(staging_mode(arguments.argument.to_text())) {}

    /// Keeps the list on the invoice that the entry window saved or stepped to, and shows the book numbers that a save
    /// of one of its invoices moves on.
    void aktualizuj(const QString& id) override {
        // An ID without the leading R is not a staged invoice and is ignored. The list is null
        // before usefiles has set it and again once vymazat has dropped it.
        if (!id.startsWith('R') || !list_)
            return;
        list_->seek(ID, id);
        // The numbers are worked out again only when the ID is found among this set's invoices.
        if (staging_->invoices().find(ID, id))
            staging_->ocisluj();
    }

    /// The invoices that other stations saved into the set; the list takes them afresh as it is shown.
    bool look_again() override { return looks_ && looks_->changed(); }

private:
    // Answers false when there is no mode or one of the three tables cannot be used. build comes
    // last, because the grid and the buttons need list_ and staging_ in place.
    bool usefiles() override {
        if (!mode_)
            return false;
        for (const TableDeclaration* table : {&mode_->file.invoices, &mode_->file.lines, &mode_->file.reverse_charge})
            if (!kh.use(*table))
                return false;
        staging_.emplace(kh, *mode_);
        // Repair and numbering run before the cursor is put on the first row, so the list opens on
        // their results.
        staging_->repair();
        staging_->ocisluj(true);
        list_ = &kh.cursor(mode_->file.invoices);
        list_->move_to(0);
        looks_.emplace(list_->rows());
        build();
        return true;
    }

    void build() {
        const Row dod = kh.dod();
        const bool received = staging_->is_received();
        // A received set with FIX_DFCIS on loses the buttons Smazat, Vložit, Exp, Imp and Vymazat.
        // An issued set is never fixed, whatever DOD holds. The value is read once here, so a
        // later change of DOD shows only in a window built anew.
        const bool fixed = received && dod[DOD::FIX_DFCIS];
        add({grid(*list_,
                  {column("Vyber", VYBER).tickable(), column("Období", OBDFA, "9999/99"), column("DR", DRUFA),
                   column("(Sb.číslo)", SBOFA, "999999"), column("Var.symbol", CISFA, "9999999999"),
                   column("Částka", CASMFA, "9999 999 999.99"), column("Měna", MENAFA),
                   column(received ? "Dodavatel" : "Odběratel", AD1FA).stretch(), column("Popis", AD2FA),
                   column("Zakázka", ZAKFA), column("Var.symb.2", VARS2).visible_if(!received && dod[DOD::OF_VS2]),
                   column("Obd.DPH", DDOBDFA, "9999/99"), column("Účt.", MUC)})
                 .on_pick([this] { opravit(); })
                 .on_menu([this] { tick_menu(); })
                 .lines(14)
                 .named("staged"),
             // Two lines of buttons, so that the list fits a screen 1024 pixels wide.
             buttons(
                 {button("Opravit", [this] { opravit(); }).tip("Oprava faktury"),
                  button("Nová", [this] { open_entry("R"); }).tip("Nová faktura").key("Ctrl+N"),
                  button("Opis", [this] { with_list(staging_prints::opis); }).tip("Tisky sestav"),
                  button("Smazat", [this] { smazat(); }).tip("Smazat fakturu ze seznamu").visible_if(!fixed),
                  button("Vložit", [this] { vlozit(); }).tip("Vložit prázdný řádek").visible_if(!fixed),
                  button("Var.s.", [this] { with_list(staging_prints::duplicates); })
                      .tip("Kontrola variabilních symbolů"),
                  button("Obraty", [this] { with_list(staging_prints::turnovers); }).tip("Celkové obraty na účtech"),
                  gap()}),
             buttons({button("Prův.", [this] { pruvodky(); }).tip("Tisk průvodek"),
                      button("Exp", [this] { na_dsk(); }).tip("Uložit pořízené faktury na disk").visible_if(!fixed),
                      button("Imp", [this] { z_dsk(); }).tip("Nahrát uložené faktury z disku").visible_if(!fixed),
                      button("Vymazat", [this] { vymazat(); }).tip("Vymazání celého souboru").visible_if(!fixed),
                      button("Uložit", [this] { ulozit(); }).tip("Uložení faktur do sborníku").key("Ctrl+Return"),
                      button("DPH", [this] { overeni_platcu(); }).tip("Ověřit plátce DPH").enabled_if(received), gap(),
                      cancel_button("konec")})});
    }

    // Runs a print that takes kh and the staging, which lets the plain list prints share the test
    // for an empty set and the return to the row.
    template <class Print>
    void with_list(Print print) {
        if (prazdny())
            return;
        const QString here = current_id();
        print(kh, *staging_);
        return_to(here);
    }

    void pruvodky() {
        if (prazdny())
            return;
        const QString here = current_id();
        staging_->ocisluj();
        using enum staging_prints::Selection;
        // The order must match the captions offered below, as the answer is used as an index: the
        // second caption gives 1 and so TickedAndNumbered. A cancelled choice prints nothing.
        const staging_prints::Selection selections[] = {Numbered, TickedAndNumbered, Ticked};
        if (const auto chosen = kh.prompts().choose(
                {}, {kh.tx("Všechny očíslované"), kh.tx("Označené a očíslované"), kh.tx("Všechny označené")}))
            staging_prints::pruvodky(kh, *staging_, selections[*chosen]);
        return_to(here);
    }

    void overeni_platcu() {
        if (prazdny())
            return;
        const QString here = current_id();
        staging_->ocisluj();
        using enum staging_prints::Selection;
        const staging_prints::Selection selections[] = {All, Numbered, TickedAndNumbered, Ticked};
        const auto chosen =
            kh.prompts().choose({}, {kh.tx("Všechny faktury"), kh.tx("Všechny očíslované"),
                                     kh.tx("Označené a očíslované"), kh.tx("Všechny označené"), kh.tx("Nic")});
        // There are five captions but four selections. "Nic" answers 4, which would read past the
        // array, so only 0 to 3 go on; 3, for example, takes Ticked.
        if (chosen && *chosen < 4)
            staging_prints::overeni_platcu(kh, *staging_, selections[*chosen]);
        return_to(here);
    }

    // Tells the user as well as answering, so a caller only has to return when it is true.
    bool prazdny() {
        if (!staging_->invoices().is_empty())
            return false;
        kh.stop(kh.tx("Soubor pořízených faktur je prázdný."));
        return true;
    }

    /// The row that was current, or the top when it is gone.
    void return_to(const QString& id) {
        // The requery goes first, so that the seek runs over the rows as they are now. An emptied
        // list gets the position -1, as it has no row 0.
        list_->requery();
        if (!list_->seek(ID, id))
            list_->move_to(list_->size() > 0 ? 0 : -1);
    }
    // Empty when the list has no current row; callers may therefore ask without testing first.
    QString current_id() const { return list_->has_row() ? list_->row()[ID] : QString(); }

    // A bare "R" asks for a new invoice and a full ID for the correction of that one. `before`
    // carries the row at which vlozit wants the new invoice placed, and is empty for the other
    // callers.
    void open_entry(const QString& id, const QString& before = {}) {
        frm_reg(kh, "FMIFAKT0", "nová faktura", QString(mode_->letter), id, before);
    }
    void opravit() {
        // The set can hold invoices while the cursor stands on none, so both are tested.
        if (!prazdny() && list_->has_row())
            open_entry(current_id());
    }
    // On an empty list current_id is empty, and the call is then the same as that of "Nová".
    void vlozit() { open_entry("R", current_id()); }

    void tick_menu() {
        if (!list_->has_row())
            return;
        const auto chosen =
            kh.prompts().choose({}, {kh.tx("Zrušit označení všech"), kh.tx("Označit odsud až do konce")});
        if (!chosen)
            return;
        const QString here = current_id();
        // An empty ID takes the ticks off all invoices; the ID of the current row ticks from there
        // to the end.
        staging_->tick(*chosen == 0 ? QString() : here);
        return_to(here);
    }

    // Removes the current invoice or all the ticked ones, each after a question of its own, and
    // then numbers the rest again. When the current row was among the removed, return_to falls
    // back to the top.
    void smazat() {
        if (prazdny())
            return;
        const auto chosen = kh.prompts().choose(
            {}, {kh.tx("Vymazat fakturu"), kh.tx("Vymazat všechny označené"), kh.tx("Nic nemazat")});
        const QString here = current_id();
        // A cancelled choice holds no value and so equals neither 0 nor 1; nothing is removed and
        // nothing is numbered again.
        if (chosen == 0 && list_->has_row() && kh.ask(kh.tx("Vymazat aktuální řádek z faktur ?")))
            staging_->remove({here});
        else if (chosen == 1 && kh.ask(kh.tx("OPRAVDU vymazat všechny označené faktury ?")))
            staging_->remove(staging_->ticked());
        if (chosen && *chosen < 2)
            staging_->ocisluj();
        return_to(here);
    }

    // Clearing and booking can take away the very invoice that an open entry window is showing, so
    // both ask here first. The window is looked up by the caption that the mode gives it.
    bool entry_is_open() {
        if (!frm_app(kh).find(mode_->entry_caption))
            return false;
        kh.stop(kh.tx("Nejprve zavřete okno zadání faktury."));
        return true;
    }

    void vymazat() {
        if (prazdny() || entry_is_open())
            return;
        // Both questions must be answered yes; the second is not put when the first is declined.
        if (!kh.ask(kh.tx("Přejete vymazat soubor pořízených faktur ?")) ||
            !kh.ask(kh.tx("VYMAZANÉ FAKTURY JIŽ NEBUDE MOŽNÉ OBNOVIT !") + "\n\n" +
                    kh.tx("OPRAVDU vymazat soubor pořízených faktur ?")))
            return;
        // The pointer is dropped before the rows go, so that aktualizuj returns at its null test
        // from here on. The other handlers do not test it, which is why release has to follow at
        // once.
        list_ = nullptr;
        staging_->clear();
        release();
    }

    void ulozit() {
        if (prazdny() || entry_is_open())
            return;
        const auto chosen = kh.prompts().choose(
            {}, {kh.tx("Uložit jen označené"), kh.tx("Uložit VŠECHNY patřící do období"), kh.tx("Nic neukládat")});
        if (!chosen || *chosen == 2)
            return;
        const bool ticked_only = *chosen == 0;
        const QString here = current_id();
        // The check is a gate: ulozfa below is called only when kontrola has passed for the same
        // choice of invoices.
        const bool checked = staging_->kontrola(ticked_only);
        // Locks held by another station leave every invoice staged: the list stays for another try.
        const bool refused = checked && !staging_->ulozfa(ticked_only).locked;
        if (!ticked_only && !refused)
            return release();
        // Reached after booking only the ticked invoices, or when the locks were refused. Invoices
        // may remain in the set, so they are numbered again and the list stays open.
        staging_->ocisluj(true);
        return_to(here);
    }

    void na_dsk() {
        if (prazdny())
            return;
        const QString here = current_id();
        write_transfer_files(kh, *mode_);
        return_to(here);
    }

    // There is no test for an empty set here, as an import may be what fills it. current_id is
    // then empty, and return_to puts the list on the first row.
    void z_dsk() {
        const QString here = current_id();
        // Only the set with the letter N offers two sources; the others go straight to the
        // transfer files. A cancelled choice matches no branch and imports nothing.
        if (mode_->letter != 'N') {
            read_transfer_files(kh, *staging_);
        } else if (const auto chosen = kh.prompts().choose(
                       {}, {kh.tx("Import z odbytu / fakturace"), kh.tx("Import z jiného účetnictví")})) {
            // import_fa gets the selection dialog as a function, so the import can ask the user to
            // pick from names it finds without knowing the window.
            if (*chosen == 0)
                import_fa(kh, *staging_, [this](const QStringList& names) { return fmvyber_imp(kh, names); });
            else
                read_transfer_files(kh, *staging_);
        }
        return_to(here);
    }

    const StagingMode* mode_;
    // Empty until usefiles has succeeded; the handlers dereference it without a test.
    std::optional<Staging> staging_;
    // Borrowed from kh, not owned. Null before usefiles and after vymazat.
    Cursor* list_ = nullptr;
    std::optional<RowsLook> looks_;
};

}

void register_staging_list(FormRegister& forms) {
    forms.add<FmIfakt>("FMIFAKT");
    // The list opens the entry window by its name FMIFAKT0, so the two forms are registered
    // together.
    register_staged_entry(forms);
}

}
