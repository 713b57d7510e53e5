/*
 * Shows up to which period each book is locked and locks or unlocks a chosen journal from a chosen
 * period. Both buttons lead to change, which takes the journal from book_ and the period from
 * obdobi_, as the boxes have set them.
 */
#include "generalledger/forms/fmzamky.h"

#include "dictionary/dod.h"
#include "generalledger/journal_locks.h"
#include "ui/forms.h"

namespace vorn {
// The month before the current one; in January the opening period YYYY00, which the box turns into YYYY01 when left.
FmZamky::FmZamky(Station& station) : FrmParent(station), obdobi_(kh.dod()[DOD::DOBD] - 1) {
    // Reads the period from the DOD row each time the box asks for it, so a change of the locks
    // can show without the form being rebuilt. The book is captured by value, because the reader
    // outlives this call.
    const auto locked = [this](const char* caption, JournalBook book) -> Control& {
        return shown(
            caption, [this, book] { return kh.dod()[BookFields::of(book).locked_period]; }, "9999/99");
    };
    // The choices carry JournalBook values, so their order on screen can change without affecting
    // which journal is meant.
    const Choices books{{"Pokladny", JournalBook::Cash},
                        {"Bankovní účty", JournalBook::Bank},
                        {"Dodavatelské faktury", JournalBook::Received},
                        {"Odběratelské faktury", JournalBook::Issued},
                        {"Všechny deníky", JournalBook::All}};
    add({
        group("Zamčené období (RRRR/MM):",
              {locked("Pokladny:", JournalBook::Cash), locked("Bankovní účty:", JournalBook::Bank),
               locked("Dodavatelské faktury:", JournalBook::Received),
               locked("Odběratelské faktury:", JournalBook::Issued)}),
        options("Provést akci s deníkem:", &book_, books).named("id_denik"),
        period("Změnit stav zvoleného deníku za období:", &obdobi_).named("obdobi"),
        row({stack({button("Odemknout pro opravy", [this] { change(false); }).named("odemknout"),
                    hint("Odemkne se vše od zvoleného období\ndál - např. odemčením RRRR/02\nse odemknou období "
                         "02,03,04,...")}),
             stack({button("Uzamknout", [this] { change(true); }).named("uzamknout"),
                    hint("Uzamkne se vše od zvoleného období\nzpět- např. uzamčením RRRR/05\nse uzamknou období "
                         "01,02,03,04 a 05")})}),
        hint("Zamčené období není stejné jako aktuální nebo poslední uzavřené období."),
        hint("Uzamčení období má pouze vliv na to, zda lze v záznamech opravovat zaúčtování."),
        buttons({gap(), cancel_button("Konec")}),
    });
}

// One method serves both directions, which differ only in the function called and the message. The
// message comes only when that function reports success; otherwise nothing is said here. With
// 202403 chosen, the hints promise that locking reaches back from that period and unlocking
// forward from it.
void FmZamky::change(bool lock) {
    if (lock ? lock_journal(kh, book_, obdobi_) : unlock_journal(kh, book_, obdobi_))
        kh.inform(lock ? "Položky v účetním deníku byly uzamčeny." : "Položky v účetním deníku byly odemčeny.");
}

}
