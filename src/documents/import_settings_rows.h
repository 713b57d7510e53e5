#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// The rows of NASTIMP that hold posting imports; the other imports and exports of the table keep theirs.
bool is_posting_import(const Row& row);

/// Adds an empty posting import at the end; answers its record.
RecordNumber append_import_setting(Kh& kh);
/// Inserts an empty posting import before another, moving that one and those after it one place down; answers the
/// record that is now the empty one. Without a record to insert before, it appends.
RecordNumber insert_import_setting(Kh& kh, RecordNumber before);

}
