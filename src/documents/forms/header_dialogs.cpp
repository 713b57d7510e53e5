/*
 * Shows the modal dialogs that complete a document's header before it is saved, one for ordinary
 * documents and one for the opening balance. Each edits a copy of the header and hands it back
 * only when the user confirms, so after a false result the caller's row is unchanged. Both require
 * the two responsible persons through take_persons() and show the fiscal year with year_box().
 */
#include "documents/forms/header_dialogs.h"

#include "dictionary/dod.h"
#include "dictionary/drudokl.h"
#include "dictionary/idoklady.h"
#include "dictionary/uzivatel.h"
#include "documents/numbering.h"
#include "frame/kh.h"
#include "ui/codes/osoba.h"
#include "ui/forms.h"

namespace vorn {
namespace {

using namespace IDOKLADY;

// The bounds are copied into the lambdas, because the row they come from ends with this function
// while the controls live on.
Control& year_box(Kh& kh) {
    const Row dod = kh.dod();
    const int first = dod[DOD::DOBDU1];
    const int last = dod[DOD::DOBDU2];
    return row({shown(
                    "Hospodářský rok:", [first] { return first; }, "9999/99"),
                shown(
                    "-", [last] { return last; }, "9999/99")});
}

/// Both persons must have confirmed themselves; their numbers and the first one's name go into the header.
bool take_persons(Kh& kh, Row& header, const Osoba& posting, const Osoba& event) {
    // A cislo() of 0 marks a person who has not been confirmed. Nothing is written to the header
    // unless both are there, and the false result keeps the dialog from being accepted.
    if (posting.cislo() == 0 || event.cislo() == 0) {
        kh.oznam("Zadejte hesla odpovědných osob !");
        return false;
    }
    header.set(ZAUCT, posting.cislo()).set(ODPOVED, event.cislo()).set(UCTOVAL, posting.jmeno());
    return true;
}

// With off_balance_only set, only kinds marked PODROZV are offered; otherwise the list holds every
// kind, those included.
Choices kind_choices(Kh& kh, bool off_balance_only) {
    std::vector<Row> kinds;
    for (const Row& kind : kh.table(DRUDOKL::table).rows({}, {DRUDOKL::DRUH}))
        if (!off_balance_only || kind[DRUDOKL::PODROZV])
            kinds.push_back(kind);
    return choices_of(kinds, DRUDOKL::DRUH, DRUDOKL::NAZEV);
}

}

// An unknown number gives an empty name and not an error, so a header without a person can still
// be shown.
QString person_name(Kh& kh, int number) {
    const auto user =
        kh.table(UZIVATEL::table).first([&](const Row& row) { return row[UZIVATEL::JM_CISLO] == number; });
    return user ? (*user)[UZIVATEL::JM_UZIV].trimmed() : QString();
}

// Serves new and stored documents alike; a blank ID marks a new one. A document of the reserved
// kind cannot change its kind, and one of an off-balance kind may only move to another such kind.
bool fmidoklp(Kh& kh, Row& header) {
    Row edited = header;
    const bool is_new = edited[ID].trimmed().isEmpty();
    const bool reserved = edited[DRUH] == reserved_kind;
    const Row dod = kh.dod();
    // The person controls are made before the dialog because its confirm handler reads them. The
    // handlers capture these locals by reference, which holds as long as run() finishes before the
    // function returns.
    Osoba& posting = osoba("Osoba odp. za zaúčtování:", edited[ZAUCT], person_name(kh, edited[ZAUCT]));
    Osoba& event = osoba("Osoba odp. za účetní případ:", edited[ODPOVED], person_name(kh, edited[ODPOVED]));
    FrmModal dialog(kh, "fmidoklp", "Informace k dokladu");
    dialog.bind_to(edited);
    dialog.add({
        choice("Druh dokladu:", DRUH, kind_choices(kh, is_off_balance(kh, edited[DRUH])))
            .enabled_when([reserved] { return !reserved; })
            .on_change([&] {
                // Each kind has its own number series, so a new document takes the next number of
                // the kind just chosen. A stored document keeps its number even when its kind
                // changes.
                if (is_new)
                    edited.set(DOKLAD, nasl_idoklad(kh, edited[DRUH]));
            }),
        shown("Číslo:", DOKLAD, "99999"),
        period("Období:", OBDOBI).bounds(kh.firm().urok1, kh.firm().urok2).enabled_when([&] {
            // Periods are written as year times 100 plus month: 202403 leaves 3 and can be edited,
            // while 202400 leaves 0 and is locked.
            return edited[OBDOBI] % 100 != 0;
        }),
        year_box(kh),
        date("Datum vyhotovení:", DAT),
        date("Datum uskutečnění úč. případu:", DATUSKUT),
        text("Specifikace dokladu:", POZN),
        memo("Poznámky k dokladu a k opravám:", OPRAVY),
        posting,
        event,
        buttons({ok_button("uložit",
                           [&] {
                               const int period = edited[OBDOBI];
                               // Both ends belong to the year: with bounds 202401 and 202412,
                               // those two pass and 202312 is refused. The period is tested before
                               // the persons, so its message comes first.
                               if (period < dod[DOD::DOBDU1] || period > dod[DOD::DOBDU2])
                                   return kh.refuse("Období neleží v hospodářském roce.");
                               return take_persons(kh, edited, posting, event);
                           }),
                 cancel_button("konec")}),
    });
    if (!dialog.run())
        return false;
    header = edited;
    return true;
}

// The opening balance has no choice of kind or number here and its period is only shown, so
// confirming checks nothing but the two persons.
bool fmidokl_poc(Kh& kh, Row& header) {
    Row edited = header;
    Osoba& posting = osoba("Osoba odp. za zaúčtování:", edited[ZAUCT], person_name(kh, edited[ZAUCT]));
    Osoba& event = osoba("Osoba odp. za účetní případ:", edited[ODPOVED], person_name(kh, edited[ODPOVED]));
    FrmModal dialog(kh, "fmidokl_poc", "Informace k počátečnímu stavu");
    dialog.bind_to(edited);
    dialog.add({
        text("Specifikace dokladu:", POZN),
        memo("Poznámky k dokladu a k opravám:", OPRAVY),
        posting,
        event,
        date("Datum vyhotovení:", DAT),
        date("Datum uskutečnění úč. případu:", DATUSKUT),
        shown("Období:", OBDOBI, "9999/99"),
        year_box(kh),
        buttons(
            {ok_button("uložit", [&] { return take_persons(kh, edited, posting, event); }), cancel_button("konec")}),
    });
    if (!dialog.run())
        return false;
    header = edited;
    return true;
}

}
