#pragma once

#include <QString>

namespace vorn {

class Kh;

/// The registered name of the editor of an issued document's kind; empty for a kind that has none.
QString issued_editor(const QString& kind);

/// Deletes a stored issued document with its item lines or invoice rows. Its staged invoice, the book and the series
/// stay as they are.
void remove_issued(Kh& kh, const QString& id);

}
