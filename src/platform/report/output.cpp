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

/// The pages of one document of a PDF.
struct PdfPart {
    const Document* document;
    std::vector<int> pages;
};

bool write_pdf(QIODevice& file, const std::vector<PdfPart>& parts, Progress* progress) {
    QPdfWriter writer(&file);
    writer.setResolution(dots_per_inch);
    writer.setTitle(parts.front().document->title());
    writer.setPageLayout(page_layout(parts.front().document->paper()));
    QPainter painter(&writer);
    qint64 total = 0;
    for (const PdfPart& part : parts)
        total += qint64(part.pages.size());
    if (progress)
        progress->set_total(total);
    qint64 done = 0;
    QSizeF current = parts.front().document->paper();
    for (const PdfPart& part : parts) {
        const Document& document = *part.document;
        const QRectF paper({}, document.paper() * dots_per_millimetre);
        for (const int number : part.pages) {
            if (progress && !progress->advance(done))
                return false;
            if (done++ > 0) {
                // Another paper takes effect from the next page.
                if (document.paper() != current)
                    writer.setPageLayout(page_layout(current = document.paper()));
                writer.newPage();
            }
            paint_page(painter, document.page(number), paper, document.paper().width());
        }
    }
    return true;
}

bool write_pdf(QIODevice& file, const Document& document, const std::vector<int>& pages, Progress* progress) {
    return write_pdf(file, {{&document, pages}}, progress);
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

bool export_pdf(const std::vector<const Document*>& documents, const QString& path, Progress* progress) {
    if (documents.empty())
        return true;
    std::vector<PdfPart> parts;
    for (const Document* document : documents)
        if (document->page_count() > 0)
            parts.push_back({document, PageRange().pages_of(*document)});
    if (parts.empty())
        parts.push_back({documents.front(), {}}); // a blank page, as one empty document gives
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, file.errorString());
    const bool complete = write_pdf(file, parts, progress);
    if (complete && !file.commit())
        throw FileError(path, file.errorString());
    return complete;
}

}
