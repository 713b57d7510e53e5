/*
 * Tells whether the firm keeps PAP and turns a stored operation id into the text for lists.
 */
#include "posting/pap.h"

#include "dictionary/dod.h"
#include "dictionary/pap_operace.h"
#include "frame/kh.h"

namespace vorn {

bool is_pap_kept(Kh& kh) {
    // Both are required: the organisation type and the DOD switch.
    return kh.firm().utyp_org == OrganisationType::StateFunded && kh.dod()[DOD::PAP_ANO];
}

QString pap_abbreviation(Kh& kh, const QString& pap_id) {
    if (pap_id.isEmpty())
        return {};
    const auto operation = kh.table(PAP_OPERACE::table).find(PAP_OPERACE::ID, pap_id);
    return operation ? (*operation)[PAP_OPERACE::ZKRATKA] : "???";
}

}
