/*
 * Turns a row of FAKTURY into a row of an export by pairing column names with values and copying
 * those pairs whose name the schema has.
 */
#include "invoices/invoice_export.h"

#include "dictionary/faktury.h"

namespace vorn {

Row invoice_export_line(const SchemaPointer& schema, const Row& invoice) {
    using namespace FAKTURY;
    const bool foreign = invoice[CIZMFA];
    // The base and the tax are sums over two rates: CASFA1 1000 and CASFA2 200 give a zaklad of
    // 1200. For a domestic invoice the currency is three blanks and the foreign amounts are zero.
    const std::pair<const char*, Value> columns[] = {
        {"obdobi", invoice[OBDFA]},
        {"druh", invoice[DRUFA]},
        {"sbornik", invoice[SBOFA]},
        {"vars", invoice[CISFA]},
        {"castka", invoice[CASFA]},
        {"doslo", invoice[PRIFA]},
        {"splatno", invoice[DATFA]},
        {"partner", invoice[CFMFA]},
        {"nazev1", invoice[AD1FA]},
        {"nazev2", invoice[AD2FA]},
        {"kuhrade", invoice[ZBYFA]},
        {"nedaneno", invoice[CASFA0]},
        {"zaklad", invoice[CASFA1] + invoice[CASFA2]},
        {"dph", invoice[DANFA1] + invoice[DANFA2]},
        {"zalohova", invoice[ZALOHOVA]},
        {"uhrada", invoice[ZPUFA]},
        {"uhr_ozn", invoice[OZBFA]},
        {"uhr_obd", invoice[POBDFA]},
        {"uhr_dat", invoice[ZPLFA]},
        {"uhr_cis", invoice[CVUFA]},
        {"uhr_castka", invoice[PCAFA]},
        {"cm_mena", foreign ? invoice[MENAFA] : QString("   ")},
        {"cm_kurs", foreign ? invoice[KURSFA] : Decimal()},
        {"cm_castka", foreign ? invoice[CASMFA] : Decimal()},
        {"cm_kuhr", foreign ? invoice[ZBYFAM] : Decimal()},
    };
    Row line(schema);
    // A name that the schema lacks is passed over without a message, so a new column needs both a
    // pair above and a field in the schema.
    for (const auto& [name, value] : columns)
        if (schema->has_field(name))
            line.set_value(name, value);
    return line;
}

}
