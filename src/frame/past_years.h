#pragma once

#include <QString>
#include <optional>

namespace vorn {

class Kh;

/// What MRCESTY keeps of an earlier year's data.
struct PastYear {
    QString folder; ///< In its stored form.
    int first_period = 0;
    int last_period = 0;
};

/// Nothing when the folder holds no firm that can be read, or its path is too long to keep; the user is told.
std::optional<PastYear> read_past_year(Kh& kh, const QString& folder);

}
