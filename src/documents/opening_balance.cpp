#include "documents/opening_balance.h"

#include "dictionary/dod.h"
#include "dictionary/idoklady.h"
#include "documents/numbering.h"
#include "frame/kh.h"

namespace vorn {

Row make_room_for_document_zero(Table& headers) {
    const std::vector<Row> listed = headers.rows();
    if (listed.empty())
        return headers.append(headers.blank());
    if (listed.front()[IDOKLADY::DOKLAD] == 0)
        return listed.front();
    Row last = headers.blank();
    last.copy_from(listed.back());
    headers.append(last);
    for (std::size_t index = listed.size() - 1; index > 0; --index) {
        Row target = listed[index];
        target.copy_from(listed[index - 1]);
        headers.update(target);
    }
    Row first = listed.front();
    first.copy_from(headers.blank());
    headers.update(first);
    return first;
}

Row proposed_opening_header(Kh& kh) {
    Table& headers = kh.table(IDOKLADY::table);
    const auto first = headers.first();
    if (first && (*first)[IDOKLADY::DOKLAD] == 0)
        return *first;
    const int user = kh.user().uz_cislo;
    const int year = kh.dod()[DOD::DOBDU1] / 100;
    Row header = headers.blank();
    return header.set(IDOKLADY::DRUH, reserved_kind)
        .set(IDOKLADY::OBDOBI, year * 100)
        .set(IDOKLADY::POZN, "Počáteční stav - zadaný ručně")
        .set(IDOKLADY::DAT, kh.datum())
        .set(IDOKLADY::DATUSKUT, Date(year, 1, 1))
        .set(IDOKLADY::ZAUCT, user)
        .set(IDOKLADY::ODPOVED, user);
}

void keep_next_period_in_year(Kh& kh) {
    Row dod = kh.dod();
    if (dod[DOD::DOBDU] < dod[DOD::DOBDU1])
        kh.save_only_row(DOD::table, dod.set(DOD::DOBDU, dod[DOD::DOBDU1]));
}

}
