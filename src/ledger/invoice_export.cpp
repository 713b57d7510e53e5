/*
 * Maps an invoice to an export row by listing the value of each export column but `klic` and
 * setting those that the given schema has, so that one mapping serves the differing column choices
 * of the lists.
 */
#include "ledger/invoice_export.h"

#include "dictionary/faktury.h"

namespace vorn {

Row invoice_export_line(const SchemaPointer& schema, const Row& invoice) {
    using namespace FAKTURY;
    namespace E = POMFAKTE;
    const bool foreign = invoice[CIZMFA];
    // A column added to POMFAKTE stays blank in the exports until it has a line here. `zaklad` and
    // `dph` are sums of two fields: CASFA1 of 100 and CASFA2 of 50 give a `zaklad` of 150.
    const std::pair<AnyField, Value> columns[] = {
        {E::obdobi, invoice[OBDFA]},
        {E::druh, invoice[DRUFA]},
        {E::sbornik, invoice[SBOFA]},
        {E::vars, invoice[CISFA]},
        {E::castka, invoice[CASFA]},
        {E::doslo, invoice[PRIFA]},
        {E::splatno, invoice[DATFA]},
        {E::partner, invoice[CFMFA]},
        {E::nazev1, invoice[AD1FA]},
        {E::nazev2, invoice[AD2FA]},
        {E::kuhrade, invoice[ZBYFA]},
        {E::nedaneno, invoice[CASFA0]},
        {E::zaklad, invoice[CASFA1] + invoice[CASFA2]},
        {E::dph, invoice[DANFA1] + invoice[DANFA2]},
        {E::zalohova, invoice[ZALOHOVA]},
        {E::uhrada, invoice[ZPUFA]},
        {E::uhr_ozn, invoice[OZBFA]},
        {E::uhr_obd, invoice[POBDFA]},
        {E::uhr_dat, invoice[ZPLFA]},
        {E::uhr_cis, invoice[CVUFA]},
        {E::uhr_castka, invoice[PCAFA]},
        {E::cm_mena, foreign ? invoice[MENAFA] : QString("   ")},
        {E::cm_kurs, foreign ? invoice[KURSFA] : Decimal()},
        {E::cm_kurz, foreign ? invoice[KURSFA] : Decimal()},
        {E::cm_castka, foreign ? invoice[CASMFA] : Decimal()},
        {E::cm_kuhr, foreign ? invoice[ZBYFAM] : Decimal()},
    };
    Row line(schema);
    for (const auto& [field, value] : columns)
        if (schema->has_field(field))
            line.set_value(field, value);
    return line;
}

}
