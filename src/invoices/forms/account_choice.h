#pragma once

#include <QString>
#include <optional>

namespace vorn {

class Kh;
class Station;

/// Lets the user pick one of the partner's six bank accounts for an invoice, correcting them in the address book on
/// the way. Enter in a box takes its account; "zpět" keeps the invoice's one, and gives nothing.
std::optional<QString> avfaktu(Kh& kh, qint64 partner, const QString& current);

/// Offers this chooser to the windows of the ledger.
void plug_account_choice(Station& station);

}
