/*
 * Numbers partners, derives their VAT ids and saves their rows, translating the general result of
 * a row save into the partner's own.
 */
#include "masterdata/partners.h"

#include "dictionary/afm.h"
#include "frame/detail_merge.h"
#include "frame/kh.h"
#include "platform/base/text.h"
#include "platform/xbase/transaction.h"

namespace vorn {

const SharedEditor partner_editor("partner");

using namespace AFM;

qint64 next_partner_number(const Table& partners) {
    qint64 highest = 0;
    // Starting from 0, an empty table gives 1. Gaps below the highest number are not filled.
    partners.scan([&](const Row& partner) { highest = std::max(highest, partner[FCIS]); });
    return highest + 1;
}

void derive_vat_id(Row& partner) {
    // Leading zeros are restored: with a field width of 8, 1234567 gives "CZ01234567".
    if (partner[FICO] != 0)
        partner.set(FDPH, true).set(FDIC, "CZ" + zero_padded(partner[FICO], FICO.width));
}

PartnerSave store_partner(Kh& kh, Row& partner, const FieldCaption& caption) {
    switch (save_row(kh, partner_editor, kh.table(AFM::table), partner, caption, kh.tx("Partnera"))) {
    case RowSave::Stored:
        return PartnerSave::Stored;
    case RowSave::KeptTheirs:
        return PartnerSave::KeptTheirs;
    case RowSave::Failed:
        break;
    }
    return PartnerSave::Failed;
}

}
