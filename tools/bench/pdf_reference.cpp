/*
 * Collects the texts of laid-out pages with their origins scaled to dots, then draws them straight
 * through QPdfWriter.
 */
#include "pdf_reference.h"

#include "platform/report/document.h"
#include "platform/report/text_meter.h"

#include <QPainter>
#include <QPdfWriter>

namespace vorn {

void add_placed_pages(PlacedPages& pages, const reports::Document& document) {
    for (int number = 1; number <= document.page_count(); ++number) {
        pages.emplace_back();
        for (const reports::Page::Text& text : document.page(number).texts)
            pages.back().push_back({text.text, text.origin * reports::dots_per_millimetre});
    }
}

void draw_directly(const PlacedPages& pages, const QString& path) {
    QPdfWriter writer(path);
    // Without margins, origins count from the edge of the paper.
    writer.setPageMargins({});
    QPainter painter(&writer);
    painter.setFont(reports::to_qfont({}));
    for (const auto& page : pages) {
        // The writer starts on its first page, so only later pages need a new one.
        if (&page != &pages.front())
            writer.newPage();
        for (const PlacedText& text : page)
            painter.drawText(text.origin, text.text);
    }
}

}
