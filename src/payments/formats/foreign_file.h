#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/value.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace vorn {

/// One payment of the MultiCash file of foreign payments, with the payee's bank data.
struct ForeignPayment {
    Date datum;
    Decimal castka; ///< In the invoice's currency.
    QString menafa;
    qint64 cisfa = 0;
    QString ad1fa; ///< The payee's name.
    QString ulifa;
    QString obefa;
    QString pl_statk;
    QString pl_zemep;
    QString pl_zemeb;
    QString pl_swift;
    QString pl_ba1;
    QString pl_ba2;
    QString pl_adrb1;
    QString pl_adrb2;
    QString pl_ucet;
    QString pl_vylohy;
    std::array<QString, 4> pl_klic;
    QString pl_osoba;
    QString pl_vsymb; ///< The remittance text of a joined payment, or one the user typed.
};

/// What the bank agreed with the firm for foreign payments, kept with the export setting.
struct ForeignExportValues {
    QString n2_nazev;
    QString n2_mena = "EUR";
    QString n2_swift;
    int n2_kodb = 0;
    qint64 n2_ucet = 0;
    qint64 n2_ucetp = 0;
};

/// The firm as the file names it.
struct ForeignPayer {
    QString nazev;
    QString ulice;
    QString obec;
};

/// The whole file: an empty first line, the header, then the messages joined by "$", without a line end at its close.
QByteArray multicash_foreign_file(const std::vector<ForeignPayment>& payments, const ForeignExportValues& values,
                                  const ForeignPayer& payer, const QString& file_name);

/// An account as the file writes it: a number as sixteen digits; a text with a dash as a prefix of six and a number of
/// ten digits; an IBAN (two letters first) or a longer text unchanged; a shorter one as sixteen characters.
QString ucet_cm(const Value& account);

}
