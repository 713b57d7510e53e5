#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vorn {

/// One crown payment of a batch as the banks' files carry it.
struct CrownPayment {
    Date datum;     ///< When it is to be paid.
    Decimal castka; ///< In crowns.
    QString ucet;   ///< The payee's account as written: prefix-number/bank.
    qint64 vs = 0;  ///< Variable symbol.
    int ks = 0;     ///< Constant symbol.
    qint64 ss = 0;  ///< Specific symbol.
    QString popis1; ///< The payee or what the payment is for.
    QString popis2; ///< "/FP-12" for an invoice: its kind and book number.
};

/// The files are read by the banks' own programs, so each is built byte for byte: windows-1250, CR LF.

/// The ABO file of the compatible banking medium: groups of at most 15 payments of one date, in ascending dates.
/// With `av_text` the items carry the payee's description as an AV field.
QByteArray abo_file(const std::vector<CrownPayment>& payments, const QString& payer_account, int accounting_file,
                    bool av_text, Date created);
/// The BEST file: fixed records of 351 characters between a header and a trailer.
QByteArray best_file(const std::vector<CrownPayment>& payments, const QString& payer_account, Date created);
/// The CitiDirect file: tag and value lines for each payment, closed by the end-of-file byte.
QByteArray citidirect_file(const std::vector<CrownPayment>& payments, const QString& payer_account);
/// The savings bank's home-banking file: a header line and one record per payment, closed by the end-of-file byte.
QByteArray savings_bank_file(const std::vector<CrownPayment>& payments, const QString& payer_account,
                             Date working_date);
/// The MultiCash file of crown payments: nine tagged lines per payment.
QByteArray multicash_file(const std::vector<CrownPayment>& payments, const QString& payer_account,
                          const QString& payer_short_name);

/// The payee's account as the savings bank expects it between the payer's account and the amount: prefix and number
/// as sixteen digits, then the four digits of the bank code.
QString savings_bank_account(const QString& account);

}
