/*
 * Fills in who the sample firm is: its tax return details, its name and address, its bank account
 * and the name of its first user. Rows are changed in memory and reach the tables only through the
 * save or update that ends each block.
 */
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/uctyb.h"
#include "dictionary/uzivatel.h"
#include "support/sample_firm.h"

namespace vorn {

void sample_firm_settings(TestStation& station) {
    Row dodn = station.kh.dodn();
    dodn.set(DODN::DPHFU, "Jihočeský kraj").set(DODN::DPHCFU, "453");
    dodn.set(DODN::DPHFU2, "Tábor").set(DODN::DPHCFU2, "2212");
    dodn.set(DODN::DPHTYP, "P").set(DODN::DPHPOJ, "Železářství Šťastný").set(DODN::DPHPOD, "s.r.o.");
    dodn.set(DODN::DPHOBE, "Tábor").set(DODN::DPHULI, "Příběnická").set(DODN::DPHCP, "1908").set(DODN::DPHPSC, "39001");
    dodn.set(DODN::DPHJME, "Jiří").set(DODN::DPHPRIJ, "Šťastný").set(DODN::DPHOSO, "jednatel");
    station.kh.save_only_row(DODN::table, dodn);

    Row dod = station.kh.dod();
    dod.set(DOD::DNA1, "Železářství Šťastný s.r.o.").set(DOD::DNA2, "velkoobchod a prodejna");
    dod.set(DOD::DULI, "Příběnická 1908").set(DOD::DPSC, 39001).set(DOD::DOBE, "Tábor").set(DOD::DNPP, "Táboře");
    dod.set(DOD::DICO, 12345679).set(DOD::DDIC, "CZ12345679");
    dod.set(DOD::DTLF, "381 000 111").set(DOD::DEMAIL, "ucetni@example.org");
    dod.set(DOD::DBAN, "Komerční banka").set(DOD::DUCT, "19-2000145399/0100");
    dod.set(DOD::DSTR, true).set(DOD::DZAK, true);
    // Besides storing the row, this opens the firm anew, by which time the DODN row above is
    // already stored.
    station.change_firm(dod);

    // The bank account is the one the firm's papers name, so that its statements are read into it.
    Table& accounts = station.kh.table(UCTYB::table);
    // The account number in DUCT above is stored here in three numeric parts, 19, 2000145399 and
    // 100 for "0100", so the two places must change together. Without an account "B1" nothing is
    // written.
    if (std::optional<Row> account = accounts.find(UCTYB::DRUUC, "B1"))
        accounts.update(account->set(UCTYB::UCETB1, 19).set(UCTYB::UCETB2, 2000145399).set(UCTYB::KODB, 100));

    Table& users = station.kh.table(UZIVATEL::table);
    // Only an existing user 1 is renamed; no user is added when there is none.
    if (std::optional<Row> first = users.find(UZIVATEL::JM_CISLO, 1))
        users.update(first->set(UZIVATEL::JM_UZIV, sample_user_name));
}

}
