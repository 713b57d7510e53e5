#pragma once

#include "platform/base/error.h"

namespace vorn {

/// Another data session holds a record, a header or the table, and the retries ran out.
struct LockError : Error {
    using Error::Error;
};

/// A number's whole part does not fit its field. The message names the field.
struct OverflowError : Error {
    using Error::Error;
};

}
