/*
 * Settles the rate first, then VAT, then the total, in place: base 1000 at rate 21 gives 210 and
 * 1210.
 */
#include "issuing/advance_entry.h"

#include "frame/session_values.h"
#include "issuing/tisk_fa.h"

namespace vorn {

void advance_amounts(TiskFa& document, const Firm& firm) {
    if (!is_configured_rate(firm, document.zal_saz))
        document.zal_saz = firm.cfsd2;
    document.zal_dph = mul_div(document.zal_zaklad, document.zal_saz, 100, 2);
    document.doc.set(OPISY::OCASTKA, document.zal_zaklad + document.zal_dph);
}

}
