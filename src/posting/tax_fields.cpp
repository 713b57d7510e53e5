/*
 * Applies one set of VAT rules to cash, bank, invoice and other tax documents by naming, for each
 * table, the fields that hold the breakdown. The rules reach a row's amounts through these names,
 * so a row must be paired with the set that belongs to its table. The properties of a document
 * kind are looked up separately, in DANDOK.
 */
#include "posting/tax_fields.h"

#include "dictionary/dandok.h"
#include "dictionary/dane_id.h"
#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

// DANDOK.SKOCIT
constexpr int starts_at_reduced_rate = 2;
constexpr int starts_at_basic_rate = 3;

}

// Values are matched to members by position, so the order must follow the declaration: two swapped
// amounts have the same type and would still compile. The extern declarations in the header give
// these constants the external linkage that constexpr alone would not.
constexpr TaxFields cash_tax{POKLADNA::DDDPO,  POKLADNA::CASPO0, POKLADNA::CASPO1, POKLADNA::DANPO1, POKLADNA::CASPO2,
                             POKLADNA::DANPO2, POKLADNA::ZALPO,  POKLADNA::DDPRIZ, POKLADNA::DDOBDPO};
constexpr TaxFields bank_tax{PLATBY::DDDPL,  PLATBY::CASPL0, PLATBY::CASPL1, PLATBY::DANPL1, PLATBY::CASPL2,
                             PLATBY::DANPL2, PLATBY::ZALPL,  PLATBY::DDPRIZ, PLATBY::DDOBDPL};
constexpr TaxFields invoice_tax{FAKTURY::DDDFA,  FAKTURY::CASFA0, FAKTURY::CASFA1, FAKTURY::DANFA1, FAKTURY::CASFA2,
                                FAKTURY::DANFA2, FAKTURY::ZALFA,  FAKTURY::DDPRIZ, FAKTURY::DDOBDFA};
constexpr TaxFields other_document_tax{DANE_ID::DRUDD,  DANE_ID::CASDD0, DANE_ID::CASDD1,
                                       DANE_ID::DANDD1, DANE_ID::CASDD2, DANE_ID::DANDD2,
                                       DANE_ID::ZALDD,  DANE_ID::DDPRIZ, DANE_ID::DDOBD};

TaxKind TaxKind::find(Kh& kh, const QString& code) {
    const auto found = kh.table(DANDOK::table).find(DANDOK::DRUDD, code);
    if (!found)
        return {};
    const Row& row = *found;
    TaxKind kind{.exists = true,
                 .name = row[DANDOK::NAZDD],
                 .is_purchase = row[DANDOK::SMEDD] == tax_side::purchase,
                 .vyp_dph = row[DANDOK::VYP_DPH],
                 .pdp_ano = row[DANDOK::PDP_ANO]};
    // Any other value of SKOCIT leaves usual_rate empty.
    if (row[DANDOK::SKOCIT] == starts_at_reduced_rate)
        kind.usual_rate = VatRate::Reduced;
    if (row[DANDOK::SKOCIT] == starts_at_basic_rate)
        kind.usual_rate = VatRate::Basic;
    return kind;
}

Decimal TaxFields::parts(const Row& row, bool vyp_dph) const {
    // With a base of 1000, VAT of 210 and an advance of 100 the parts are 1310, or 1100 when
    // vyp_dph is set.
    return bases(row) + row[zaloha] + (vyp_dph ? 0 : row[dan1] + row[dan2]);
}

void TaxFields::clear_amounts(Row& row) const {
    for (const auto& amount : {cas0, cas1, dan1, cas2, dan2, zaloha})
        row.set(amount, 0);
}

bool TaxFields::amounts_differ(const Row& one, const Row& other) const {
    for (const auto& amount : {cas0, cas1, dan1, cas2, dan2, zaloha})
        if (one[amount] != other[amount])
            return true;
    return false;
}

void TaxFields::copy(const Row& from, Row& to) const {
    for (const AnyField& field :
         std::initializer_list<AnyField>{ddd, cas0, cas1, dan1, cas2, dan2, zaloha, priznani, obdobi})
        to.set_value(field, from.value(field));
}

void TaxFields::normalise_return(Row& row, int own_period) const {
    // This test must precede the next one, which clears the period. For own_period 201403, another
    // period given as 201403 or 0 becomes the own one and ends as 0; 201401 stays, as does a
    // supplementary return.
    if (row[priznani] == vat_return::other_period && (row[obdobi] == own_period || row[obdobi] == 0))
        row.set(priznani, vat_return::own_period);
    if (row[priznani] == vat_return::own_period)
        row.set(obdobi, 0);
}

}
