#pragma once

#include <QString>

namespace vorn {

class Kh;

/// A document is opened to be looked at, with only its type, tax and variable symbol to correct; to be corrected
/// wholly; or by a user who may only read it.
enum class DocumentMode { View, Correct, ReadOnly };

/// Opens the window of the cash document, bank item or booked invoice with that identity. False, and nothing is said,
/// when there is no such document: each caller has its own words for that.
[[nodiscard]] bool show_document(Kh& kh, const QString& identity, DocumentMode mode = DocumentMode::View);

}
