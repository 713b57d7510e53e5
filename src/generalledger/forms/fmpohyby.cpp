/*
 * Shows the postings of one account in a grid and prints, exports, opens and pairs them. The
 * selection dialog fills selection_, account_movements reads the rows for it into movements_, and
 * list_ is the cursor through which the grid shows them, sorted and filtered. Some prints take the
 * rows as the list shows them, while others take the whole of movements_ whatever the filter
 * hides. A change of a mark or of the PAP data is made on a copy of the row and then written back
 * to the list. Actions that may move the cursor run inside keeping_row.
 */
#include "generalledger/forms/fmpohyby.h"

#include "generalledger/account_inventory.h"
#include "generalledger/pairing_marks.h"

#include "frame/copytoxls.h"
#include "platform/base/picture.h"
#include "posting/forms/document_windows.h"
#include "posting/forms/pap_mark.h"
#include "posting/pap.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace POHYBY;

constexpr auto movement_amount = "999 999 999.99";
/// Period by period, the journal's rows before the general ledger's, each in record order.
const Order period_order{OBDOBI, SOUB, RECN};

// Puts the first and last period of the firm's year into the caption; 202401 appears as 2024/01.
QString years_caption(Kh& kh) {
    const Firm& firm = kh.firm();
    return QString("Výběr pohybů na účtu - %1 %2 - %3")
        .arg(kh.tx("hosp.rok"), format(Value(firm.urok1), "9999/99"), format(Value(firm.urok2), "9999/99"));
}

}

// The boxes write into the by-value copy of the selection, so the caller's own stays untouched
// until it takes the result. The handlers hold references to locals of this function, which is why
// they may only run while the dialog does.
std::optional<MovementSelection> fmpohyby1(Kh& kh, MovementSelection selection) {
    FrmModal dialog(kh, "FMPOHYBY1", years_caption(kh));
    const Firm& firm = kh.firm();
    // Indexed by the kind of account less one, so kind 1 finds the synthetic box and kind 2 the
    // analytic one. The handlers see the array by reference, and it is filled once both boxes
    // exist.
    Control* boxes[2] = {};
    const auto choose_kind = [&](int kind) {
        // The kind has to be set before the focus moves, because each box is enabled only while
        // its own kind is chosen.
        selection.typ_uct = kind;
        boxes[kind - 1]->focus();
    };
    Control& synthetic = number({}, &selection.sucet, "@L 999").named("suct").enabled_when([&] {
        return selection.typ_uct == MovementSelection::synthetic;
    });
    Control& analytic = account({}, &selection.aucet).povol_nulu().named("aucet").enabled_when([&] {
        return selection.typ_uct == MovementSelection::analytic;
    });
    boxes[0] = &synthetic;
    boxes[1] = &analytic;
    auto& choices = stack({
                              row({options({}, &selection.typ_uct, {"Syntetický účet", "Analytický účet"})
                                       .named("typ_uctu")
                                       .on_change([&] { boxes[selection.typ_uct - 1]->focus(); }),
                                   matrix({{synthetic, label("(S - na syntetický účet)")},
                                           {analytic, label("(A - na analytický účet)")}})}),
                              from_to(period("Období:", &selection.obd1).bounds(0, 14).named("obdobi1"),
                                      period({}, &selection.obd2).bounds(0, 14).named("obdobi2")),
                              centre("Středisko:", &selection.str).nevalidovat().named("cstr").enabled_if(firm.cfstr),
                          })
                        .named("vyber");
    // The letters choose the kind of account anywhere but in the job box, where they belong to the mask.
    for (const char* key : {"A", "Shift+A"})
        choices.on_key(key, [&] { choose_kind(MovementSelection::analytic); });
    for (const char* key : {"S", "Shift+S"})
        choices.on_key(key, [&] { choose_kind(MovementSelection::synthetic); });
    dialog.add({
        choices,
        job("Zakázka:", &selection.zak).takes_masks().named("czak").enabled_if(firm.cfzak),
        check_box("Jen otevřené", &selection.otevzak).named("otevzak").enabled_if(firm.cfzak),
        buttons({ok_button(" vyber").named("vyber_ok"), cancel_button(" zpět")}),
    });
    // Going back yields nothing, even if boxes were changed meanwhile.
    return dialog.run() ? std::optional(selection) : std::nullopt;
}

// list_ is built over movements_, so movements_ has to stay declared before it in the class. The
// rows themselves are read only in opened.
FmPohyby::FmPohyby(Station& station)
    : FrmParent(station), selection_(MovementSelection::proposed(kh)), movements_(POHYBY::columns), list_(movements_),
      has_pap_(is_pap_kept(kh)) {
    const char* tip = "Výber položek - tlačítkem VYBRAT";
    KhGrid& movements =
        grid(list_,
             {
                 column("Období", OBDOBI, "9999/99").sorts_by(period_order),
                 column("Doklad", DOKLAD).on_double_click([this] { vyber(); }),
                 column("Účet", UCET, account_picture(kh)),
                 column("Stř.", POHYBY::STR, "999").visible_if(kh.firm().cfstr),
                 column("Má dáti", MD, movement_amount).sorts_by({SortKey([](const Row& row) {
                     // Both amount columns sort by the size of MD less DAL, regardless of side. A
                     // row with 500 on MD and one with 500 on DAL both get the key 500 and come
                     // together, which helps to find counterparts.
                     return Value((row[MD] - row[DAL]).abs());
                 })}),
                 column("Dal", DAL, movement_amount).sorts_by({SortKey([](const Row& row) {
                     // Must stay the same key as in the MD column, since sort_name gives both
                     // columns the one name "castka".
                     return Value((row[MD] - row[DAL]).abs());
                 })}),
                 column("Popis dokladu", POZN).stretch().sorts(),
                 column("Popis dokladu", POZN2),
                 column("Číslo FA", VARS, "9999999999").sorts(),
                 column("Var.symb.2", POHYBY::VARS2).sorts(),
                 column(text("Spár.znak", SPARZN, "!!!!!!!!!!").on_leave([this] {
                     mark_left();
                     return true;
                 }))
                     .sorts()
                     .background(qRgb(208, 208, 208), [](const Row& row) { return row[SPARID]; })
                     .on_double_click([this] { mark_picked(); }),
                 column("SP.", SPARID).tickable([this] { paired_ticked(); }),
                 column("Operace PAP", PAP_ZKR, "!!!!!!!!!!").visible_if(has_pap_).on_double_click([this] {
                     edit_pap();
                 }),
             })
            .named("grid")
            .lines(14);
    // Needed by opened, which reaches the grid through vyber_poh and apply_view.
    grid_ = &movements;
    add({
        row({shown("Účet:", [this] { return selection_.account_line(kh); }).tip(tip).named("ucet").grow(),
             shown("Období:", &selection_.obd1, "9999/99").tip(tip), shown("-", &selection_.obd2, "9999/99").tip(tip),
             shown("Stř.:", &selection_.str, "999").tip(tip).visible_if(kh.firm().cfstr),
             shown("Zak.:", &selection_.zak).tip(tip).visible_if(kh.firm().cfzak)}),
        movements,
        row({button(" vybrat",
                    [this] {
                        // Rows are read again only after a confirmed selection; going back leaves
                        // the present list as it is.
                        if (zadani())
                            vyber_poh();
                    })
                 .tip("Zadat podmínky výběru a vybrat")
                 .named("vybrat"),
             button(" opis", [this] { opis(); }).icon(icons::print).tip("Opis vybraných pohybů").named("opis"),
             button(" obd.", [this] { obdobi(); }).tip("Tisk součtů vybraných dat po obdobích").named("obd"),
             button(" xls", [this] { export_xls(); }).tip("Export vybraných pohybů do souboru XLS").named("xls"),
             icon_button("document-open", "Otevřít doklad", [this] { vyber(); }).named("otevrit"),
             button(" PAP", [this] { edit_pap(); }).tip("Opravit údaje pro PAP").named("pap").visible_if(has_pap_),
             gap(), cancel_button(" zpět").tip("Konec a návrat do hlavní nabídky")}),
        row({label("Párování:"),
             button(" znak", [this] { print_mark(); }).tip("Opis pohybů za zadaný spárovací znak").named("znak"),
             button(" spárovat", [this] { pair(); }).tip("Spárovat podle spárovacích znaků").named("sparovat"),
             text("Spár.znak:", &p_znak_, "!!!!!!!!!!")
                 .tip("Spárovací znak - zapíše se dvojklikem nebo SHIFT+klik")
                 .named("p_znak"),
             button(" tisky", [this] { pairing_prints(); }).tip("Tisky - přehledy o párování").named("tisky"),
             icon_button("edit-paste", "Zapsat spárovací znak ke všem nespárovaným nevyplněným položkám",
                         [this] { fill(); })
                 .named("vyplnit"),
             check_box("Zobrazit jen nespárované", &unpaired_only_).named("nesparovane").on_change([this] {
                 // The box has already written unpaired_only_, from which apply_view builds the
                 // filter.
                 apply_view();
             }),
             gap(),
             button(" inventura", [this] { inventura(); })
                 .tip("Vytiskne dokladovou inventuru (za celý hospodářský rok)")
                 .named("inventura"),
             check_box("Fyz.", &physical_).named("fyz")}),
    });
}

void FmPohyby::opened() {
    // The first selection runs also when the dialog was left: then on the values of a new window.
    zadani();
    vyber_poh();
}

// Replaces selection_ only when the dialog was confirmed, and tells the caller whether it was. The
// dialog opens with the last selection, so the user can alter a single condition.
bool FmPohyby::zadani() {
    const auto chosen = fmpohyby1(kh, selection_);
    if (chosen)
        selection_ = *chosen;
    return chosen.has_value();
}

// Reads the movements for selection_ and brings the list back to its starting state: no picked
// mark, no sort by a heading, order by period. The choice to show only unpaired rows stays in
// force, as apply_view sets the filter anew.
void FmPohyby::vyber_poh() {
    const MemoryRows selected = account_movements(kh, selection_);
    // The rows are refilled into the same movements_ that list_ was built over, so the cursor and
    // the grid need not be made again.
    movements_.clear();
    selected.scan([&](const Row& row) { movements_.append(row); });
    p_znak_.clear();
    // The heading's sort goes first and the basic order follows; the requery in apply_view comes
    // last, so it works with the new rows, order and filter together.
    grid_->clear_sort();
    list_.set_order(period_order);
    apply_view();
}

// Counts the rows read, not the rows shown. With everything paired and only unpaired rows wanted,
// the list is empty but this still passes.
bool FmPohyby::has_rows() {
    return movements_.record_count() > 0 || kh.refuse("Nejprve vyberte pohyby na účtu.");
}

// Copies the rows in the order and under the filter of list_, so a print made from them matches
// the screen. Reading by position leaves the cursor where it is.
MemoryRows FmPohyby::shown_rows() const {
    MemoryRows shown(movements_.schema());
    for (int position = 0; position < list_.size(); ++position)
        shown.append(list_.at(position));
    return shown;
}

// Remembers the position in the list, not the record. If the action shortens the list, the same
// position may hold another row: position 5 of 6 rows is gone when 4 remain, and the cursor goes
// to row 0. An empty list gets -1, meaning no row.
void FmPohyby::keeping_row(const std::function<void()>& print) {
    const int position = list_.position();
    print();
    list_.move_to(position < list_.size() ? position : (list_.size() > 0 ? 0 : -1));
}

// Shows the document behind the current row, chosen by its type and id. A row without an id has no
// document to show and is passed over silently.
void FmPohyby::vyber() {
    if (!list_.has_row())
        return;
    const Row row = list_.row();
    const QString type = row[DTYP];
    const QString id = row[DID];
    if (id.trimmed().isEmpty())
        return;
    const MovementPrints prints{kh, selection_};
    // Documents of this type are printed through MovementPrints; the other known types are opened
    // in a window of their own.
    if (type == "OD") {
        prints.opis_dokladu(id);
        return;
    }
    // The first letter of the type decides the message for a document that can't be found. It also
    // serves as the test for a known type: with no message there is no attempt to open anything.
    const char* missing = type.startsWith('F')   ? "Faktura nebyla ve fakturách nalezena."
                          : type.startsWith('P') ? "Platba nebyla v pokladně nalezena."
                          : type.startsWith('B') ? "Platba nebyla v bance nalezena."
                                                 : nullptr;
    if (!missing)
        kh.inform("Neznámý typ dokladu " + type + ".");
    else if (!show_document(kh, id))
        kh.inform(missing);
}

// Offers three prints; the answers count from 0, and leaving the choice prints nothing.
void FmPohyby::opis() {
    if (!has_rows())
        return;
    const auto chosen = kh.prompts().choose({}, {kh.tx("Opis položek"), kh.tx("S daty úhrad"), kh.tx("Přehled za VS")});
    if (!chosen)
        return;
    const MovementPrints prints{kh, selection_};
    keeping_row([&] {
        if (*chosen == 0) {
            // Column 0 is the period, which sorts by period_order. Sorted upwards by it, the list
            // is therefore in the same order as with no heading chosen, which is reported as -1.
            const int sorted = grid_->sorted_column();
            const bool in_selection_order = sorted == -1 || (sorted == 0 && !grid_->is_descending());
            // The question about totals comes only when the list is sorted by VARS, for only then
            // do rows with the same symbol stand together.
            const bool by_symbol = sorted == grid_->column_of("VARS") && kh.ask("Uvést součty na variabilní symbol ?");
            prints.opis_pohybu(shown_rows(), in_selection_order, by_symbol);
        } else if (*chosen == 1) {
            // Once export is chosen, leaving the file dialog ends the action without falling back
            // to the printer.
            const bool to_file = kh.ask("Exportovat pohyby do soubor XLS ?");
            if (!to_file)
                prints.data_uhrad(shown_rows());
            else if (const auto file = ulozxls(kh, "Soubor pohybů:"))
                prints.data_uhrad(shown_rows(), *file);
        } else {
            // Takes every row read, including those the unpaired filter hides, unlike the two
            // prints above.
            prints.prehled_vs(movements_);
        }
    });
}

// Sums the whole selection, so the totals do not change with the filter on unpaired rows.
void FmPohyby::obdobi() {
    if (has_rows())
        keeping_row([&] { MovementPrints{kh, selection_}.po_obdobich(movements_); });
}

// Exports movements_ as read, so neither the filter nor the sort of the grid affects the file.
void FmPohyby::export_xls() {
    if (!has_rows())
        return;
    if (const auto file = ulozxls(kh, "Soubor pohybů:"))
        MovementPrints{kh, selection_}.xls(movements_, *file);
}

// Changes the PAP data of the current movement. The dialog starts from the PAP_ID in the
// movement's own record, not from the copy in the list, which dates from the last selection.
void FmPohyby::edit_pap() {
    if (!list_.has_row())
        return;
    Row movement = list_.row();
    const auto chosen = fmpap_denik(kh, movement_record(kh, movement).value(PAP_ID).to_text());
    if (!chosen)
        return;
    // This works on the local copy of the row; the two PAP fields are then carried into the list,
    // so the grid shows them without a new selection.
    set_movement_pap(kh, movement, *chosen);
    list_.set(PAP_ID, movement[PAP_ID]);
    list_.set(PAP_ZKR, movement[PAP_ZKR]);
}

// Sets the filter by unpaired_only_ and reads the list through it; an empty RowFilter shows all
// rows.
void FmPohyby::apply_view() {
    list_.set_filter(unpaired_only_ ? RowFilter([](const Row& row) { return !row[SPARID]; }) : RowFilter());
    list_.requery();
    // The row the cursor stood on may be filtered out or gone, in which case the first shown row
    // is taken, or -1 when there is none.
    if (!list_.has_row())
        list_.move_to(list_.size() > 0 ? 0 : -1);
    grid_->focus();
}

// Runs when the mark's box is left. The row already holds the typed mark, which is handed to
// change_mark; whatever mark the row has afterwards goes back to the list.
void FmPohyby::mark_left() {
    Row movement = list_.row();
    change_mark(kh, movement, movement[SPARZN]);
    list_.set(SPARZN, movement[SPARZN]);
}

// Writes the mark from the p_znak_ box to the double-clicked row.
void FmPohyby::mark_picked() {
    if (!list_.has_row())
        return;
    Row movement = list_.row();
    // Whether the row is paired is asked of its record rather than of the list, whose copy may be
    // older. A paired row keeps its mark.
    if (movement_record(kh, movement).value(SPARID).to_bool()) {
        kh.refuse("Nelze měnit spárovací znak u spárované položky.");
        return;
    }
    change_mark(kh, movement, p_znak_);
    list_.set(SPARZN, movement[SPARZN]);
}

// The tick is already in the row when this runs, so its value is the state to be stored.
void FmPohyby::paired_ticked() {
    Row movement = list_.row();
    set_paired(kh, movement, movement[SPARID]);
}

// Gives the mark in p_znak_ to the rows without one, after a question. With no rows read it ends
// before asking.
void FmPohyby::fill() {
    if (movements_.record_count() == 0 ||
        !kh.ask("Vyplnit spárovací znak ke všem nespárovaným a nevyplněným položkám ?"))
        return;
    keeping_row([&] {
        // The list has no filter while all rows are shown. A filter that accepts every row then
        // stands in for it, so that fill_marks gets one it can call in either case.
        const RowFilter shown = list_.filter();
        fill_marks(kh, movements_, shown ? shown : RowFilter([](const Row&) { return true; }), p_znak_);
        list_.requery();
    });
}

// Pairs over the whole of movements_, not just the rows shown. The requery applies the filter
// again, so with only unpaired rows wanted, those just paired drop out of view.
void FmPohyby::pair() {
    keeping_row([&] {
        pair_by_marks(kh, movements_);
        list_.requery();
    });
}

// Names the present sort for the pairing prints: the period when no heading is chosen, otherwise
// the column's field in small letters, such as "vars". MD and DAL share "castka" because they sort
// by the same key.
QString FmPohyby::sort_name() const {
    const int sorted = grid_->sorted_column();
    if (sorted < 0)
        return "obdobi";
    const QString field = grid_->columns()[sorted].name().toLower();
    return field == "md" || field == "dal" ? "castka" : field;
}

void FmPohyby::print_mark() {
    keeping_row([&] { PairingPrints{kh, selection_, sort_name(), unpaired_only_}.znak(movements_, p_znak_); });
}

// The first two prints take the rows read, while the last is given none and has only the
// selection, sort name and filter choice to go by.
void FmPohyby::pairing_prints() {
    const auto chosen = kh.prompts().choose(
        {}, {kh.tx("Opis položek"), kh.tx("Součty za spárovací znaky"), kh.tx("Přehledy za spárovací znaky")});
    if (!chosen)
        return;
    const PairingPrints prints{kh, selection_, sort_name(), unpaired_only_};
    keeping_row([&] {
        // As in opis, totals by symbol are offered only when the list is sorted by VARS.
        if (*chosen == 0)
            prints.opis(movements_, sort_name() == "vars" && kh.ask("Uvést součty na variabilní symbol ?"));
        else if (*chosen == 1)
            prints.soucty(movements_);
        else
            prints.prehled();
    });
}

// Works from selection_ alone and never touches the rows in the list, so it needs no has_rows
// check.
void FmPohyby::inventura() {
    const auto chosen =
        kh.prompts().choose({}, {kh.tx("Položky nespárované (+součty)"), kh.tx("Položky - jen nespárované"),
                                 kh.tx("Součty po účtech"), kh.tx("Jen zůstatek")});
    if (!chosen)
        return;
    keeping_row([&] {
        // Answers count from 0 and the variants from 1, so the third answer, 2, becomes variant 3.
        // The order of the texts above must therefore follow that of the enumeration.
        AccountInventory{
            .selection = selection_, .variant = AccountInventory::Variant(*chosen + 1), .physical = physical_}
            .print(kh);
    });
    p_znak_.clear();
}

}
