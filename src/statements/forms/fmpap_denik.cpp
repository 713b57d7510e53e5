/*
 * Supplies the posting side with a dialog that turns a PAP operation's ID into another one. The
 * dialog works on a single local row, which picking, looking up and removing replace as a whole;
 * nothing is written to the table here, and the caller gets just the chosen ID.
 */
#include "statements/forms/fmpap_denik.h"

#include "dictionary/pap_operace.h"
#include "frame/station.h"
#include "posting/forms/pap_mark.h"
#include "posting/pap.h"
#include "statements/forms/pap_operations.h"
#include "ui/forms.h"

namespace vorn {
namespace {

std::optional<QString> edit_pap_mark(Kh& kh, const QString& pap_id) {
    using namespace PAP_OPERACE;
    Table& operations = kh.table(PAP_OPERACE::table);
    // The seeded row is what the dialog shows when the table has no such operation: an unknown ID
    // X7 appears under the name "ID: X7" and is still returned if the user confirms.
    Row operation = operations.blank().set(ID, pap_id).set(ZKRATKA, pap_abbreviation(kh, pap_id));
    if (!pap_id.isEmpty())
        operation = operations.find(ID, pap_id).value_or(operation.set(NAZEV, "ID: " + pap_id));

    FrmModal dialog(kh, "fmpap_denik", "Oprava údajů pro PAP");
    const auto pick = [&] { operation = vyb_pap_operace(kh).value_or(operation); };
    const auto look_up = [&] { operation = operations.find(ZKRATKA, operation[ZKRATKA]).value_or(operation); };
    // Removal is a confirmed dialog with a blank row, so the caller receives that row's ID,
    // whereas cancelling gives nullopt and means no change.
    const auto remove = [&] {
        if (!kh.ask("Odstranit speciální nastavení PAP operace?"))
            return;
        operation = operations.blank();
        dialog.accept();
    };

    dialog.bind_to(operation);
    dialog.add({heading("Nastavení operace pro PAP:"),
                row({text("Zkratka operace:", ZKRATKA, "!!!!!!!!!!").on_pick(pick).on_change(look_up),
                     hint("(vyhledat dvojklikem)")}),
                stack({pap_operation_fields()}).enabled_if(false),
                buttons({button("odstranit", remove).icon(icons::remove).skip_tab(), gap(), ok_button("uložit"),
                         cancel_button("zpět")})});
    return dialog.run() ? std::optional(operation[ID]) : std::nullopt;
}

}

void plug_pap_mark_editor(Station& station) {
    struct Editor final : PapMarkEditor {
        std::optional<QString> fmpap_denik(Kh& kh, const QString& pap_id) override { return edit_pap_mark(kh, pap_id); }
    };
    station.plug<PapMarkEditor>(std::make_shared<Editor>());
}

}
