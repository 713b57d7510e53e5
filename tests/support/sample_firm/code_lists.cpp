/*
 * Fills the firm's code lists: centres, jobs, currencies, partners, other actions, reverse-charge
 * codes and a price list. Every row starts as the table's blank one, so fields that are not set
 * here keep their blank values. The whole step runs in one transaction, which is committed after
 * the last table. The rows are chosen to differ, so that flags, missing numbers and empty units
 * occur too.
 */
#include "dictionary/afm.h"
#include "dictionary/ccenik.h"
#include "dictionary/meny.h"
#include "dictionary/ost_akce.h"
#include "dictionary/pdp_cis.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "support/sample_firm.h"

namespace vorn {

void sample_firm_code_lists(TestStation& station) {
    // Opened before the first append, so that the rows of all the tables are committed together.
    Transaction transaction(station.kh.session());

    Table& str = station.kh.table(STR::table);
    // Only the first element names its type; the braces after it are converted to the same pair.
    for (const auto& [number, name] : {std::pair(1, "Správa"), {10, "Velkoobchod"}, {20, "Prodejna"}, {30, "Doprava"}})
        str.append(str.blank().set(STR::SCIS, number).set(STR::SNAZ, name));

    Table& uzakaz = station.kh.table(UZAKAZ::table);
    // Sets the fields that the jobs share and returns a row not yet stored, so a caller can add
    // its own fields before the append.
    const auto job = [&](const char* code, const char* name, const char* person) {
        return uzakaz.blank().set(UZAKAZ::ZCIS, code).set(UZAKAZ::ZNAZ, name).set(UZAKAZ::OSOBA, person);
    };
    // The company number is that of partner 1 below, so the two must be changed together.
    uzakaz.append(job("HALA", "Vybavení haly Planá", "Jiří Šťastný").set(UZAKAZ::ICO, 25596641).set(UZAKAZ::NTYP, 3));
    uzakaz.append(job("ŠKOLA", "Kování pro školu", "Eva Čermáková"));
    uzakaz.append(job("PLOT2013", "Oplocení skladu", "Jiří Šťastný").set(UZAKAZ::ZUZAV, true));

    Table& meny = station.kh.table(MENY::table);
    // The rate holds for the given number of units: 100 HUF cost 9.235, so one costs 0.09235.
    for (const auto& [code, name, units, rate] : {std::tuple("EUR", "Euro", 1, 27.425_d),
                                                  {"USD", "Americký dolar", 1, 19.894_d},
                                                  {"HUF", "Forint", 100, 9.235_d}})
        meny.append(
            meny.blank().set(MENY::MENA, code).set(MENY::ZEME, name).set(MENY::MNOZST, units).set(MENY::KURS, rate));

    Table& afm = station.kh.table(AFM::table);
    struct Partner {
        qint64 number;
        const char* name;
        const char* street;
        int postcode;
        const char* town;
        int company_number;
    };
    // Partner is named once so that the list has a type. A company number of 0 stands for a
    // partner without one.
    for (const auto& [number, name, street, postcode, town, company_number] :
         {Partner{1, "Železářství Novák s.r.o.", "Husova 12", 37001, "České Budějovice", 25596641},
          {2, "Stavby Šťastný a syn", "Nádražní 5", 34901, "Stříbro", 12345},
          {3, "Ing. Eva Čermáková", "Lipová 3", 34815, "Planá", 0},
          {10, "Kovárna Hořice a.s.", "Průmyslová 1", 50801, "Hořice", 46504907}}) {
        Row partner = afm.blank().set(AFM::FCIS, number).set(AFM::FNA1, name).set(AFM::FULI, street);
        partner.set(AFM::FPSC, postcode).set(AFM::FOBE, town).set(AFM::FICO, company_number).set(AFM::FSPL, 14);
        // Only the larger company numbers make a VAT payer: 25596641 gives "CZ25596641", while
        // 12345 and 0 leave both fields blank.
        if (company_number > 100'000)
            partner.set(AFM::FDPH, true).set(AFM::FDIC, "CZ" + QString::number(company_number));
        // Partner 1 alone gets a bank account, and partner 3 alone is flagged in NEAKT.
        partner.set(AFM::FUCT, number == 1 ? "19-2000145399/0800" : "").set(AFM::NEAKT, number == 3);
        afm.append(partner);
    }

    Table& ost_akce = station.kh.table(OST_AKCE::table);
    ost_akce.append(ost_akce.blank().set(OST_AKCE::NAZEV, "Inventura skladu").set(OST_AKCE::PRG, "PRG\\INVENTURA.EXE"));

    Table& pdp_cis = station.kh.table(PDP_CIS::table);
    // The code is the number written as text, so 4 becomes "4". That row has an empty unit, unlike
    // the other two.
    for (const auto& [number, name, unit] :
         {std::tuple(1, "Zlato", "gram"), {4, "Stavební a montážní práce", ""}, {5, "Kovový odpad", "kilogram"}})
        pdp_cis.append(pdp_cis.blank()
                           .set(PDP_CIS::ID_PLN, number)
                           .set(PDP_CIS::KOD_PLN, QString::number(number))
                           .set(PDP_CIS::NAZEV, name)
                           .set(PDP_CIS::JEDNOTKA, unit));

    Table& ccenik = station.kh.table(CCENIK::table);
    for (const auto& [name, unit, price] : {std::tuple("Doprava po městě", "km", 18), {"Výroba klíče", "ks", 45}}) {
        // The number follows the count of records, so each item must be appended before the next
        // is numbered. In an empty table they get 1 and 2.
        Row item = ccenik.blank().set(CCENIK::CCIS, ccenik.record_count() + 1).set(CCENIK::CNAR, name);
        ccenik.append(item.set(CCENIK::CJME, unit).set(CCENIK::CCEN, price).set(CCENIK::CSAZ, 21));
    }
    // An exception in any step above skips this, and nothing of the step is committed.
    transaction.commit();
}

}
