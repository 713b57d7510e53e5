#include "masterdata/partners.h"

#include "dictionary/afm.h"
#include "frame/kh.h"
#include "platform/base/text.h"
#include "platform/xbase/transaction.h"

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

PartnerSave store_partner(Kh& kh, Row& partner, const FieldCaption& caption) {
    Table& partners = kh.table(AFM::table);
    PartnerSave outcome = PartnerSave::Failed;
    save_asking(kh, [&] {
        ConflictQuestion question;
        if (settle_conflicts(kh, question, partner, partners.read(partner.number()), caption) ==
            EditChoice::KeepTheirs) {
            outcome = PartnerSave::KeptTheirs;
            return false;
        }
        outcome = PartnerSave::Failed;
        const Lock lock = kh.rlock(partners, partner.number());
        if (!lock)
            return false;
        Transaction transaction(kh.session());
        question.check(partner.conflicts_with(partners.read(partner.number())));
        partners.update(partner);
        transaction.commit();
        outcome = PartnerSave::Stored;
        return true;
    });
    return outcome;
}

}
