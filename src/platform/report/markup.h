#pragma once

#include "platform/report/document.h"

namespace vorn::reports {

/// A file format that is a beginning, one piece of text for each page, and an end.
struct Markup {
    QByteArray (*begin)(const Document& document);
    QByteArray (*page)(const Page& page, bool first);
    const char* end;
};

/// One self-contained file whose pages look like the printed ones.
extern const Markup html_markup;
/// Rich text, which word processors open as a DOC: a paragraph for each line, with a tab stop for each text.
extern const Markup doc_markup;

QByteArray png_bytes(const QImage& image);

}
