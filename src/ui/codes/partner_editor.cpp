#include "ui/codes/partner_editor.h"

#include "dictionary/afm.h"
#include "frame/kh.h"
#include "ui/logic/codes.h"

namespace vorn {

void edit_partner(Kh& kh, RecordNumber partner, bool is_new) {
    if (auto* editor = kh.plugged<PartnerEditor>())
        editor->oprav_afm1(kh, partner, is_new);
}

std::optional<Row> add_partner(Kh& kh, qint64 fcis, int fico) {
    Table& afm = kh.table(AFM::table);
    // A deleted partner of that number stays deleted: the new one must not inherit its bank accounts.
    Lock lock = kh.rlock0(afm);
    if (!lock)
        return {};
    if (const auto added_meanwhile = afm.find(AFM::FCIS, fcis))
        return added_meanwhile;
    const RecordNumber added = afm.append(afm.blank().set(AFM::FCIS, fcis).set(AFM::FICO, fico)).number();
    lock = {};
    edit_partner(kh, added, true);
    return afm.read(added);
}

}
