#include "masterdata/income_tax_rows.h"

namespace vorn {

std::vector<IncomeTaxRow> income_tax_rows(int account_class) {
    constexpr int costs = 5;
    constexpr int revenues = 6;
    if (account_class == costs)
        return {
            {20, "Částky neoprávněně zkracující příjmy - §23 odst.3 a) bod 1..."},
            {30, "Částky zvyšující výsledek podle §23 odst.3) body 3-13..."},
            {40, "*** Daňově neuznatelné náklady ***"},
            {50, "Rozdíl: účetní odpisy-daňové odpisy >0"},
            {60, "Úprava základu daně při likvidaci"},
            {62, "Ostatní částky zvyšující základ DP"},
        };
    if (account_class == revenues)
        return {
            {100, "Příjmy, které nejsou předmětem daně podle §18 odst.2"},
            {101, "Příjmy, které nejsou předmětem daně - neziskovky"},
            {110, "Příjmy osvobozené podle §19"},
            {111, "Částky snižující HV podle §23 odst.3 b)"},
            {112, "Částky, o které lze snížit HV podle §23 odst.3 c)"},
            {120, "Příjmy nezahrnované do základu daně - §23 odst.4 a)"},
            {130, "Příjmy nezahrnované do základu daně - §23 odst.4 b)"},
            {140, "Příjmy nezahrnované do základu daně - mimo §23 odst.4 a),b)"},
            {150, "Rozdíl: daňové odpisy-účetní odpisy >0"},
            {160, "Částky, o které daňové náklady přesahují náklady v účetnictví"},
            {161, "Úprava základu daně při likvidaci"},
            {162, "Ostatní částky snižující základ DP"},
        };
    return {};
}

}
