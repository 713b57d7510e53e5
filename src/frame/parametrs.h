#pragma once

#include "platform/base/value.h"

#include <array>
#include <vector>

namespace vorn {

class Kh;

/// A user's own array of parameters, kept in a memo field of the user table that the caller names.
class Parametrs {
public:
    static constexpr int size = 100;

    /// The memo field of UZIVATEL that holds the array.
    QString cApplication;
    /// The user, by JM_CISLO.
    int logged_user = 0;
    /// Rows of two values with free content.
    std::vector<std::array<Value, 2>> aParametrs = std::vector<std::array<Value, 2>>(size);

    /// Stores the array into the user's memo. A missing field name or user is told in a passing notice.
    void save_to_mem(Kh& kh) const;
    /// Loads the array from the user's memo; an empty memo gives empty values.
    void restore_from_memo(Kh& kh);
};

/// The code completed to thirteen characters with its EAN-13 check digit; empty for a code whose value is 0. A code
/// that had to be changed is told in a passing notice.
QString k_ean13(Kh& kh, const QString& code);

}
