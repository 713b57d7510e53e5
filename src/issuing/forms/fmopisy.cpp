/*
 * Browses the stored issued documents and passes the chosen one on to other code. The constructor
 * sets up the filters, the search fields, the columns and the buttons; each button for an existing
 * document goes through with_row() to a handler that gets the current row. Editing opens another
 * form by its code, while printing and mailing load the document afresh by its ID. Removing a
 * document is the one action here that changes the list itself, so it ends with a reload.
 */
#include "dictionary/opisy.h"
#include "frame/tiskw.h"
#include "issuing/forms/issuing_forms.h"
#include "issuing/issued_list.h"
#include "issuing/issued_mail.h"
#include "issuing/tisk_fa.h"
#include "ui/lists.h"
#include "ui/lists/browser.h"

namespace vorn {
namespace {

using namespace OPISY;

/// Every stored issued document, in the order it was first saved. From here a document opens in the editor of its
/// kind, is printed or mailed again, or is taken off the list.
class FmOpisy final : public Browser {
public:
    explicit FmOpisy(Station& station) : Browser(station) {
        // Read before the buttons are built, since enabled_if() for "Nová" and "Smazat" takes the
        // value at once.
        may_issue_ = kh.rights().allows(Right::Issuing);
        take(OPISY::table, "FMOPISY");
        // The four named filters test the kind in DRU and nothing else, so the language of a
        // document plays no part unless its kind is "C".
        filtr.naplnp("Daň.dokl. v Kč", [](const Row& row) { return row[DRU] == issued_kind::invoice; });
        filtr.naplnp("Zálohové", [](const Row& row) { return row[DRU] == issued_kind::advance; });
        filtr.naplnp("V cizích jazycích", [](const Row& row) { return row[DRU] == "C"; });
        filtr.naplnp("Penalizační", [](const Row& row) { return row[DRU] == issued_kind::penalty; });
        filtr.napln({{"Datum", DAT, {}, kh.datum()},
                     {"Druh dokladu", DRU, "!"},
                     {"Var.symbol", CIS, "9999999999"},
                     {"Částka", OCASTKA, "999999999.99"},
                     {"Č.partnera", OCFM, "9999999999"},
                     {"Název", ADR1, "!!!!!!!!!!!!"},
                     {"Text faktury", OZBOZI, "!!!!!!!!!!!!!!!!!!!!"}});
        add({table({
                       column("Dr.", DRU, "!"),
                       column("Var.symbol", CIS, "9999999999"),
                       column("Vystavena", DAT, "99.99.9999"),
                       column("Částka", OCASTKA, "999 999 999.99"),
                       column("Měna", ONAPMENA, "!!!"),
                       column("Odběratel", ADR1).stretch(),
                   })
                 .named("opisy"),
             button_bar({
                 button("Opravit", with_row([this](const Row& row) { vyber(row); })).tip("Oprava faktury"),
                 button("Nová", [this] { frm_reg(kh, "FMTIFAKT", "", ""); }).tip("Nová faktura").enabled_if(may_issue_),
                 button("Opis", with_row([this](const Row& row) { reprint(row); }))
                     .icon(icons::print)
                     .tip("Tisky sestav")
                     .for_viewers(),
                 button("E-mail", with_row([this](const Row& row) { mail(row); }))
                     .tip("Odeslat e-mailem")
                     .for_viewers(),
                 button("Smazat", with_row([this](const Row& row) { remove(row); }))
                     .tip("Smazat fakturu ze seznamu")
                     .enabled_if(may_issue_),
             })});
    }

private:
    void opened() override {
        // The base opens the list first; the move has to come after it to decide the final
        // position.
        Browser::opened();
        // Positions count from 0, so a list of 5 rows opens on row 4, the document saved last.
        list().move_to(list().size() - 1);
    }

    void vyber(const Row& row) override {
        // The kind decides which form edits the document. An empty code means that no editor is
        // known for it, and the user is told so instead of a form being opened.
        const QString editor = issued_editor(row[DRU]);
        if (editor.isEmpty()) {
            kh.stop("Neznámý druh faktury.");
            return;
        }
        // An existing document is passed by its number and its ID; the button for a new one passes
        // two empty strings.
        frm_reg(kh, editor, QString::number(row[CIS]), row[ID]);
    }

    void reprint(const Row& row) {
        TiskFa document(kh);
        // A document that cannot be loaded is not printed; mail() follows the same rule.
        if (document.nacti(row[ID]))
            tiskw(kh, document.print_job());
    }

    void mail(const Row& row) {
        TiskFa document(kh);
        if (document.nacti(row[ID]))
            send_issued(kh, document);
    }

    void remove(const Row& row) {
        // The question tells the user the limits of the step: the invoices already staged stay,
        // and the next number is not set back.
        if (!kh.ask("Vymazat fakturu ze seznamu vystavených ?\n\nVymazání nebude mít vliv na uložené faktury.\n"
                    "Pokud je to potřeba, nastavte si následující číslo faktury."))
            return;
        remove_issued(kh, row[ID]);
        reload();
    }

    bool may_issue_ = false;
};

}

void register_issued_list(FormRegister& forms) {
    forms.add<FmOpisy>("FMOPISY");
}

}
