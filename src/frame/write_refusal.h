#pragma once

#include "platform/base/error.h"

namespace vorn {

class Kh;

/// What the user does about a folder that the system refused to write for that reason, as a sentence; empty where
/// the system's words are all there is to say.
QString what_to_do(FileFault fault, const QString& folder);

/// A save that could not begin because a file of the firm could not be written: says so with the system's reason and
/// what to do. Nothing was written.
void tell_not_written(const Kh& kh, const QString& alias, const QString& folder, const Error& error);

/// Whether the firm's data folder can be written; when it cannot, warns with the system's reason and what to do. At
/// the opening of a firm, before any work is typed.
bool is_writable_told(const Kh& kh, const QString& folder);

}
