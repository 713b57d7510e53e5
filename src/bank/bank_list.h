#pragma once

#include <QString>
#include <QStringList>

namespace vorn {

class Kh;

/// What the list of bank items writes itself: the type typed over an item's own, and the user's working mark.
namespace bank_list {

/// The marks that a user may put on unposted items to sort them; "-" clears the mark.
inline const QStringList marks{"-", "X", "O", "D", "Z"};

/// Stores the type typed over an item's own, under the row's lock, when it is blank, D, U or F. Gives the type as it
/// is stored now; an item that is gone is refused with a message.
QString store_type(Kh& kh, const QString& id, const QString& typed);
/// Stores a working mark on the item under the row's lock. False, after saying so, when the item is gone or locked.
bool store_mark(Kh& kh, const QString& id, const QString& mark);

}

}
