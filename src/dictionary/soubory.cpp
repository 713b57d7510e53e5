/*
 * Gathers the table declarations of the dictionary headers into one fixed list and answers
 * questions about it. Callers can take the whole list, the tables of one place, or a single table
 * looked up by alias. All three read the same constant array, so they agree on which tables exist
 * and in what order. They hand out pointers to the declarations themselves, never copies.
 */
#include "dictionary/soubory.h"

#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/blokypoh.h"
#include "dictionary/ccenik.h"
#include "dictionary/cfg_form.h"
#include "dictionary/dandok.h"
#include "dictionary/dane_id.h"
#include "dictionary/danej.h"
#include "dictionary/do_vzory.h"
#include "dictionary/dod.h"
#include "dictionary/dod_xml.h"
#include "dictionary/dodf.h"
#include "dictionary/dodn.h"
#include "dictionary/doklad.h"
#include "dictionary/doklad1.h"
#include "dictionary/doklad1_d.h"
#include "dictionary/doklfr.h"
#include "dictionary/drudokl.h"
#include "dictionary/drufakt.h"
#include "dictionary/fa_poc.h"
#include "dictionary/fa_vzory.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/faktvz.h"
#include "dictionary/filtry.h"
#include "dictionary/firmy.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kh_lock.h"
#include "dictionary/kniha.h"
#include "dictionary/kor_vyk.h"
#include "dictionary/meny.h"
#include "dictionary/mrcesty.h"
#include "dictionary/nast_vf.h"
#include "dictionary/nast_vyk.h"
#include "dictionary/nastimp.h"
#include "dictionary/operace.h"
#include "dictionary/opisy.h"
#include "dictionary/opisy_fa.h"
#include "dictionary/opisy_zb.h"
#include "dictionary/ost_akce.h"
#include "dictionary/pap_operace.h"
#include "dictionary/pdp_cis.h"
#include "dictionary/pdp_zaz.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/predkb.h"
#include "dictionary/prg_nast.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uctyb.h"
#include "dictionary/udod.h"
#include "dictionary/uhradyk.h"
#include "dictionary/uhradyo.h"
#include "dictionary/uzakaz.h"
#include "dictionary/uzivatel.h"
#include "dictionary/vstup.h"
#include "dictionary/vykazy.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"

namespace vorn {
namespace {

// Including a header does not register its table: a declaration missing here is found by none of
// the functions below. One header may supply several entries, as pdp_zaz.h does with PDP_ZAZ,
// PDP_FR, PDP_FN and PDP_FD. The position of an entry matters, because callers receive the tables
// in this order.
constexpr const TableDeclaration* declarations[] = {
    &DOD::table,         &DODF::table,     &DODN::table,     &UDOD::table,     &DOD_XML::table,  &KH_LOCK::table,
    &POKL::table,        &UCTYB::table,    &DRUFAKT::table,  &BLOKYPOH::table, &DANDOK::table,   &DRUDOKL::table,
    &MENY::table,        &SYUCTY::table,   &ANUCTY::table,   &STR::table,      &UZAKAZ::table,   &AFM::table,
    &FAKTVZ::table,      &CCENIK::table,   &PREDKB::table,   &DANEJ::table,    &VSTUP::table,    &NAST_VF::table,
    &POKLADNA::table,    &PLATBY::table,   &FAKTURY::table,  &OPISY::table,    &OPISY_ZB::table, &OPISY_FA::table,
    &PLAFA::table,       &ZAPOCTY::table,  &ZAPOC_FA::table, &UHRADYO::table,  &UHRADYK::table,  &FAKTURYR::table,
    &DOKLFR::table,      &FAKTURYD::table, &DOKLFD::table,   &FAKTURYN::table, &DOKLFN::table,   &FA_VZORY::table,
    &DO_VZORY::table,    &FA_POC::table,   &DOKLAD1::table,  &DOKLAD2::table,  &DOKLADZ::table,  &DOKLAD1_D::table,
    &DOKLAD2_D::table,   &NASTIMP::table,  &HLAKNIF::table,  &PDP_CIS::table,  &PDP_ZAZ::table,  &PDP_FR::table,
    &PDP_FN::table,      &PDP_FD::table,   &IDOKLADY::table, &DANE_ID::table,  &KNIHA::table,    &VYSL1::table,
    &VYSL2::table,       &ROZV1::table,    &ROZV2::table,    &CFLOW1::table,   &CFLOW2::table,   &DOKLAD::table,
    &MRCESTY::table,     &OST_AKCE::table, &FILTRY::table,   &OPERACE::table,  &CFG_FORM::table, &NAST_VYK::table,
    &PAP_OPERACE::table, &KOR_VYK::table,  &UZIVATEL::table, &PRG_NAST::table, &FIRMY::table,    &DOKLP::table,
    &DOKLB::table,       &DOKLF::table,
};

}

// The span views the static array, so it costs no allocation and stays valid for the whole run of
// the program.
std::span<const TableDeclaration* const> soubory() {
    return declarations;
}

// Builds a new vector on each call, empty if no table has that place. The caller owns the vector
// but not the declarations it points to.
std::vector<const TableDeclaration*> soubory(Place place) {
    std::vector<const TableDeclaration*> found;
    // Copying keeps the order of the array: for firm_folder, UDOD still comes before POKL, while
    // PRG_NAST is left out because it lies in settings_folder.
    std::ranges::copy_if(declarations, std::back_inserter(found), [&](auto* table) { return table->place == place; });
    return found;
}

const TableDeclaration* find_declaration(const QString& alias) {
    // The whole alias must match, in any letter case: "pokl" finds POKL but not POKLADNA. The
    // first match wins, so aliases must stay unique or the later table could not be reached.
    for (const TableDeclaration* table : declarations)
        if (alias.compare(QLatin1String(table->alias), Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

}
