#pragma once

#include <QPointF>
#include <QString>
#include <vector>

namespace vorn {

namespace reports {
class Document;
}

/// The reference of the PDF measures: a document's finished texts, drawn in one font where they stand. Only what
/// the reference draws is kept, so that holding all of it weighs little.
struct PlacedText {
    QString text;
    QPointF origin;
};
using PlacedPages = std::vector<std::vector<PlacedText>>;

/// Appends the pages of the document, as the reference draws them.
void add_placed_pages(PlacedPages& pages, const reports::Document& document);
void draw_directly(const PlacedPages& pages, const QString& path);

}
