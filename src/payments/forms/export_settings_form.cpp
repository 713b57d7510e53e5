/*
 * Lists the payment export settings, edits the chosen one beside the list, and opens a further
 * dialog for the two kinds that need more than the detail can hold. The window edits a copy of the
 * row and keeps a second copy as it was read, and a save hands over both. The fixed-width dialog
 * works on a layout held in memory: its grid, buttons and option boxes change those rows, and the
 * setting gets them as text when "Uložit" is pressed. After a change to the rows the cursor over
 * them has to be requeried before it is used again.
 */
#include "dictionary/dod.h"
#include "dictionary/nastimp.h"
#include "frame/edit_conflicts.h"
#include "payments/export_settings.h"
#include "payments/layout_editing.h"
#include "platform/base/code_page.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/settings_list.h"
#include "ui/windows/edit_conflicts.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace NASTIMP;

/// The columns that the layout editor offers.
namespace FIELD_LIST {
// clang-format off
#define VORN_LIST(F) \
    F(POLE, text, 10) \
    F(POPIS, text, 30) \
    F(TYP, text, 1) \
    F(DELKA, number, 3) \
    F(DES, number, 1)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The values of the bank for foreign payments; false when the user closed the dialog without saving.
bool fmnastdf_cm(Kh& kh, ForeignExportValues& values) {
    // The stored number holds prefix and account run together, so it is padded to 16 digits and
    // split after the sixth to fit the mask: 191234567890 becomes 0000191234567890 and then
    // 000019-1234567890.
    QString account = zero_padded(values.n2_ucet, 16).insert(6, u'-');
    QString fees = zero_padded(values.n2_ucetp, 16).insert(6, u'-');
    FrmModal dialog(kh, "fmnastdf_cm", "Další nastavení pro příkazy v cizích měnách");
    dialog.add({row({text("Název klienta:", &values.n2_nazev).length(35).named("n2_nazev"), label("(dle smlouvy)")}),
                text("Měna účtu:", &values.n2_mena, "!!!").named("n2_mena"),
                text("SWIFT kód:", &values.n2_swift).length(11).named("n2_swift"),
                text("Předčíslí a číslo účtu:", &account, "999999-9999999999").named("n2_ucet"),
                row({text("Předčíslí a číslo účtu poplatků:", &fees, "999999-9999999999").named("n2_ucetp"),
                     label("(může být = 0)")}),
                number("Kód banky:", &values.n2_kodb, "@L 9999").named("n2_kodb"),
                buttons({ok_button(" uložit"), cancel_button(" konec")})});
    // The two account texts are dropped here, but the other boxes are bound straight to `values`
    // and nothing is restored, so the caller should use `values` only after true.
    if (!dialog.run())
        return false;
    // Reverses the padding: 000019-1234567890 gives the digits 0000191234567890, and as a number
    // 191234567890. Text without digits converts to 0.
    values.n2_ucet = digits_of(account).toLongLong();
    values.n2_ucetp = digits_of(fees).toLongLong();
    return true;
}

/// The fields that a fixed-width layout may take, one a row.
MemoryRows fixed_width_fields() {
    // Rows keep the order of fixed_width_columns, because nast_txt uses the position in this list
    // as an index into that array. Sorting or filtering the list would add the wrong field.
    MemoryRows rows(FIELD_LIST::columns);
    for (const FixedColumn& column : fixed_width_columns)
        rows.append(rows.blank()
                        .set(FIELD_LIST::POLE, column.name)
                        .set(FIELD_LIST::POPIS, column.description)
                        .set(FIELD_LIST::TYP, QString(column.typ))
                        .set(FIELD_LIST::DELKA, column.delka)
                        .set(FIELD_LIST::DES, column.des));
    return rows;
}

/// A layout saved by "Exp." is read back by "Imp.", in the place of the one being edited.
void export_layout(Kh& kh, const LayoutEditing& editing) {
    // Writes the layout as it stands in the editor, including changes not yet stored in the
    // setting. When no file is chosen nothing is written.
    const auto path = kh.prompts().choose_file(
        {.title = kh.tx("Ulož popis EXPORTU"), .filter = "TXT (*.txt *.TXT)", .purpose = FileRequest::Purpose::Save});
    if (path)
        write_file(kh.paths().resolve(*path), encode(editing.layout().to_text()));
}

// Replaces the whole edited layout, but only in memory; the setting keeps its old layout until
// "Uložit" is pressed.
void import_layout(Kh& kh, LayoutEditing& editing, Cursor& items) {
    const auto path = kh.prompts().choose_file(
        {.title = kh.tx("Načti popis EXPORTU"), .filter = "TXT (*.txt *.TXT)", .purpose = FileRequest::Purpose::Open});
    if (!path)
        return;
    QString text;
    try {
        // The file is read completely before the editor is touched, so a FileError shows its
        // message and leaves the current layout as it was.
        text = decode(read_file(kh.paths().resolve(*path)));
    } catch (const FileError& error) {
        kh.stop(error.message());
        return;
    }
    editing.replace(text);
    // replace() clears and refills the rows under the cursor, so its old position means nothing;
    // it is refreshed and put on the first item.
    items.requery();
    items.move_to(0);
}

/// The items of the layout, whose length and decimals settle the places of those after them when left.
KhGrid& layout_items_grid(LayoutEditing& editing, Cursor& items, const std::function<RecordNumber()>& current) {
    using namespace PEXPORT;
    // Returns true whatever settle() did, so the cell can be left. `current` is captured by value
    // because the grid goes on using the handler after this function returns, while `editing` is
    // captured by reference and has to outlive the grid.
    const auto settle = [&editing, current] {
        editing.settle(current());
        return true;
    };
    // Length and decimals carry the handler. A length changed from 5 to 8 moves the start of each
    // later item by 3, which recount() works out inside settle(). The last column is computed from
    // the row and has no field of its own.
    return grid(items, {column("Poř.", PORADI, "999"), column("Hodnota", POLE), column("Typ", TYP),
                        column("Poč.", ZAC, "999"), column(number("Délka", DELKA, "999").on_leave(settle)),
                        column(number("Des.", DES, "9").on_leave(settle)),
                        column("Formát", [](const Row& row) { return LayoutEditing::code(row); })})
        .fixed_columns()
        .named("pexport")
        .grow();
}

/// The editor of a fixed-width layout, kept in POPIS1 of the export setting by "Uložit".
void nast_txt(Kh& kh, const Row& setting) {
    using namespace PEXPORT;
    // Parses the stored text into rows of its own. Closing the dialog without "Uložit" therefore
    // drops the edits.
    LayoutEditing editing(setting[POPIS1]);
    Cursor items(editing.items());
    items.move_to(0);
    MemoryRows field_rows = fixed_width_fields();
    Cursor field_list(field_rows);
    field_list.move_to(0);

    // These locals back the controls for a new item. The boxes hold their addresses, so they must
    // live until dialog.run() returns.
    int kind = int(LayoutEditing::ItemKind::Value);
    QString item_text;
    int length = 1;
    QString type = "C";
    // Record numbers start at 1, so 0 stands for "no item": add() then appends, while move(),
    // remove() and settle() leave the rows alone.
    const auto current = [&] { return items.has_row() ? items.row().number() : RecordNumber(0); };
    // Ties an option box to one field of whichever item is current, not to a fixed row. An empty
    // list reads as 0. No recount follows a write, since alignment and filling do not affect the
    // places of items.
    const auto formatting = [&](const AnyField& field) {
        return Binding{[&items, field] { return items.has_row() ? items.row().value(field) : Value(0); },
                       [&editing, &items, field](const Value& value) {
                           if (!items.has_row())
                               return;
                           // The row is changed as a local value and handed back through update(),
                           // which puts it into the edited rows.
                           Row row = items.row();
                           editing.items().update(row.set_value(field, value));
                       }};
    };
    // DOPLNIT has two meanings. For type D it is the date shape, 1 to 4; for other types it is the
    // filling, 1 for blanks or 2 for zeros. Both option boxes below are bound to it, and this test
    // enables one or the other.
    const auto is_date = [&] { return items.has_row() && items.row()[TYP] == "D"; };

    FrmModal dialog(kh, "nast_txt", "Formát souboru - pevný formát TXT");
    KhGrid& fields_grid = grid(field_list, {column("Pole", FIELD_LIST::POLE), column("Typ", FIELD_LIST::TYP),
                                            column("Délka", FIELD_LIST::DELKA), column("Des.", FIELD_LIST::DES)})
                              .fixed_columns()
                              .named("pole");
    // Entering the list of fields selects "Pole", so that "Přidat" takes the highlighted field
    // without a further click.
    fields_grid.on_enter([&] {
        kind = int(LayoutEditing::ItemKind::Column);
        return true;
    });
    KhGrid& items_grid = layout_items_grid(editing, items, current);
    // Wraps a button's action so that the focus goes back to the items afterwards. The action is
    // kept by value, as the wrapper outlives this call.
    const auto on_items = [&](Action action) { return [&items_grid, action] { action(), items_grid.focus(); }; };
    dialog.add({
        beside(
            {stack({fields_grid, shown({}, [&] { return field_list.row()[FIELD_LIST::POPIS]; }).named("popis_pole")}),
             stack({options({}, &kind,
                            {{"Hodnota:", int(LayoutEditing::ItemKind::Value)},
                             {"Vzorec:", int(LayoutEditing::ItemKind::Formula)},
                             {"Pole:", int(LayoutEditing::ItemKind::Column)}})
                        .named("druh"),
                    text({}, &item_text).length(30).named("text").on_enter([&] {
                        // Going into the text box means that a field is no longer wanted, so
                        // "Pole" turns into "Hodnota". A chosen "Vzorec" stays, because it uses
                        // the same text.
                        if (kind == int(LayoutEditing::ItemKind::Column))
                            kind = int(LayoutEditing::ItemKind::Value);
                        return true;
                    }),
                    number("délka:", &length, "99").range(0, 20).spin().named("delka").enabled_when([&] {
                        // A field brings its own length and type, and add() ignores these two
                        // boxes for it.
                        return kind != int(LayoutEditing::ItemKind::Column);
                    }),
                    choice("typ:", &type, {"C", "N"}).named("typ").enabled_when([&] {
                        return kind != int(LayoutEditing::ItemKind::Column);
                    }),
                    button("Přidat", on_items([&] {
                               // The position doubles as the index into fixed_width_columns. With
                               // no position the pointer is null, which add() refuses when a field
                               // is asked for.
                               const int picked = field_list.position();
                               const FixedColumn* column =
                                   picked >= 0 ? &fixed_width_columns[std::size_t(picked)] : nullptr;
                               // The new item goes in front of the current one, or at the end when
                               // the list is empty. An empty type is taken as C.
                               editing.add(LayoutEditing::ItemKind(kind), item_text,
                                           type.isEmpty() ? QChar(u'C') : type[0], length, column, current());
                               items.requery();
                           }))
                        .icon(icons::add)
                        .tip("Přidat do seznamu")
                        .named("pridat")})}),
        items_grid,
        shown({}, [&] { return items.row()[PEXPORT::POPIS]; }).named("popis_polozky"),
        group("Formátování položky: ",
              {row({options("Zarovnat:", formatting(ZAROVNAT), {{"Doleva", 1}, {"Doprava", 2}}).named("zarovnat"),
                    options("Doplnit:", formatting(DOPLNIT), {{"Mezery", 1}, {"Nuly", 2}})
                        .named("doplnit")
                        .enabled_when([&] { return items.has_row() && !is_date(); }),
                    options("Tvar data:", formatting(DOPLNIT),
                            {{"DD.MM.RRRR", 1}, {"DD.MM.RR", 2}, {"DDMMRRRR", 3}, {"DDMMRR", 4}})
                        .named("tvar")
                        .enabled_when(is_date)})}),
        buttons({button("Posunout nahoru", on_items([&] {
                            // Moving renumbers the records, so the cursor follows the item by the
                            // number that move() returns: item 3 moved up comes back as 2. The
                            // requery has to come first, for the cursor to see the new order.
                            const RecordNumber moved = editing.move(current(), -1);
                            items.requery();
                            items.move_to_record(moved);
                        }))
                     .named("nahoru"),
                 button("Posunout dolů", on_items([&] {
                            // For the last item move() returns the same number, and the cursor
                            // stays on it.
                            const RecordNumber moved = editing.move(current(), 1);
                            items.requery();
                            items.move_to_record(moved);
                        }))
                     .named("dolu"),
                 button("Odstranit položku", on_items([&] {
                            // On an empty list current() gives 0, and remove() does nothing.
                            editing.remove(current());
                            items.requery();
                        }))
                     .named("odstranit"),
                 gap(),
                 button("Uložit", on_items([&] { store_export_layout(kh, setting, editing.layout().to_text()); }))
                     .icon(icons::save)
                     .named("ulozit"),
                 button("Exp.", on_items([&] { export_layout(kh, editing); })).named("exp"),
                 button("Imp.", on_items([&] { import_layout(kh, editing, items); })).named("imp"),
                 button("Tisk", on_items([&] { print_layout(kh, editing); })).icon(icons::print).named("tisk"),
                 cancel_button()}),
    });
    // The result is not needed: saving happens from the button while the dialog is still open.
    dialog.run();
}

/// The export settings of payment orders: the bank-file kind, where the file goes and from which account it pays.
class Fmnastdf final : public SettingsList {
public:
    explicit Fmnastdf(Station& station) : SettingsList(station, NASTIMP::table, is_payment_export) {
        // Users without the right to payment order settings get the window read-only.
        set_read_only(!kh.rights().allows(Right::PaymentOrderSettings));
        Choices kinds;
        // The option value is the ExportKind number kept in druhimp, which counts from 1, while
        // the captions count from 0: value 3 shows the caption at index 2.
        for (int kind = 1; kind <= int(export_kind_captions.size()); ++kind)
            kinds.push_back({export_kind_captions[kind - 1], kind});
        // These kinds must match the branches of more(); a kind added to just one of the two
        // places would have an idle button or an unreachable dialog.
        const auto has_more = [this] {
            return detail_.druhimp == int(ExportKind::FixedWidth) ||
                   detail_.druhimp == int(ExportKind::MultiCashForeign);
        };
        // The boxes write into detail_. Folder and file name also call store_target() on each
        // change, whereas name, kind and account wait for store().
        declare({
            .columns = {column("Název importu", NAZEV), column("Zvolená složka", SOUBVF).stretch()},
            .detail = {text("Název importu:", &detail_.nazev).length(NAZEV.width).named("NAZEV"),
                       options("Typ souboru:", &detail_.druhimp, kinds).named("DRUHIMP"),
                       folder("Složka pro export (dvojklik pro vyhledání):", &detail_.soubvf)
                           .length(SOUBVF.width)
                           .named("SOUBVF")
                           .on_change([this] { store_target(); }),
                       text("Název souboru (DDMM=den a měsíc):", &detail_.soubuc, "!!!!!!!!!!!!!!!!!!!!")
                           .named("SOUBUC")
                           .on_change([this] { store_target(); }),
                       text("Číslo účtu:", &detail_.skbuct).length(23).named("skbuct")},
            .more_buttons = {gap(), button("Další nastavení...", [this] { more(); })
                                        .tip("Nastavení obecného TXT formátu")
                                        .enabled_when(has_more)
                                        .named("dalsi")},
            .add_question = "Založit nový export do banky ?",
            .name = NAZEV,
            .add_yes_first = true, // "Nový" and Enter add one, as the user's guide says.
        });
    }

private:
    void load() override {
        // With no row in the list the detail falls back to a default ExportSetting.
        detail_ = settings.has_row() ? ExportSetting::of(settings.row()) : ExportSetting{};
        // Both copies must be set together: read_ is the state against which the edits in detail_
        // are told when the setting is stored.
        read_ = detail_;
    }
    /// Another station may have changed the setting since the window read it.
    bool store(const Row& stored) override {
        return save_export_setting(kh, int(stored.number()), read_, detail_, captions_of(*this));
    }
    int add_setting() override { return add_export_setting(kh); }
    void remove_setting(const Row& stored) override { remove_export_setting(kh, stored); }

    // These write at once into the setting that the detail shows, never into a row that took its place in the list.
    void store_target() {
        // With no shown row the second condition is not evaluated and nothing is written. After a
        // successful write the folder is read again by record number, as `shown` was taken before
        // it, and the box then holds what the table holds.
        if (const std::optional<Row> shown = shown_row();
            shown && store_export_target(kh, *shown, detail_.soubvf, detail_.soubuc))
            detail_.soubvf = kh.table(NASTIMP::table).read(shown->number())[SOUBVF].trimmed();
    }

    void more() {
        // Works on the row that the detail shows, which need not be the one that the list cursor
        // stands on.
        const std::optional<Row> shown = shown_row();
        if (!shown)
            return;
        // Checked before the kind, so that no dialog opens over a setting that has been removed.
        if (shown->is_deleted()) {
            refuse_removed(kh, kh.tx("Nastavení"));
        } else if (detail_.druhimp == int(ExportKind::FixedWidth)) {
            nast_txt(kh, *shown);
        } else if (detail_.druhimp == int(ExportKind::MultiCashForeign)) {
            // The second argument carries the trimmed DNA1 as the client's name and leaves its
            // other members at their defaults.
            ForeignExportValues values = foreign_export_values(*shown, {.n2_nazev = kh.dod()[DOD::DNA1].trimmed()});
            // The dialog edits `values` in place, so they are stored only when it returns true.
            if (fmnastdf_cm(kh, values))
                store_foreign_export_values(kh, *shown, values);
        }
        // Runs after a refusal or a cancelled dialog too, so that the list shows the present state
        // of the table; only the early return above skips it.
        settings.requery();
    }

    // The detail controls hold the addresses of its members, so load() assigns into this object
    // instead of replacing it.
    ExportSetting detail_;
    /// The detail as the window read it.
    ExportSetting read_;
};

}

// payments_forms.cpp declares this function by hand, so its signature must stay the same in both
// places.
void register_export_settings(FormRegister& forms) {
    forms.add<Fmnastdf>("FMNASTDF");
}

}
