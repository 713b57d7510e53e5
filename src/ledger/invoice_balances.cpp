#include "ledger/invoice_balances.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "ledger/open_invoices.h"
#include "platform/base/text.h"

#include <map>

namespace vorn {

InvoiceBalances InvoiceBalances::proposed(Kh& kh) {
    return {.obdobi = kh.dod()[DOD::DOBDD]};
}

std::optional<MemoryRows> InvoiceBalances::rows(Kh& kh) const {
    const auto open = vybobdfa(kh, {}, as_at ? obdobi : 0);
    if (!open)
        return std::nullopt;
    std::vector<Row> chosen = open->rows([&](const Row& invoice) {
        using namespace FAKTURY;
        return !invoice[ZRUFA] && !invoice[ZBYFA].is_zero() && (zalohove || !invoice[ZALOHOVA]) &&
               (vyber == Invoices::All || (vyber == Invoices::Received) == (invoice[SMEFA] == "D"));
    });
    const bool by_account = shape == Shape::ByKindAndAccount;
    if (shape == Shape::ByKind || by_account) {
        using namespace ZUSTFA_SUM;
        std::map<std::tuple<bool, QString, QString, int>, Row> groups;
        MemoryRows sums(columns);
        for (const Row& invoice : chosen) {
            const auto key = std::tuple(invoice[FAKTURY::ZALOHOVA], invoice[FAKTURY::SMEFA], invoice[FAKTURY::DRUFA],
                                        by_account ? invoice[FAKTURY::ANUFA] : 0);
            auto [entry, is_new] = groups.try_emplace(key, sums.blank());
            Row& sum = entry->second;
            if (is_new) {
                sum.set(ZALOHOVA, std::get<0>(key)).set(SMEFA, std::get<1>(key)).set(DRUFA, std::get<2>(key));
                sum.set(DATUM, invoice[FAKTURY::PRIFA]).set(ANUFA, std::get<3>(key));
                const auto kind = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, sum[DRUFA]);
                sum.set(DRU_NAZ, kind ? (*kind)[DRUFAKT::NAZFA] : QString());
                if (by_account) {
                    const auto account = kh.table(ANUCTY::table).find(ANUCTY::AUCET, sum[ANUFA]);
                    sum.set(UCT_NAZ, account ? (*account)[ANUCTY::ANAZEV] : QString());
                }
            }
            sum.add(ZBYFA, invoice[FAKTURY::ZBYFA]).add(POCET, 1);
        }
        for (const auto& [key, sum] : groups)
            sums.append(sum);
        return sums;
    }

    using namespace ZUSTFA_POL;
    MemoryRows items(columns);
    const int width = int(kh.firm().cfpic.size());
    std::vector<Row> listed;
    int position = 0;
    for (const Row& invoice : chosen) {
        Row item = items.blank();
        for (const AnyField& field : columns)
            if (invoice.has_field(field.name))
                item.set_value(field, invoice.value(field));
        QString konto = QString(invoice[FAKTURY::ZUCFA] ? " " : "N") + zero_padded(invoice[FAKTURY::ANUFA], width);
        if (shape == Shape::ByAccountAndCentre)
            konto += "/" + pad_left(QString::number(invoice[FAKTURY::STRFA]), 3);
        listed.push_back(item.set(KONTO, konto).set(RECN, ++position));
    }
    sort_rows(listed, {ZALOHOVA, SMEFA, KONTO, RECN});
    return MemoryRows(items.schema(), listed);
}

bool InvoiceBalances::tiskni(Kh& kh, const QString& file) const {
    const auto found = rows(kh);
    if (!found)
        return false;
    if (!file.isEmpty())
        return copytoxls(kh, *found, file, XlsStyle::Plain);
    const char* layout = shape == Shape::ByKind             ? "r0faktsw"
                         : shape == Shape::ByKindAndAccount ? "r0faktsu"
                                                            : "r0faks2w";
    tiskw(kh, PrintJob(layout, *found)
                  .value("volxx", int(shape))
                  .value("vyber_fa", int(vyber))
                  .value("qzal", zalohove)
                  .value("qobd", as_at)
                  .value("qobd1", as_at ? obdobi : 0));
    return true;
}

}
