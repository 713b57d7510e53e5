#pragma once

#include <QHash>

namespace vorn {

class Kh;

/// An account's name in each language; a translation may be blank.
struct AccountName {
    QString czech;
    QString german;
    QString english;
};

/// The names of the accounts and cost centres, read once for a listing. What the chart lacks has a blank name.
class AccountNames {
public:
    explicit AccountNames(Kh& kh);

    AccountName synthetic(int account) const { return synthetic_.value(account); }
    AccountName analytic(int account) const { return analytic_.value(account); }
    QString centre(int centre) const { return centres_.value(centre); }

private:
    QHash<int, AccountName> synthetic_;
    QHash<int, AccountName> analytic_;
    QHash<int, QString> centres_;
};

}
