#pragma once

#include "posting/doklad.h"

#include <QPoint>

namespace vorn {

/// Lets the user edit a document's posting lines as a whole and answers whether they were saved. It writes nothing;
/// after true the caller takes the lines that have an amount. With a position the window is placed there.
bool fmuct(Kh& kh, Doklad& doklad, std::optional<QPoint> position = std::nullopt);

}
