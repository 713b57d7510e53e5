#pragma once

#include <QString>

namespace vorn {

/// A Czech bank account in its three parts.
struct BankAccount {
    bool is_complete() const { return ucet != 0 && banka != 0; }
    /// "35-1234567890/0100", without the prefix when it is 0.
    QString to_text() const;
    bool operator==(const BankAccount&) const = default;

    qint64 predcis = 0;
    qint64 ucet = 0;
    int banka = 0;
};

/// Splits an account as it is written on documents, also in the older form with a dash before its last three digits.
/// All parts are 0 unless it ends in "/" and a bank code of four digits.
BankAccount rozloz_ucet(const QString& account);

/// Whether an account as written passes the check digits of Czech account numbers: it ends in "/" and a bank code of
/// four characters, and its prefix and its number each have a weighted digit sum divisible by 11.
bool kucet(const QString& account);

}
