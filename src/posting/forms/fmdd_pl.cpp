/*
 * Builds the tax document of a payment as a local row, binds a modal form to it and stores it
 * after the user confirms. The form keeps a reference to that row, so its boxes, the partner
 * lookup and the print all work on the same data. A cancel drops the row with whatever was typed
 * into it. The amounts are shown but cannot be edited here.
 */
#include "posting/forms/fmdd_pl.h"

#include "dictionary/afm.h"
#include "posting/dd_pl.h"
#include "posting/vat_rates.h"
#include "ui/codes/partner_editor.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace DD_PL;

/// Edits and prints the tax document for a received advance. An address typed by hand serves only the print.
class FmddPl final : public FrmModal {
public:
    // `may_store` only decides whether " Uložit" is enabled; " Tisk" prints the row as it stands,
    // stored or not.
    FmddPl(Kh& kh, Row& dd_pl, bool may_store)
        : FrmModal(kh, "fmdd_pl", "Zadání a tisk daňového dokladu k přijaté záloze"), dd_pl_(dd_pl) {
        bind_to(dd_pl);
        add({row({options({}, TYP, {"Daňový doklad", "Vrubopis", "Dobropis"}).across(), gap(), shown("číslo:", CISLO)}),
             beside({customer(), amounts()}), row({date("Datum platby (UZP):", DUZP), date("Datum vystavení:", DVYST)}),
             text("Hlavička:", POZN).grow(),
             buttons({button(" Tisk", [this] { print_dd_pl(this->kh, dd_pl_); }),
                      ok_button(" Uložit").enabled_if(may_store), cancel_button(" Zpět")})});
    }

private:
    Control& customer() {
        // When no partner is found, the address already in the row stays as it is.
        partner_.on_settled([this] {
            if (const auto found = partner_.partner())
                take_customer(dd_pl_, *found);
        });
        // The address can be typed only while the customer number is 0; with a number it comes
        // from the partner's card.
        const auto by_hand = [this](PlainBox& box) -> Control& {
            return box.read_only_when([this] { return dd_pl_[AFM_FCIS] != 0; });
        };
        return group({},
                     {row({partner_, icon_button(icons::details, "Otevřít kartu odběratele", [this] { open_card(); })}),
                      by_hand(text("Název:", AFM_FNA1)), by_hand(text({}, AFM_FNA2)), by_hand(text("Ulice:", AFM_FULI)),
                      row({by_hand(number("PSČ, obec:", AFM_FPSC, "@Z 999 99")), by_hand(text({}, AFM_FOBE))}),
                      row({by_hand(number("IČO:", AFM_FICO, company_number_picture)), by_hand(text("DIČ:", AFM_FDIC))}),
                      by_hand(text("Sídlo podle OR:", AFM_FSULI)), by_hand(text({}, AFM_FSOBE))});
    }

    Control& amounts() {
        const auto rate_line = [](const Decimal& rate, const AnyField& base, const AnyField& vat) -> Controls {
            return {shown("DPH " + tx_sazba(rate) + "%", base, amount_picture), shown("DPH:", vat, amount_picture)};
        };
        return group({}, {matrix({{shown("Osv.:", CAS0, amount_picture)},
                                  rate_line(kh.firm().cfsd1, CAS1, DAN1),
                                  rate_line(kh.firm().cfsd2, CAS2, DAN2),
                                  {shown("Celková částka:", CASTKAM, amount_picture), shown("Měna:", MENA)},
                                  {shown("Kurz:", KURS, "99 999.999")},
                                  {shown("Částka v Kč:", CASTKA, amount_picture)}})});
    }

    void open_card() {
        if (dd_pl_[AFM_FCIS] == 0) {
            partner_.focus();
        } else if (const auto known = partner_.partner()) {
            // A work form could not be used while this dialog is open.
            edit_partner(kh, known->number(), false);
            // The partner is read again because the card may just have been edited. If it can no
            // longer be found, the copy read before the edit is used.
            take_customer(dd_pl_, partner_.partner().value_or(*known));
        }
    }

    Row& dd_pl_;
    Cfm& partner_ = partner("Odběratel:", AFM_FCIS);
};

}

bool tisk_ddpl(Kh& kh, const Row& payment, bool may_store) {
    Row dd_pl = dd_pl_of(kh, payment);
    // The order matters: the dialog runs for a reader too, and the store is reached only after a
    // confirmation by a user who may store.
    return FmddPl(kh, dd_pl, may_store).run() && may_store && store_dd_pl(kh, payment, dd_pl);
}

}
