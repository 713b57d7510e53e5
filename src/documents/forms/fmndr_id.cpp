/*
 * Maintains the code list of document kinds and renumbers the documents of one kind on request.
 * CodeList supplies the list and the detail panel, and the constructor describes both to it
 * through declare(). Renumbering takes its first number from a field that belongs to the window,
 * not to the table, and writes the resulting next number back into the selected kind.
 */
#include "documents/forms/fmndr_id.h"

#include "dictionary/drudokl.h"
#include "documents/kind_renumbering.h"
#include "frame/kh.h"
#include "frame/shared_editor.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace DRUDOKL;

const SharedEditor document_kinds_editor("document_kinds");

/// The kinds of other accounting documents, each with the next number of its own series; a kind's documents can be
/// numbered anew from a chosen number.
class Fmndr_id final : public CodeList {
public:
    // The code of a kind is typed only when the kind is created; the detail merely shows it, as it
    // is the key of the list. The next number can be edited by hand here and is also set by
    // precisluj().
    explicit Fmndr_id(Station& station)
        : CodeList(station, document_kinds_editor, DRUDOKL::table, DRUH, Right::DocumentKinds) {
        declare({
            .new_button = "Nová",
            .new_caption = "Označení nového druhu",
            .picture = "!!",
            .delete_question = "Vymazat z tabulky druh ost.dokl. ",
            .list_caption = "Seznam druhů dokladů",
            .columns = {column("Označ.", DRUH).sorts(), column("Název druho OD", NAZEV).sorts().stretch(),
                        column("Podrozv.", PODROZV)},
            .detail_caption = "Nastavení druhu ost.dokl.",
            .detail =
                {
                    shown("Označení druhu:", DRUH, "!!"),
                    text("Název druhu:", NAZEV),
                    number("Následující číslo dokladu:", CISLO, "99999"),
                    check_box("Účtování na podrozvahových účtech", PODROZV),
                    hint("(účtování jen na podrozvahových účtech\na doklad nemusí mít vyrovnané strany)"),
                    check_box("Povolit import dokladů z jiné instalace účetnictví", IMP_ANO),
                    row({number("Přečíslovat doklady:\nOd prvního čísla řady:", &pcislo_, "99999"),
                         button("Přečíslovat", [this] { precisluj(); })}),
                },
            .print = [this] { print_list("r0cdr_id"); },
        });
    }

private:
    // Starts again at 1 whenever a detail is shown, so that a first number typed for one kind is
    // not applied to another.
    void showing_detail() override { pcislo_ = 1; }

    // Nothing is renumbered without a yes to the question, which names the first number.
    void precisluj() {
        const QString kind = list[DRUH];
        if (!kh.ask("Přečíslovat tuto řadu dokladů od čísla " + QString::number(pcislo_) + " ?", true))
            return;
        // An empty result leaves the next number alone. Otherwise it is taken over, so a result of
        // 21 makes 21 the next number of the series.
        if (const auto next = renumber_kind(kh, kind, pcislo_))
            list.set(CISLO, *next);
    }

    int pcislo_ = 1;
};

}

void register_kinds_window(FormRegister& forms) {
    forms.add<Fmndr_id>("FMNDR_ID");
}

}
