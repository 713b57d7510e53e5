#include "ledger/forms/fmnastupom.h"

#include "dictionary/udod.h"
#include "ui/forms.h"

namespace vorn {
namespace {

/// The table always holds its one record from the first opening on; a deleted one counts.
const TableDeclaration& with_its_record(Kh& kh) {
    if (Table& texts = kh.table(UDOD::table); texts.record_count() == 0)
        texts.append(texts.blank());
    return UDOD::table;
}

}

FmNastUpom::FmNastUpom(Station& station) : FrmEditChild(station) {
    const Security& rights = kh.rights();
    set_read_only(!rights.allows(Right::IssuedUnpaid) && !rights.allows(Right::Everything));
    edit(with_its_record(kh));
    using namespace UDOD;
    const auto texts = [](const char* title, const char* header, const AnyField& head, const char* footer,
                          const AnyField& foot) -> FormPage& {
        return page(title, {memo(header, head).named(head.name), memo(footer, foot).named(foot.name)});
    };
    add({
        pages({
            texts("1. upomínka", "Hlavička upomínka:", UHLAV, "Patička upomínky:", UPAT),
            texts("2. upomínka", "Hlavička upomínka:", UHLAV2, "Patička upomínky:", UPAT2),
            texts("3. upomínka", "Hlavička upomínka:", UHLAV3, "Patička upomínky:", UPAT3),
            texts("E-mail", "Hlavička upomínka:", EML_HLAV, "Patička upomínky:", EML_PAT),
            page("Odsouhlasení",
                 {memo("Hlavička dopisu:", INV_HLAV).named("INV_HLAV"),
                  memo("Patička dopisu:", INV_PAT).named("INV_PAT"), text("Nadpis:", INV_NADPIS).named("INV_NADPIS")}),
        }),
        save_buttons(),
    });
}

}
