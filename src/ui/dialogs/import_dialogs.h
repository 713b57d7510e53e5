#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QStringList>

namespace vorn {

class Kh;

/// The position of the chosen import, counted from 0.
std::optional<int> fmvyber_imp(Kh& kh, const QStringList& names);

std::optional<int> fmvyber_obdobi(Kh& kh, int obdobi);

/// A currency's rate on a day. There is no cancelling: the rate shown when the dialog closes is the answer.
Decimal fmkurs(Kh& kh, Date day, const QString& currency, Decimal rate);

/// The name, without its folder, of one of the folder's files that match the masks.
std::optional<QString> fm_files(Kh& kh, const QString& folder, const QStringList& masks);

}
