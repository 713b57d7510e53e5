#pragma once

#include "platform/report/layout.h"

namespace vorn::reports {

/// The names of the layouts built into the program, in lower case, without the files that are only parts of others.
QStringList built_in_layouts();
Layout built_in_layout(const QString& name);

/// Reads a layout file; a user copy is named by its .FRX. Throws LayoutError.
Layout read_layout(const QString& path);

/// Writes a user copy: `path` is its .FRX, and its .FRT comes beside it. Columns are placed first.
void write_user_layout(Layout layout, const QString& path);

/// The .FRT that belongs to a user copy's .FRX, whether it exists or not.
QString memo_file_of(const QString& path);

}
