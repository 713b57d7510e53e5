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

/// `holder` names who holds the folder and what it does there, as far as it is known.
[[noreturn]] inline void throw_folder_busy(const QString& path, const QString& holder = "právě ukládá jiný uživatel") {
    throw LockError("Ve složce " + path + " " + holder + ". Zkuste to za chvíli.");
}

/// A number's whole part does not fit its field. The message names the field.
struct OverflowError : Error {
    using Error::Error;
};

}
