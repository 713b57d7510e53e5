#include "masterdata/partners.h"

#include "dictionary/afm.h"
#include "frame/kh.h"
#include "platform/base/text.h"

namespace vorn {

using namespace AFM;

qint64 next_partner_number(const Table& partners) {
    qint64 highest = 0;
    partners.scan([&](const Row& partner) { highest = std::max(highest, partner[FCIS]); });
    return highest + 1;
}

void derive_vat_id(Row& partner) {
    if (partner[FICO] != 0)
        partner.set(FDPH, true).set(FDIC, "CZ" + zero_padded(partner[FICO], FICO.width));
}

bool store_partner(Kh& kh, Row& partner) {
    Table& partners = kh.table(AFM::table);
    const Lock lock = kh.rlock(partners, partner.number());
    if (!lock)
        return false;
    partners.update(partner);
    return true;
}

}
