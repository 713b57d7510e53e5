/*
 * Shows the rules for posting repeated bank movements and edits one rule in a dialog. The list
 * hands a copy of a row to fmpredk_ba1, which changes that copy alone; the list then stores it
 * through store_rule and requeries, so a cancelled dialog leaves the table as it was. In the
 * dialog the controls are bound to the fields of the row, and a change of type or amount passes
 * through follow_amount, which brings the direction and the VAT breakdown into line.
 */
#include "bank/forms/statement_forms.h"

#include "bank/rule_editing.h"
#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/predkb.h"
#include "frame/tiskw.h"
#include "posting/forms/fmdane.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"
#include "ui/windows/frm_modal.h"

namespace vorn::bank {
namespace {

using namespace PREDKB;

bool is_tax_document(const Row& rule) {
    return rule[TYPPL] == payment_type::tax_document;
}

/// The rules of posting repeated bank movements, in the order in which they are tried.
class FmPredkBa final : public FrmParent {
public:
    explicit FmPredkBa(Station& station) : FrmParent(station) {
        // An access value above Allowed means less access, so such a user can look at the rules
        // but not change them.
        set_read_only(kh.rights().pravo_pristupu(Right::BankRules) > Access::Allowed);
        rules_.move_to(0);
        grid_ = &grid(rules_, {column("Popis", NAZEVPK).sorts(), column("Bank.účet", UCETPK).sorts(),
                               column("V.s.", VSPK, "9999999999"), column("K.s.", KSPK, "9999"),
                               column("S.s.", SPPK, "9999999999"), column("Částka", CASPL, "999 999 999.99"),
                               column("A.úč.", AUCETPK, kh.firm().cfpic), column("Stř.", STRPK, "999"),
                               column("Zakázka", ZAKPK)})
                     .on_pick([this] { vyber(); })
                     .named("predkb")
                     .lines(14)
                     .grow();
        add({buttons({button("Otevřít", [this] { vyber(); }).tip("Detail položky").named("otevrit"),
                      button("Nový", [this] { novy(); }).icon(icons::add).tip("Nová položka").named("novy"),
                      button("Smazat", [this] { smazat(); }).icon(icons::remove).tip("Vymazání položky"),
                      button("Opis", [this] { opis(); }).icon(icons::print).tip("Tisk tabulky ").for_viewers(), gap(),
                      cancel_button("konec")}),
             *grid_});
    }

private:
    void vyber() {
        if (rules_.has_row()) {
            // After "Ne" the dialog shows the other station's values with the user's other edits.
            Row rule = rules_.row();
            // The loop repeats on KeptTheirs alone, with `rule` as store_rule left it. Cancelling
            // the dialog ends it before store_rule is reached, and any other result of the save
            // counts as finished.
            while (fmpredk_ba1(kh, rule) && store_rule(kh, rule) == RuleSave::KeptTheirs) {
            }
            // Done after a cancelled dialog too, so the list also picks up what another station
            // has stored meanwhile.
            rules_.requery();
        }
        grid_->focus();
    }

    void novy() {
        if (kh.ask("Zavést nový záznam ?")) {
            Row rule = new_rule(kh);
            // The row reaches store_rule only once the dialog was confirmed.
            if (fmpredk_ba1(kh, rule)) {
                store_rule(kh, rule);
                rules_.requery();
            }
        }
        grid_->focus();
    }

    void smazat() {
        if (rules_.has_row() && kh.ask("Vymazat záznam " + rules_.row()[NAZEVPK].trimmed() + " ?")) {
            remove_rule(kh, rules_.row());
            rules_.requery();
        }
        grid_->focus();
    }

    void opis() {
        // Besides sparing an empty print, this keeps the last line from moving to position -1.
        if (rules_.size() == 0)
            return;
        // Taken before the rows are walked and printed, and set again afterwards, so that the user
        // returns to the same line.
        const int position = rules_.position();
        std::vector<Row> listed;
        for (int i = 0; i < rules_.size(); ++i)
            listed.push_back(rules_.at(i));
        tiskw(kh, PrintJob("r_predkb", kh.table(PREDKB::table).schema(), listed));
        rules_.move_to(std::min(position, rules_.size() - 1));
    }

    Cursor& rules_ = kh.cursor(PREDKB::table);
    KhGrid* grid_ = nullptr;
};

}

bool fmpredk_ba1(Kh& kh, Row& rule) {
    FrmModal dialog(kh, "fmpredk_ba1", "Nastavení zaúčtování banky");
    const bool vat_payer = kh.dod()[DOD::DDPH];
    Choices types{{"Univerz. doklad", QString(payment_type::universal)}};
    if (vat_payer)
        types.push_back({"Daňový doklad", QString(payment_type::tax_document)});
    // Any type other than a tax document is turned into the universal one, so the choice below has
    // a matching entry. Only the caller's copy changes, and that is dropped if the dialog is
    // cancelled.
    if (!is_tax_document(rule))
        rule.set(TYPPL, payment_type::universal);
    follow_direction(kh, rule);
    // These conditions are functions because the dialog needs their answer for the rule as it
    // stands during editing. A tax document with an amount of 0 has nothing to break down, so its
    // VAT group is disabled.
    const auto breakdown = [&rule] { return is_tax_document(rule) && rule[CASPL] != 0; };
    const auto advance = [&rule] { return is_tax_document(rule) && rule[ZALPL] != 0; };
    const auto partner_name = [&kh, &rule] {
        const auto partner = kh.table(AFM::table).find(AFM::FCIS, rule[CFMPL]);
        return partner ? (*partner)[AFM::FNA1] : QString();
    };
    // A rule keeps its breakdown under the names of the bank item's fields.
    Fmdane& vat = fmdane(kh, {.row = rule,
                              .fields = bank_tax,
                              .castka = [&rule] { return rule[CASPL].abs(); },
                              .side = [&rule] { return rule[CASPL] < 0 ? tax_side::purchase : tax_side::sale; },
                              .chooses_return = false});
    // Runs on a change of type as well as of amount. When 500 is changed to -500 the side turns
    // from sale to purchase, and follow_side is what tells the breakdown so.
    const auto follow_amount = [&] {
        follow_direction(kh, rule);
        vat.follow_side();
    };
    dialog.add({
        text("Číslo bankovního účtu:", {rule, UCETPK}).length(UCETPK.width).named("UCETPK"),
        text("Popis položky:", {rule, NAZEVPK}).length(NAZEVPK.width).named("NAZEVPK"),
        group("Volitelně:", {row({number("Konst.s.:", {rule, KSPK}, "9999").named("KSPK"),
                                  number("Var.s.:", {rule, VSPK}, "9999999999").named("VSPK"),
                                  number("Spec.s.:", {rule, SPPK}, "9999999999").named("SPPK")})}),
        choice("Typ položky:", {rule, TYPPL}, types).named("TYPPL").on_change(follow_amount),
        amount("Částka v Kč:", {rule, CASPL}, "9 999 999 999.99").named("CASPL").on_change(follow_amount),
        group("Daň.doklad:", {vat}).enabled_when(breakdown),
        row({partner("Partner:", {rule, CFMPL}).named("CFMPL"), shown({}, partner_name)}),
        row({account("Zaúčtovat na účet / středosko / zakázku:", {rule, AUCETPK}).named("AUCETPK"),
             centre({}, {rule, STRPK}).for_account({rule, AUCETPK}).named("STRPK").visible_if(kh.firm().cfstr),
             job({}, {rule, ZAKPK}).for_account({rule, AUCETPK}).named("ZAKPK").visible_if(kh.firm().cfzak)}),
        account("Odúčtovat zálohu:", {rule, UCT_ZAL}).named("UCT_ZAL").enabled_when(advance),
        buttons({button("Uložit",
                        [&] {
                            // A refused rule leaves the dialog open with the user's entries still
                            // in it.
                            if (rule_may_be_saved(kh, rule))
                                dialog.accept();
                        })
                     .named("ulozit"),
                 cancel_button("Zpět")}),
    });
    // The handlers above hold references to `rule` and to locals of this function, which is sound
    // because run() returns before those go out of scope.
    return dialog.run();
}

void register_rules(FormRegister& forms) {
    forms.add<FmPredkBa>("FMPREDK_BA");
}

}
