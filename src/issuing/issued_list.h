#pragma once

#include "platform/xbase/row.h"

#include <QString>

namespace vorn {

class Kh;

/// The registered name of the editor of an issued document's kind; empty for a kind that has none.
QString issued_editor(const QString& kind);

/// Whether a stored document is a tax invoice of the customer (of any, for 0) whose name holds the searched text, in
/// any letter case.
bool is_copy_for(const Row& copy, qint64 customer, const QString& search);

/// Deletes a stored issued document with its item lines or invoice rows. Its staged invoice, the book and the series
/// stay as they are.
void remove_issued(Kh& kh, const QString& id);

}
