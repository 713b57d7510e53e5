/*
 * Shows the stored accounting documents in a table and turns its buttons, the F4 menu and the
 * print menu into calls on the document functions. Opening, editing and VAT details go to the
 * FMIDOKL1 window; header edits, deletion, moves and prints go through document_list, and the list
 * is reloaded afterwards. Two members steer this: kind_ filters the table and limits moves, and
 * unlocked_ holds back deletion and moves until the user asks for them in the F4 menu.
 */
#include "documents/forms/fmidokl.h"

#include "dictionary/idoklady.h"
#include "documents/document_list.h"
#include "documents/forms/document_dialogs.h"
#include "documents/forms/header_dialogs.h"
#include "documents/numbering.h"
#include "frame/kh.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/browser.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace IDOKLADY;

/// The other accounting documents of the year in the order of the file, which moves can change. Documents open in
/// their editor; the list itself edits headers, deletes with renumbering, moves and prints.
class Fmidokl final : public Browser {
public:
    explicit Fmidokl(Station& station) : Browser(station) {
        take(IDOKLADY::table, "FMIDOKL");
        // The first entry carries an empty kind, which filter_kind and move_document both take to
        // mean no restriction.
        Choices kinds{{"VŠE", QString()}};
        for (const QString& kind : document_kinds(kh))
            kinds.emplace_back(kind, kind);
        const bool may_write = kh.rights().allows(Right::DocumentsEntry);
        add({
            table({column("Období", OBDOBI, "9999/99").sorts(), column("DR", DRUH, "!!").sorts(),
                   column("Číslo", DOKLAD, "9999999999").sorts(), column("Obrat", OBRAT, "99 999 999 999.99"),
                   column("Popis dokladu", POZN).sorts().stretch(), column("Počet", POC, "9999"),
                   column("DPH", POC_DPH, "99")
                       .background(colours::light_cyan, [](const Row& row) { return row[POC_DPH] > 0; })
                       .background(colours::grey)})
                .named("grid"),
            button_bar({
                button(" Otevřít", with_row([this](const Row& row) { vyber(row); }))
                    .on_right_click([this] { open_menu(); })
                    .tip("Zobrazit doklad; pravým tlačítkem nebo F4 další volby")
                    .for_viewers(),
                button(" Nový", [this] { frm_reg(kh, "FMIDOKL1", -1); }).tip("Nový doklad").enabled_if(may_write),
                button(" Opis", [this] { print_menu(); }).tip("Opisy dokladů").for_viewers(),
                button(" Hlavička", with_row([this](const Row& row) { vlastnosti(row); }))
                    .tip("Opravit hlavičku")
                    .enabled_if(may_write),
                button(" Smazat", with_row([this](const Row& row) { smazat(row); }))
                    .tip("Vymazat doklad")
                    .enabled_when([this] { return unlocked_; }),
                button("Nahoru", with_row([this](const Row& row) { presun(row, true); }))
                    .tip("Přesumout doklad o řádek nahoru")
                    .enabled_when([this] { return unlocked_; }),
                button(" Dolů", with_row([this](const Row& row) { presun(row, false); }))
                    .tip("Přesumout doklad o řádek dolů")
                    .enabled_when([this] { return unlocked_; }),
                choice("Řada:", &kind_, kinds).on_change([this] { filter_kind(); }).for_viewers(),
                button(" DPH", with_row([this](const Row& row) { dph(row); }))
                    .tip("Opravit náležitosti dokladu")
                    .enabled_if(may_write),
            }),
        });
        on_key("F4", [this] { open_menu(); });
    }

private:
    void vyber(const Row& row) override { open(row, 2); }

    // Mode 2 comes from opening a document, 0 from the menu's edit choice and 1 from the VAT
    // button.
    void open(const Row& row, int mode) {
        frm_reg(kh, "FMIDOKL1", row[DOKLAD], row[ID], mode);
        table().focus();
    }

    void open_menu() {
        if (!list().has_row())
            return;
        // Users restricted on DocumentsBrowse get the document opened without a menu, so unlocked_
        // stays false for them.
        if (kh.rights().restricts(Right::DocumentsBrowse))
            return open(list().row(), 2);
        const auto chosen =
            kh.prompts().choose({}, {kh.tx("Otevřít doklad"), kh.tx("Opravit"), kh.tx("Zpřístupnit mazání a přesun")});
        if (!chosen)
            return;
        // The third choice opens nothing: it enables deletion and moves for as long as this window
        // lives, since unlocked_ is not set back. The first choice opens in mode 2, the second in
        // mode 0.
        if (*chosen == 2)
            unlocked_ = true;
        else
            open(list().row(), *chosen == 0 ? 2 : 0);
    }

    void filter_kind() {
        list().set_filter([this](const Row& row) { return kind_.isEmpty() || row[DRUH] == kind_; });
        list().move_to(0);
    }

    void dph(const Row& row) {
        // Number 0 is the opening balance, which takes no VAT details, so the editor is not
        // opened.
        if (row[DOKLAD] == 0)
            return kh.stop("K počáteční rozvaze se plnění nezadává.");
        open(row, 1);
    }

    void vlastnosti(const Row& row) {
        // The dialog works on a copy, so a cancelled or refused edit leaves the listed row as it
        // was.
        Row header = row;
        if (fmidoklp(kh, header) && edit_header(kh, header))
            reload();
    }

    void smazat(const Row& row) {
        if (!kh.ask("Přejete si vymazat doklad číslo " + QString::number(row[DOKLAD]) + "\n" + row[POZN].trimmed() +
                    " ?")) {
            kh.inform("Doklad nebyl vymazán");
            return;
        }
        // Read before the reload, so that the selection lands on the document that followed. After
        // the last of ten rows is deleted, position 9 is cut to 8.
        const int position = list().position();
        delete_document(kh, row[ID]);
        reload();
        list().move_to(std::min(position, list().size() - 1));
        kh.inform("Doklad byl vymazán");
    }

    void presun(const Row& row, bool up) {
        // Passing kind_ keeps the exchange among documents the filter shows, not with a hidden one
        // of another kind. The document is then found again by ID, because its position has
        // changed and its number may have.
        if (move_document(kh, row[ID], up, kind_)) {
            reload();
            list().locate([id = row[ID]](const Row& listed) { return listed[ID] == id; });
        }
    }

    void print_menu() {
        if (!list().has_row())
            return;
        // Row and position are taken before printing, since the list is reloaded afterwards:
        // print_copy may have corrected the header's count and turnover.
        const Row row = list().row();
        const int position = list().position();
        const auto chosen = kh.prompts().choose({}, {"Opis dokladu " + row[DRUH] + " - " + QString::number(row[DOKLAD]),
                                                     kh.tx("Opis všech dokladů"), kh.tx("Tisk přehledu dokladů")});
        if (!chosen)
            return;
        if (*chosen == 0) {
            print_copy(kh, row[ID]);
        } else if (const auto scope =
                       fmopisd(kh, *chosen == 1 ? "Hromadný opis dokladů" : "Přehled dokladů", row[OBDOBI])) {
            *chosen == 1 ? print_copies(kh, scope->scope, scope->file) : print_overview(kh, scope->scope, scope->file);
        }
        reload();
        list().move_to(position < list().size() ? position : 0);
    }

    QString kind_;
    bool unlocked_ = false;
};

}

void register_document_list(FormRegister& forms) {
    forms.add<Fmidokl>("FMIDOKL");
}

}
