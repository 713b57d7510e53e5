#pragma once

#include <QString>

namespace vorn {

class Kh;

/// Shows the description of the version on offer, and whether it is newer than the running one.
void aktweb(Kh& kh, const QString& file_id);

}
