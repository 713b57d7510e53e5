#pragma once

#include <QByteArray>
#include <QString>

namespace vorn {

enum class CodePage { Windows1250, Dos852, Kamenicky895 };

/// One byte for each character. One that the code page lacks loses its accent, or else becomes '?'.
QByteArray encode(const QString& text, CodePage code_page = CodePage::Windows1250);
/// Every byte has a character, so decoding and encoding again gives the same bytes.
QString decode(QByteArrayView bytes, CodePage code_page = CodePage::Windows1250);

}
