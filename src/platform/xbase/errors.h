#pragma once

#include "platform/base/error.h"

namespace vorn {

/// Another data session holds a record, a header or the table, and the retries ran out.
struct LockError : Error {
    using Error::Error;
};

[[noreturn]] inline void throw_record_locked(const QString& path) {
    throw LockError("Se záznamem v souboru " + path + " pracuje jiný uživatel. Zkuste to za chvíli.");
}

/// `saver` names who saves there, as far as it is known.
[[noreturn]] inline void throw_folder_busy(const QString& path, const QString& saver = "jiný uživatel") {
    throw LockError("Ve složce " + path + " právě ukládá " + saver + ". Zkuste to za chvíli.");
}

/// A number's whole part does not fit its field. The message names the field.
struct OverflowError : Error {
    using Error::Error;
};

}
