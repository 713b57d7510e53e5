/*
 * Maintains the table of PAP operations in two ways: as a full code list, and as a picker that
 * other dialogs open to choose one operation. The picker can open an editor for a new or existing
 * row, and that editor can open the picker again to copy a description from another operation.
 * Both editors take their boxes from pap_operation_fields(), so a field added there appears in
 * each of them.
 */
#include "statements/forms/pap_operations.h"

#include "dictionary/pap_operace.h"
#include "frame/shared_editor.h"
#include "frame/tiskw.h"
#include "statements/pap_operations.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"
#include "ui/lists/lookup.h"

namespace vorn {
namespace {

using namespace PAP_OPERACE;

constexpr auto abbreviation_picture = "!!!!!!!!!!";
constexpr auto digits_picture = "9999999999";
const SharedEditor pap_operations_editor("pap_operations");

class FmpapOperace final : public CodeList {
public:
    explicit FmpapOperace(Station& station)
        : CodeList(station, pap_operations_editor, PAP_OPERACE::table, ZKRATKA, Right::Accounts) {
        list.set_order({NAZEV});
        declare({.new_button = "Nové",
                 .new_caption = "Zkratka nové operace",
                 .picture = abbreviation_picture,
                 .delete_question = "Vymazat z tabulky operaci ",
                 .list_caption = "Seznam PAP operací",
                 .columns = {column("Zkratka", ZKRATKA).sorts(), column("Název PAP operace", NAZEV).sorts(),
                             column("Účet PAP", UCET).sorts()},
                 .detail_caption = "Nastavení PAP operace",
                 .detail = {shown("Zkratka:", ZKRATKA), pap_operation_fields()},
                 .print = [this] { print(); },
                 .more_buttons = {}});
    }

private:
    /// A recalled operation keeps its identity, so that the lines that name it find it again.
    void prepare_row(Row& operation, bool recalled) override {
        // The abbreviation can be changed by the user, so a new operation also gets a generated ID
        // by which other records can refer to it.
        if (!recalled)
            operation.set(ID, kh.unique_name());
    }

    void print() { tiskw(kh, PrintJob("r0pap_operace", list.rows().schema(), list.rows().rows({}, {ZKRATKA}))); }
};

/// Edits an operation, or a new one when none is given, and answers with the stored row.
std::optional<Row> vyb_pap_operace1(Kh& kh, const std::optional<Row>& existing) {
    Row edited = existing.value_or(kh.table(PAP_OPERACE::table).blank());
    const auto copy_another = [&] {
        // Copies from the picked model into the edited row; when the inner picker is cancelled,
        // the row stays unchanged.
        if (const auto model = vyb_pap_operace(kh))
            copy_pap_description(*model, edited);
    };
    // The last argument is true for a new operation and false for a correction.
    const auto store = [&] { return store_pap_operation(kh, edited, !existing); };

    FrmModal dialog(kh, "vyb_pap_operace1", "Výběr operace PAP");
    dialog.bind_to(edited);
    dialog.add({text("Zkratka operace:", ZKRATKA, abbreviation_picture).on_pick(copy_another), pap_operation_fields(),
                buttons({ok_button("uložit", store), cancel_button("zpět")})});
    return dialog.run() ? std::optional(edited) : std::nullopt;
}

}

void register_pap_forms(FormRegister& forms) {
    forms.add<FmpapOperace>("FMPAP_OPERACE");
}

std::optional<Row> vyb_pap_operace(Kh& kh) {
    Lookup picker(kh, "vyb_pap_operace", "Výběr operace PAP", kh.table(PAP_OPERACE::table), {ZKRATKA});
    KhGrid& operations =
        picker.table({column("Zkratka", ZKRATKA), column("Název operace PAP", NAZEV), column("Účet PAP", UCET)});
    // With no current row, `oprava` passes false as well and so opens a new operation instead of
    // reading a row that is not there.
    const auto edit = [&](bool current) {
        if (const auto stored = vyb_pap_operace1(kh, current ? std::optional(picker.list.row()) : std::nullopt)) {
            // The list must be read again before the move, because a newly stored operation is not
            // in it until then.
            picker.list.requery();
            picker.list.move_to_record(stored->number());
        }
        operations.focus();
    };
    picker.add({operations,
                buttons({button("nová", [&] { edit(false); }), button("oprava", [&] { edit(picker.list.has_row()); }),
                         gap(), picker.pick_button("vybrat"), cancel_button("zpět")})});
    return picker.choose();
}

// The boxes name fields but no record, so the form has to be bound to a PAP_OPERACE row; the
// posting dialog shows the same boxes disabled.
Control& pap_operation_fields() {
    return stack({text("Název operace:", NAZEV), text("Účet PAP:", UCET, digits_picture),
                  pap_pohyb("Druh přírůstku / úbytku:", POHYB),
                  text("IČ partnera aktiva/pasiva:", ICO_AP, digits_picture),
                  text("IČ partnera transakce:", ICO_TRAN, digits_picture)});
}

}
