/*
 * Builds the window for editing the texts of reminders, the e-mail and the balance-confirmation
 * letter. Its boxes are bound directly to fields of UDOD, one page per letter.
 */
#include "ledger/forms/fmnastupom.h"

#include "dictionary/udod.h"
#include "ledger/reminders.h"
#include "ui/forms.h"

namespace vorn {

const SharedEditor reminder_settings_editor("reminder_settings");

FmNastUpom::FmNastUpom(Station& station) : FrmEditChild(station, reminder_settings_editor) {
    const Security& rights = kh.rights();
    // Either right is enough to edit; a user with neither can still open the window and read the
    // texts.
    set_read_only(!rights.allows(Right::IssuedUnpaid) && !rights.allows(Right::Everything));
    // Runs before the table is opened for editing, so that the boxes find the texts in place.
    ensure_reminder_texts(kh);
    edit(UDOD::table);
    using namespace UDOD;
    // The return type is written out because a lambda would otherwise return the page by value.
    // Each box takes its name from its field.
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
