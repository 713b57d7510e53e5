#include "platform/report/output.h"

#include "platform/report/markup.h"
#include "platform/report/text_meter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace vorn::reports {
namespace {

/// Calls `emit_page` with each page and whether it is the first. False when cancelled.
bool for_each_page(const Document& document, const std::vector<int>& pages, Progress* progress,
                   const std::function<void(const Page&, bool)>& emit_page) {
    if (progress)
        progress->set_total(qint64(pages.size()));
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (progress && !progress->advance(qint64(index)))
            return false;
        emit_page(document.page(pages[index]), index == 0);
    }
    return true;
}

QPageLayout page_layout(QSizeF paper) {
    const bool landscape = paper.width() > paper.height();
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Millimeter);
    return {size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {}};
}

bool write_pdf(QIODevice& file, const Document& document, const std::vector<int>& pages, Progress* progress) {
    QPdfWriter writer(&file);
    writer.setResolution(dots_per_inch);
    writer.setTitle(document.title());
    writer.setPageLayout(page_layout(document.paper()));
    QPainter painter(&writer);
    const QRectF paper({}, document.paper() * dots_per_millimetre);
    return for_each_page(document, pages, progress, [&](const Page& page, bool first) {
        if (!first)
            writer.newPage();
        paint_page(painter, page, paper, document.paper().width());
    });
}

bool write_markup(QIODevice& file, const Markup& markup, const Document& document, const std::vector<int>& pages,
                  Progress* progress) {
    file.write(markup.begin(document));
    const bool complete = for_each_page(document, pages, progress,
                                        [&](const Page& page, bool first) { file.write(markup.page(page, first)); });
    file.write(markup.end);
    return complete;
}

}

std::vector<int> PageRange::pages_of(const Document& document) const {
    std::vector<int> pages;
    for (int page = std::max(1, from); page <= std::min(std::max(from, to), document.page_count()); ++page)
        pages.push_back(page);
    return pages;
}

bool export_document(const Document& document, const std::vector<int>& pages, ExportFormat format, const QString& path,
                     Progress* progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, file.errorString());
    const bool complete =
        format == ExportFormat::Pdf
            ? write_pdf(file, document, pages, progress)
            : write_markup(file, format == ExportFormat::Html ? html_markup : doc_markup, document, pages, progress);
    if (complete && !file.commit())
        throw FileError(path, file.errorString());
    return complete;
}

void export_pdf(const Document& document, const QString& path) {
    export_document(document, PageRange().pages_of(document), ExportFormat::Pdf, path);
}

}
