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
    const RecordNumber number = partner.number();
    ThreeWayEdit edit;
    edit.read(EditState().add_fields(partner.original()));
    const bool stored = edit.save(
        kh, {
                .window = [&] { return EditState().add_fields(partner); },
                .stored = [&]() -> std::optional<EditState> {
                    const Row stored = partners.read(number);
                    if (stored.is_deleted())
                        return std::nullopt;
                    return EditState().add_fields(stored);
                },
                .take_stored = [&](const EditMerge& merge) { partner = merge.rebased(partner, partners.read(number)); },
                .write =
                    [&](const EditMerge& merge, Transaction&) {
                        const Lock lock = kh.rlock(partners, number);
                        if (!lock)
                            return false;
                        Row row = partners.read(number);
                        merge.write_fields(partner, row);
                        partners.update(row);
                        return true;
                    },
                .captions = caption,
                .record = kh.tx("Partnera"),
            });
    return stored ? PartnerSave::Stored : edit.kept_theirs() ? PartnerSave::KeptTheirs : PartnerSave::Failed;
}

}
