/*
 * Asks the user about a partner and looks it up in public registers. A look-up changes the row in
 * memory only after the user agrees to what was found. update_from_register joins question,
 * look-up and save into one step, while the other functions leave storing to their caller.
 */
#include "masterdata/partner_registers.h"

#include "dictionary/afm.h"
#include "frame/kh.h"
#include "masterdata/partners.h"
#include "platform/base/text.h"
#include "vat/overeni_dic.h"
#include "vat/web_ares.h"

namespace vorn {

using namespace AFM;

QString check_vat_payer(Kh& kh, const Row& partner) {
    const QString id = partner[FDIC].trimmed();
    if (!kh.ask("Ověřit firmu DIČ: " + id + " - " + partner[FNA1].trimmed() + "\nv seznamu plátců?", true))
        return {};
    return OvereniDic(kh).zobraz_msg(id);
}

bool confirm_register_lookup(const Kh& kh, FirmRegister source) {
    return kh.ask(source == FirmRegister::Business ? "Ověřit adresu v obchodním rejstříku?"
                                                   : "Ověřit adresu v živnostenském rejstříku?",
                  true);
}

bool ensure_company_number(const Kh& kh, Row& partner) {
    constexpr qint64 highest_company_number = 99'999'999;
    if (partner[FICO] != 0)
        return true;
    // A company number has at most eight digits, so a partner number of 100000000 is not offered
    // and the user is asked to type one instead.
    if (partner[FCIS] <= highest_company_number && kh.ask("Použít jako IČO číslo partnera?", true)) {
        partner.set(FICO, int(partner[FCIS]));
        return true;
    }
    kh.inform("Doplňte IČO.");
    return false;
}

bool fill_from_register(Kh& kh, Row& partner, FirmRegister source) {
    WebAres ares(kh);
    const auto firm = source == FirmRegister::Business ? ares.dotaz_or(partner[FICO]) : ares.dotaz_ziv(partner[FICO]);
    if (!firm ||
        !kh.ask("Firma: " + firm->nazev + "\nAdresa: " + firm->obec + "\nNastavit jméno a adresu podle ARES?", true))
        return false;
    partner.set(FNA1, firm->nazev1).set(FNA2, firm->nazev2).set(FOBE, firm->obec).set(FULI, firm->ulice);
    // The postal code arrives as text and is stored as a number: "110 00" becomes 11000.
    partner.set(FPSC, digits_of(firm->psc).left(FPSC.width).toInt());
    return true;
}

bool update_from_register(Kh& kh, RecordNumber number, FirmRegister source) {
    Table& partners = kh.table(AFM::table);
    Row partner = partners.read(number);
    // The user answers before the row is locked.
    if (!confirm_register_lookup(kh, source) || !fill_from_register(kh, partner, source))
        return false;
    // When the user keeps what another station stored, this counts as not written.
    return store_partner(kh, partner) == PartnerSave::Stored;
}

}
