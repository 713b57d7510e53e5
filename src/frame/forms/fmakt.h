#pragma once

#include <QString>
#include <functional>

namespace vorn {

class Kh;

/// Offers to look for a new version, and lets `aktweb` show the description that was found. True when there was one.
bool fmakt(Kh& kh, const std::function<void(Kh&, const QString&)>& aktweb);

}
