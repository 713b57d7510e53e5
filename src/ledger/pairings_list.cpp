/*
 * Resolves both ends of a pairing, the payment in the table its kind code points to and the
 * invoice in FAKTURY. A document that is gone stops nothing: complete_pairing still fills in the
 * other end, while pairing_payment and pairing_invoice return a message in place of the identity.
 */
#include "ledger/pairings_list.h"

#include "dictionary/faktury.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/zapocty.h"
#include "frame/kh.h"
#include "frame/tiskw.h"

namespace vorn {

using namespace PLF1;

void complete_pairing(Kh& kh, Row& listed, const Row& pairing) {
    const QString payment = pairing[PLAFA::ZIDPL];
    const QString kind = pairing[PLAFA::ZPLATBA];
    const QString unknown = "Neznámé platba ID:" + payment.trimmed();
    // A payment that cannot be found leaves its columns as they came, and ADRPL, where the name
    // would stand, tells which identity is missing.
    if (kind == "B") {
        if (const auto item = kh.table(PLATBY::table).find(PLATBY::ID, payment))
            listed.set(DRUPL, (*item)[PLATBY::BANPL])
                .set(CVUPL, (*item)[PLATBY::CVUPL])
                .set(CASPL, (*item)[PLATBY::CASPL])
                .set(CISPL, (*item)[PLATBY::CISPL])
                .set(ADRPL, (*item)[PLATBY::ADRPL])
                .set(UCTPL, (*item)[PLATBY::UCTPL])
                .set(DATPL, (*item)[PLATBY::DATPL]);
        else
            listed.set(ADRPL, unknown);
    } else if (kind == "P") {
        // Cash documents keep the two directions in separate fields, so the list shows their
        // difference: CASPOP 0 and CASPOV 200 give -200.
        if (const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, payment))
            listed.set(DRUPL, (*document)[POKLADNA::OZNPO])
                .set(CVUPL, (*document)[POKLADNA::CVUPO])
                .set(CASPL, (*document)[POKLADNA::CASPOP] - (*document)[POKLADNA::CASPOV])
                .set(CISPL, (*document)[POKLADNA::CISPO])
                .set(ADRPL, (*document)[POKLADNA::NAZPO])
                .set(DATPL, (*document)[POKLADNA::DATPO]);
        else
            listed.set(ADRPL, unknown);
    } else if (kind == "Z") {
        // The amounts are cleared before the lookup, so an offset that is not found shows none
        // either.
        listed.set(PLAFA::ZCASPL, 0).set(PLAFA::ZCASPLM, 0);
        if (const auto offset = kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, payment))
            listed.set(DRUPL, "ZA")
                .set(CVUPL, (*offset)[ZAPOCTY::ZCISLO])
                .set(ADRPL, "Zápočet č. " + QString::number((*offset)[ZAPOCTY::ZCISLO]))
                .set(DATPL, (*offset)[ZAPOCTY::ZUCTD]);
        else
            listed.set(ADRPL, "Neznámý zápočet ID:" + payment.trimmed());
    } else {
        // Every other kind code ends here, a blank one included, and no table is searched for the
        // payment.
        listed.set(PLAFA::ZCASPL, 0).set(PLAFA::ZCASPLM, 0).set(ADRPL, "Odúčtování ze saldokonta");
    }
    // An invoice that has gone leaves its columns empty; the payment keeps its own name.
    if (const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, pairing[PLAFA::ZIDFA]))
        listed.set(DRUFA, (*invoice)[FAKTURY::DRUFA])
            .set(SBOFA, (*invoice)[FAKTURY::SBOFA])
            .set(CASFA, (*invoice)[FAKTURY::CASFA])
            .set(CISFA, (*invoice)[FAKTURY::CISFA])
            .set(CFMFA, (*invoice)[FAKTURY::CFMFA])
            .set(AD1FA, (*invoice)[FAKTURY::AD1FA])
            .set(AD2FA, (*invoice)[FAKTURY::AD2FA])
            .set(PRIFA, (*invoice)[FAKTURY::PRIFA])
            .set(DATFA, (*invoice)[FAKTURY::DATFA]);
}

// The identity is tested before the kind, so a pairing without a payment gives an empty result
// with no message, whatever its kind. Only cash and bank payments can be returned; an offset gets
// the message about an unknown document type.
PairingDocument pairing_payment(Kh& kh, const Row& pairing) {
    const QString id = pairing[PLAFA::ZIDPL];
    if (id.trimmed().isEmpty())
        return {};
    const QString kind = pairing[PLAFA::ZPLATBA];
    if (kind == "P")
        return kh.table(POKLADNA::table).find(POKLADNA::ID, id)
                   ? PairingDocument{id, {}}
                   : PairingDocument{{}, "Platba nebyla v pokladně nalezena."};
    if (kind == "B")
        return kh.table(PLATBY::table).find(PLATBY::ID, id) ? PairingDocument{id, {}}
                                                            : PairingDocument{{}, "Platba nebyla v bance nalezena."};
    return {{}, "Neznámý typ dokladu."};
}

PairingDocument pairing_invoice(Kh& kh, const Row& pairing) {
    const QString id = pairing[PLAFA::ZIDFA];
    if (id.trimmed().isEmpty())
        return {};
    return kh.table(FAKTURY::table).find(FAKTURY::ID, id)
               ? PairingDocument{id, {}}
               : PairingDocument{{}, "Faktura nebyla ve fakturách nalezena."};
}

// The rows are printed as they are handed over, with no lookups here, so complete_pairing must
// have filled their columns beforehand.
void tisk_sparovani(Kh& kh, SchemaPointer schema, const std::vector<Row>& listed) {
    tiskw(kh, PrintJob("r0sparw", std::move(schema), listed).value("tx_podminka", "Opis výběru"));
}

}
