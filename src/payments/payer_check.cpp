#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "frame/tiskw.h"
#include "payments/crown_orders.h"
#include "platform/base/text.h"
#include "vat/overeni_dic.h"

namespace vorn {

void CrownOrders::overeni_platcu() {
    using namespace OVERENI;
    OvereniDic check(kh_);
    check.ulozit_xml = true;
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
        Row row = found.blank();
        for (const AnyField& field :
             {AnyField(ID), AnyField(OBDFA), AnyField(DRUFA), AnyField(SBOFA), AnyField(CISFA), AnyField(PRIFA),
              AnyField(DUZPFA), AnyField(CFMFA), AnyField(AD1FA), AnyField(AD2FA), AnyField(DIC), AnyField(CASFA)})
            row.set_value(field, invoice->value(QString(field.name)));
        if (is_blank(row[DIC]))
            if (const auto partner = partners.find(AFM::FCIS, row[CFMFA]))
                row.set(DIC, (*partner)[AFM::FDIC]);
        const BankAccount account = rozloz_ucet(offered[PRIKAZYF::UCTFA]);
        row.set(UCTFA, offered[PRIKAZYF::UCTFA])
            .set(XPREDC, account.predcis)
            .set(XUCET, account.ucet)
            .set(XBANKA, account.banka);
        if (row[DIC].startsWith("CZ", Qt::CaseInsensitive)) {
            row.set(DIC1, row[DIC].mid(2, 10).trimmed());
            check.pridej_dic(row[DIC1]);
        }
        found.append(row);
    });
    check.overit();
    for (Row row : found.rows()) {
        const VatPayer* payer = is_blank(row[DIC1]) ? nullptr : check.find(row[DIC1]);
        if (!payer)
            continue;
        row.set(OVERENO, payer->is_unreliable() || payer->is_reliable()).set(NESPOLEH, payer->is_unreliable());
        const BankAccount ordered{row[XPREDC], row[XUCET], row[XBANKA]};
        row.set(UCET_OK, ordered.ucet != 0 && std::ranges::any_of(payer->accounts, [&](const PublishedAccount& known) {
                             return known.is_standard() && known.standard == ordered;
                         }));
        found.update(row);
    }
    tiskw(kh_, PrintJob("rOVERENI", found).value("tx_popis", "příprava příkazu k úhradě"));
}

}
