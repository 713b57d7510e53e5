/*
 * Offers seven shapes of VAT output in one form and sends each to its own path. The two returns
 * are collected, computed and opened for editing; the three listings are collected and printed at
 * once; the EC sales list and the reverse-charge statements open windows that compile their own
 * lines. The period range and the kind of return are shared by all the paths.
 */
#include "vat/forms/t0dane.h"

#include "dictionary/dod.h"
#include "frame/tiskw.h"
#include "ui/forms.h"
#include "ui/lists/report_dialog.h"
#include "vat/forms/fmhlaseni_eu.h"
#include "vat/forms/fmpdp_res.h"
#include "vat/forms/t0dane11.h"
#include "vat/tax_listings.h"
#include "vat/vat_return.h"

namespace vorn {
namespace {

// The numbers are the positions, from 1, of the captions in the shape box, so both lists must keep
// the same order. Documents, Summaries and KeptOut are also cast to TaxListing and have to match
// its values.
enum Shape {
    Return18 = 1,
    Documents = 2,
    Summaries = 3,
    EcSalesList = 4,
    Return17 = 5,
    KeptOut = 6,
    ReverseCharge = 7
};

/// The one entry to the VAT return and the lists of tax documents: each print collects the documents anew.
class T0Dane final : public ReportDialog {
public:
    explicit T0Dane(Station& station) : ReportDialog(station) {
        periods_ = {kh.dod()[DOD::DOBD], kh.dod()[DOD::DOBD]};
        // Enables the document kind and country boxes for the one shape that offers them.
        const auto documents = [this] { return tvar_ == Documents; };
        tvar_box_ =
            &options("Tvar sestavy:", &tvar_,
                     {"Přiznání - vzor 18 (2013)", "Doklady", "Souhrny", "Souhrnné hlášení",
                      "Přiznání - vzor 17 (2011-12)", "Doklady mimo přiznání", "Přehledy k přenes. daň. povinnosti"})
                 .named("tvar");
        add({
            from_to(period("Období (RRRR/MM):", &periods_.from).named("obdobi_od"),
                    period({}, &periods_.to).named("obdobi_do")),
            *tvar_box_,
            options("Přiznání:", &priznani_, {"Řádné", "Opravné", "Dodatečné"}).named("priznani"),
            text("Doklady - druh:", &druh_dd_, "!!").named("druh_dd").enabled_when(documents),
            check_box("Podle zemí dodavatelů", &chk_zeme_).named("chk_zeme").enabled_when(documents),
            print_bar_without_export(),
        });
    }

private:
    bool usefiles() override {
        set_reverse_charge_rows(kh);
        return true;
    }

    bool tiskni(const QString&) override {
        // The box counts from 1, so ReturnKind must number regular, corrective and supplementary
        // in that order.
        const auto kind = static_cast<ReturnKind>(priznani_);
        switch (tvar_) {
        case Return18:
        case Return17: {
            const MemoryRows dane = TaxCollection(kh, periods_, kind).doklady();
            // Both forms share one calculation and differ in the last argument; t0dane11 then
            // edits this local object by reference.
            VatReturn vat_return = dp_2011(kh, dane, periods_, kind, tvar_ == Return18 ? 18 : 17);
            t0dane11(kh, vat_return);
            return true;
        }
        case Documents:
        case Summaries:
        case KeptOut: {
            // The argument is true for KeptOut alone and false for the other two listings.
            const MemoryRows dane = TaxCollection(kh, periods_, kind).doklady(tvar_ == KeptOut);
            const auto job =
                prehled(kh, dane, {static_cast<TaxListing>(tvar_), druh_dd_.trimmed(), chk_zeme_}, periods_, kind);
            // With no job there is nothing to print, so the user is told and the call reports
            // failure.
            if (!job) {
                kh.notice(kh.tx("Není zadána žádná položka"));
                return false;
            }
            tiskw(kh, *job);
            return true;
        }
        case EcSalesList:
            // Here, as for the reverse-charge statements, the kind ends up just in the name of the
            // saved file.
            fmhlaseni_eu(kh, periods_, kind);
            tvar_box_->focus();
            return true;
        case ReverseCharge:
            fmpdp_res(kh, periods_, kind);
            tvar_box_->focus();
            return true;
        default:
            return false;
        }
    }

    PeriodRange periods_;
    int tvar_ = Return18;
    int priznani_ = 1;
    QString druh_dd_;
    bool chk_zeme_ = false;
    // Kept so that the focus can return here once a window opened by tiskni has closed.
    Control* tvar_box_ = nullptr;
};

}

void register_t0dane(FormRegister& forms) {
    forms.add<T0Dane>("T0DANE");
}

}
