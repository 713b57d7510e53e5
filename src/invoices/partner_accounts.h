#pragma once

#include <QString>
#include <array>

namespace vorn {

class Kh;
class Row;

/// The six bank accounts that the address book keeps for a partner, FUCT and FUCT2 to FUCT6.
using PartnerAccounts = std::array<QString, 6>;
PartnerAccounts partner_accounts(const Row& partner);

/// Stores one of the partner's accounts, counted from 0. Only the account that the user changed is written, so that
/// another station's change of the others stands. False when the partner is gone.
bool store_partner_account(Kh& kh, qint64 partner, int place, const QString& account);

}
