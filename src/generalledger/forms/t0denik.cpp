/*
 * Builds the dialog for printing a journal and starts the print. The controls get pointers to
 * report_ and to the dialog's own fields, so the choices gather there while the user edits. The
 * days and the account stay outside report_ until chosen copies it and adds them, and tiskni works
 * from that copy. The shape decides whether an account is needed, and typ_uctu_ which of the two
 * account boxes is open.
 */
#include "generalledger/forms/t0denik.h"

#include "dictionary/dod.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

// Equals the value typ_uctu_ holds for the first entry of the account kind options, so the order
// of those entries must stay.
constexpr int synthetic_kind = 1;

const char* unit_caption(JournalBook book) {
    switch (book) {
    case JournalBook::Cash:
        return "Pokladna:";
    case JournalBook::Bank:
        return "Banka:";
    default:
        return "Druh faktur:";
    }
}

Choices unit_choices(Kh& kh, JournalBook book) {
    Choices units{{"Všechny", QString()}};
    if (book == JournalBook::All)
        return units;
    const BookFields& fields = BookFields::of(book);
    // Shows code and name but stores the code alone: code 01 named Hlavní reads 01-Hlavní and
    // yields 01. The entry for all stores an empty code.
    for (const Row& unit : units_of(kh, book))
        units.emplace_back(unit[fields.unit_code] + '-' + unit[fields.unit_name].trimmed(), unit[fields.unit_code]);
    return units;
}

}

T0Denik::T0Denik(Station& station, const FormArguments& arguments) : ReportDialog(station) {
    JournalSelection& selection = report_.selection;
    selection.book = journal_book(arguments.argument.to_text());
    selection.periods = {kh.dod()[DOD::DOBD], kh.dod()[DOD::DOBD]};
    day_from_ = day_to_ = kh.user().uz_datum;
    const bool all_books = selection.book == JournalBook::All;
    // The journal shape is offered only for a single book, so for all books the dialog must start
    // on another one.
    if (all_books)
        report_.shape = JournalShape::Turnovers;

    const auto shape_is = [this](std::vector<JournalShape> shapes) {
        // The predicate is asked after the constructor has ended, so it owns its list of shapes.
        return [this, shapes = std::move(shapes)] { return std::ranges::find(shapes, report_.shape) != shapes.end(); };
    };
    using enum JournalShape;
    const Choices shapes{{"Účetní deník", Journal, {}, [all_books] { return !all_books; }},
                         "Souhrnné obraty po účtech",
                         "Souhrnné obraty - účty / střediska",
                         "Pohyby na účtu",
                         "Pohyby na účtu - jen MD",
                         "Pohyby na účtu - jen DAL",
                         "Kontrola obratů (MD a DAL za doklad)",
                         "Obraty na účtu podle partnerů"};
    const bool has_days = is_payment_book(selection.book);

    add({
        from_to(period("Období (RRRR/MM):", &selection.periods.from).named("obdobi_od"),
                period({}, &selection.periods.to).named("obdobi_do"))
            .enabled_when([this] { return !by_days_; }),
        choice(unit_caption(selection.book), &selection.unit, unit_choices(kh, selection.book))
            .named("ozn_druh")
            .visible_if(!all_books),
        centre("Středisko (999=vše):", &selection.centre).nevalidovat().named("cstr"),
        options("Tvar sestavy", &report_.shape, shapes).named("tvar"),
        check_box("Podtrhávat účetní případy v deníku", &report_.ipodtrh)
            .named("ipodtrh")
            .visible_if(!all_books)
            .enabled_when(shape_is({Journal})),
        row({check_box("Za dny pohybu:", &by_days_).named("chk_dny").enabled_if(has_days),
             from_to(date({}, &day_from_).named("datum_od"), date({}, &day_to_).named("datum_do")).enabled_when([this] {
                 return by_days_;
             })}),
        check_box("Uvádět datum (DUZP) z dokladu", &report_.document_dates)
            .named("chk_duzp")
            .enabled_when(shape_is({Journal, Movements, DebitMovements, CreditMovements})),
        account_boxes(),
        print_bar(),
    });
    // The letters choose the account kind wherever they are typed.
    for (const char* key : {"A", "Shift+A"})
        on_key(key, [this] { choose_kind(2); });
    for (const char* key : {"S", "Shift+S"})
        on_key(key, [this] { choose_kind(synthetic_kind); });
}

void T0Denik::choose_kind(int kind) {
    if (!report_.needs_account())
        return;
    // The kind is set before the focus moves, because the enabling condition of each box reads
    // typ_uctu_.
    typ_uctu_ = kind;
    (kind == synthetic_kind ? synthetic_box_ : analytic_box_)->focus();
}

Control& T0Denik::account_boxes() {
    const auto kind_enabled = [this] { return report_.needs_account(); };
    Control& synthetic = number({}, &synthetic_, "@L 999").named("suct").enabled_when([this, kind_enabled] {
        return kind_enabled() && typ_uctu_ == synthetic_kind;
    });
    Control& analytic =
        account({}, &analytic_).povol_nulu().nevalidovat().named("aucet").enabled_when([this, kind_enabled] {
            return kind_enabled() && typ_uctu_ != synthetic_kind;
        });
    // Kept for the later focus moves of choose_kind, the change handler of the options and tiskni.
    synthetic_box_ = &synthetic;
    analytic_box_ = &analytic;
    return row(
        {options({}, &typ_uctu_, {"Syntetický účet", "Analytický účet"})
             .named("typ_uctu")
             .enabled_when(kind_enabled)
             .on_change([this] { (typ_uctu_ == synthetic_kind ? synthetic_box_ : analytic_box_)->focus(); }),
         matrix({{synthetic, label("(S - na syntetický účet)")}, {analytic, label("(A - na analytický účet)")}})});
}

JournalReport T0Denik::chosen() const {
    JournalReport report = report_;
    // Days go into the selection only for payment books, the same books for which the constructor
    // opens the check box.
    if (by_days_ && is_payment_book(report.selection.book))
        report.selection.days = JournalSelection::Days{day_from_, day_to_};
    const bool synthetic = typ_uctu_ == synthetic_kind;
    // Filled in even when the shape needs no account, so tiskni can dereference it. Kind 1 with
    // 321 typed gives account 321 marked synthetic.
    report.selection.account = JournalSelection::Account{synthetic ? synthetic_ : analytic_, synthetic};
    return report;
}

bool T0Denik::tiskni(const QString& soubor) {
    const JournalReport report = chosen();
    const bool done = report.tiskni(kh, soubor);
    // When the account is missing, the focus goes to the box of the chosen kind, ready to be
    // filled in.
    if (report.lacks_account())
        (report.selection.account->synthetic ? synthetic_box_ : analytic_box_)->focus();
    return done;
}

}
