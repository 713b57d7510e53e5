#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "invoices/staging_prints.h"
#include "payments/crown_orders.h"
#include "platform/base/text.h"

namespace vorn {

void CrownOrders::overeni_platcu() {
    using namespace OVERENI;
    MemoryRows found(columns);
    const Table& partners = kh_.table(AFM::table);
    offer_.scan([&](const Row& offered) {
        if (offered[PRIKAZYF::ANO] != "A")
            return;
        const auto invoice = offered[PRIKAZYF::RUCNI]
                                 ? kh_.table(FAKTURYD::table).find(FAKTURYR::ID, offered[PRIKAZYF::ID])
                                 : kh_.table(FAKTURY::table).find(FAKTURY::ID, offered[PRIKAZYF::ID]);
        if (!invoice)
            return;
        Row row = found.blank().copy_from(*invoice);
        // The supplier's id from the address book when the invoice has none; the account is the order's.
        if (is_blank(row[DIC]))
            if (const auto partner = partners.find(AFM::FCIS, row[CFMFA]))
                row.set(DIC, (*partner)[AFM::FDIC]);
        found.append(row.set(UCTFA, offered[PRIKAZYF::UCTFA]));
    });
    staging_prints::print_register(kh_, staging_prints::ask_register(kh_, found), "příprava příkazu k úhradě");
}

}
