#include "dictionary/ccenik.h"
#include "dictionary/meny.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "support/sample_firm.h"

namespace vorn {

void sample_firm_code_lists(TestStation& station) {
    Transaction transaction(station.kh.session());

    Table& str = station.kh.table(STR::table);
    for (const auto& [number, name] : {std::pair(1, "Správa"), {10, "Velkoobchod"}, {20, "Prodejna"}, {30, "Doprava"}})
        str.append(str.blank().set(STR::SCIS, number).set(STR::SNAZ, name));

    Table& uzakaz = station.kh.table(UZAKAZ::table);
    const auto job = [&](const char* code, const char* name, const char* person) {
        return uzakaz.blank().set(UZAKAZ::ZCIS, code).set(UZAKAZ::ZNAZ, name).set(UZAKAZ::OSOBA, person);
    };
    uzakaz.append(job("HALA", "Vybavení haly Planá", "Jiří Šťastný").set(UZAKAZ::ICO, 25596641).set(UZAKAZ::NTYP, 3));
    uzakaz.append(job("ŠKOLA", "Kování pro školu", "Eva Čermáková"));
    uzakaz.append(job("PLOT2013", "Oplocení skladu", "Jiří Šťastný").set(UZAKAZ::ZUZAV, true));

    Table& meny = station.kh.table(MENY::table);
    for (const auto& [code, name, units, rate] : {std::tuple("EUR", "Euro", 1, 27.425_d),
                                                  {"USD", "Americký dolar", 1, 19.894_d},
                                                  {"HUF", "Forint", 100, 9.235_d}})
        meny.append(
            meny.blank().set(MENY::MENA, code).set(MENY::ZEME, name).set(MENY::MNOZST, units).set(MENY::KURS, rate));

    Table& ccenik = station.kh.table(CCENIK::table);
    for (const auto& [name, unit, price] : {std::tuple("Doprava po městě", "km", 18), {"Výroba klíče", "ks", 45}}) {
        Row item = ccenik.blank().set(CCENIK::CCIS, ccenik.record_count() + 1).set(CCENIK::CNAR, name);
        ccenik.append(item.set(CCENIK::CJME, unit).set(CCENIK::CCEN, price).set(CCENIK::CSAZ, 21));
    }
    transaction.commit();
}

}
