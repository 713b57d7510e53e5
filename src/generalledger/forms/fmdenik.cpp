/*
 * Shows the journal rows of one book or of all, each completed with columns from its document. The
 * constructor settles the book and whether PAP is kept, as the filter key, the row selection and
 * the visible columns depend on them. From a row the user opens its document or edits its PAP
 * operation; printing takes either the current selection or the book's journal report.
 */
#include "generalledger/forms/fmdenik.h"

#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "frame/tiskw.h"
#include "generalledger/journal_list.h"
#include "posting/forms/document_windows.h"
#include "posting/forms/pap_mark.h"
#include "posting/pap.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace HLAKNIF;
using DENIK::DDRUH;
using DENIK::DINTCIS;
using DENIK::DPOR;
using DENIK::PAP_ZKR;

constexpr auto journal_amount = "99 999 999 999.99";

/// The user's filters are kept apart for each book.
QString filter_key(JournalBook book) {
    // All books together use the letter "C".
    return "FMDENIK" + (book == JournalBook::All ? QString("C") : letter_of(book));
}

/// What to say when the document of a journal row of this type is gone; nothing for a type that has no window.
const char* missing_document(const QString& type) {
    // The null result also serves vyber as the test for an unknown type, so a new type that can be
    // opened needs a message here.
    if (type.startsWith('F'))
        return "Faktura nebyla ve fakturách nalezena.";
    if (type.startsWith('P'))
        return "Platba nebyla v pokladně nalezena.";
    if (type.startsWith('B'))
        return "Platba nebyla v bance nalezena.";
    return nullptr;
}

}

FmDenik::FmDenik(Station& station, const FormArguments& arguments)
    : Browser(station), book_(journal_book(arguments.argument.to_text())), has_pap_(is_pap_kept(kh)) {
    cfg_name = filter_key(book_);
    // Shared ownership, because the lambda that completes rows is kept by the browser and outlives
    // this constructor.
    auto listing = std::make_shared<JournalListing>(kh);
    const auto waiting = kh.prompts().progress(kh.tx("Probíhá výběr položek"));
    // The filter name has to be set by now, as it is passed along here. The further columns don't
    // exist in the stored journal; `complete` fills them for each listed row.
    take(HLAKNIF::table, cfg_name,
         {.admits = [this](const Row& row) { return is_browsed(row, book_); },
          .further = {std::begin(DENIK::columns), std::end(DENIK::columns)},
          .complete = [listing](Row& listed, const Row& stored) { listing->complete(listed, stored); }});
    offer_filters();
    add({
        columns(),
        button_bar({
            button(" Otevřít", with_row([this](const Row& row) { vyber(row); }))
                .tip("Otevřít aktuální doklad")
                .for_viewers(),
            button(" Tisky", [this] { tisk(); }).icon(icons::print).tip("Tisky sestav").for_viewers(),
            icon_button("view-refresh", "Aktualizovat zobrazení", [this] { reload(); }).for_viewers(),
            button(" PAP", with_row([this](const Row& row) { edit_pap(row); }))
                .tip("Opravit údaje pro PAP")
                .visible_if(has_pap_),
        }),
    });
}

void FmDenik::offer_filters() {
    // Copied into the filter's lambda below, where integer division cuts an account to its leading
    // digits: with cfksu 1000, account 321001 gives 321.
    const int cfksu = kh.firm().cfksu;
    // The period filter is the only one given a starting value, the DOBD period.
    filtr.napln({{"Období", OBDOBI, "9999/99", kh.dod()[DOD::DOBD]},
                 {"Druh", DDRUH, "!!"},
                 {"Int.číslo", DINTCIS, "999999"},
                 {"Synt.účet", "INT(UCET/CFKSU)", [cfksu](const Row& row) { return row[UCET] / cfksu; }, "999"},
                 {"Účet", UCET, account_picture(kh)},
                 {"Středisko", STR, "999"},
                 {"Zakázka", ZAK, "!!!!!!!!!!"},
                 {"Spárovací znak", SPARZN, "!!!!!!!!!!"},
                 {"Částka MD", MD, "999999999.99"},
                 {"Částka DAL", DAL, "999999999.99"},
                 {"Popis", POZN, "!!!!!!!!!!!!"}});
}

KhGrid& FmDenik::columns() {
    const Firm& firm = kh.firm();
    return table({
                     column("Období", OBDOBI, "9999/99").sorts(),
                     column("Účet", UCET, account_picture(kh)).sorts(),
                     column("Stř.", STR, "999").sorts().visible_if(firm.cfstr),
                     column("Má dáti", MD, journal_amount).sorts(),
                     column("Dal", DAL, journal_amount).sorts(),
                     column("Zakázka", ZAK, "!!!!!!!!!!").sorts().visible_if(firm.cfzak),
                     column("Spár.znak", SPARZN, "!!!!!!!!!!").sorts(),
                     column("DR", DDRUH, "!!").sorts_by({DDRUH, DINTCIS}),
                     column("Int.č.", DINTCIS, "9999999999").sorts(),
                     column("Poř.", DPOR, "999").sorts(),
                     column("Poznámka", POZN).width(has_pap_ ? 28 : 32).stretch().sorts().on_double_click([this] {
                         // A double click in an empty list must do nothing, since there is no row
                         // to read. Where PAP is kept, the note column opens the PAP editor
                         // instead of the document.
                         if (list().has_row())
                             has_pap_ ? edit_pap(list().row()) : vyber(list().row());
                     }),
                     column("Operace PAP", PAP_ZKR, "!!!!!!!!!!").visible_if(has_pap_),
                 })
        .named("grid");
}

void FmDenik::vyber(const Row& row) {
    const QString identity = row[DID];
    // A write-off in the ledger has no document of its own.
    if (identity.trimmed().isEmpty())
        return;
    // The type is checked before the document is looked for, so an unknown type gets its own
    // message. The message chosen here appears only if show_document reports failure.
    const char* missing = missing_document(row[DTYP]);
    if (!missing)
        kh.inform(kh.tx("Neznámý typ dokladu."));
    else if (!show_document(kh, identity))
        kh.inform(kh.tx(missing));
}

void FmDenik::tisk() {
    const auto chosen = kh.prompts().choose({}, {kh.tx("Tisk aktuálního výběru"), kh.tx("Tisk účetního deníku")});
    // Gives the focus back to the table whatever was chosen; an answer other than the two offered
    // prints nothing.
    table().focus();
    if (chosen == 0)
        tiskw(kh, journal_list_print(listed_source()));
    else if (chosen == 1)
        frm_reg(kh, "T0DENIK", letter_of(book_));
}

void FmDenik::edit_pap(const Row& row) {
    // An empty result means that no operation was chosen, and the row stays as it was.
    const auto chosen = fmpap_denik(kh, row[PAP_ID]);
    if (!chosen)
        return;
    // The passed row is read-only, so the operation is assigned to a copy, and the two PAP columns
    // are then carried over to the list to show the change without a reload.
    Row listed = row;
    assign_pap_operation(kh, listed, *chosen);
    list().set(PAP_ID, listed[PAP_ID]);
    list().set(PAP_ZKR, listed[PAP_ZKR]);
}

}
