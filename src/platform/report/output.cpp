#include "platform/report/output.h"

#include "platform/base/files.h"
#include "platform/report/markup.h"
#include "platform/report/text_meter.h"

#include <QPainter>
#include <QPdfWriter>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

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

/// The pages of one document of a PDF. Without a list all its pages, which are counted only when it comes to be
/// printed, so that the first document prints while the next are broken into pages.
struct PdfPart {
    const Document* document;
    std::optional<std::vector<int>> pages;
};

/// Paints finished pages into a PDF on a thread of its own, so that the writer's drawing, compressing and writing of
/// one page overlaps the setting of the next. It holds a few pages at most, whatever the length of the print. The
/// pages are set where they always were, on the caller's thread, which alone reads the rows and answers the progress.
class PdfPainter {
public:
    PdfPainter(QIODevice& file, const QString& title, QSizeF paper)
        : file_(file), title_(title), paper_(paper), thread_([this] { run(); }) {}

    /// Without `finish` the pages that wait are left out, as when the print is cancelled or fails.
    ~PdfPainter() {
        if (!thread_.joinable())
            return;
        {
            const std::scoped_lock lock(mutex_);
            waiting_.clear();
            closed_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    /// Waits while the painter holds as many pages as it takes.
    void add(Page page, QSizeF paper) {
        // What needs no writer is done here, off the painter's path: the frames' segments are joined into the lines
        // they make up, and the texts put in the order of their fonts, in which they are drawn.
        page.rules = merged_rules(page.rules);
        std::ranges::stable_sort(page.texts, {},
                                 [](const Page::Text& text) { return std::pair(text.font, text.muted); });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_.size() < most_waiting || failure_; });
        if (failure_)
            std::rethrow_exception(failure_);
        waiting_.push_back({std::move(page), paper});
        lock.unlock();
        changed_.notify_all();
    }

    /// Waits until every page is painted and the PDF is complete.
    void finish() {
        {
            const std::scoped_lock lock(mutex_);
            closed_ = true;
        }
        changed_.notify_all();
        thread_.join();
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    static constexpr std::size_t most_waiting = 4;

    struct Waiting {
        Page page;
        QSizeF paper; ///< In millimetres.
    };

    void run() {
        try {
            QPdfWriter writer(&file_);
            writer.setResolution(dots_per_inch);
            writer.setTitle(title_);
            writer.setPageLayout(page_layout(paper_));
            QPainter painter(&writer);
            QSizeF current = paper_;
            for (bool first = true;; first = false) {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return !waiting_.empty() || closed_; });
                if (waiting_.empty())
                    return;
                Waiting next = std::move(waiting_.front());
                waiting_.pop_front();
                lock.unlock();
                changed_.notify_all();
                if (!first) {
                    // Another paper takes effect from the next page.
                    if (next.paper != current)
                        writer.setPageLayout(page_layout(current = next.paper));
                    writer.newPage();
                }
                paint_page(painter, next.page, QRectF({}, next.paper * dots_per_millimetre), next.paper.width());
            }
        } catch (...) {
            {
                const std::scoped_lock lock(mutex_);
                failure_ = std::current_exception();
            }
            changed_.notify_all();
        }
    }

    QIODevice& file_;
    const QString title_;
    const QSizeF paper_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Waiting> waiting_;
    bool closed_ = false;
    std::exception_ptr failure_;
    std::thread thread_; ///< Last, so that it starts when the rest is ready.
};

bool write_pdf(QIODevice& file, std::vector<PdfPart> parts, Progress* progress) {
    if (progress) {
        qint64 total = 0;
        for (PdfPart& part : parts) {
            if (!part.pages)
                part.pages = PageRange().pages_of(*part.document);
            total += qint64(part.pages->size());
        }
        progress->set_total(total);
    }
    PdfPainter painter(file, parts.front().document->title(), parts.front().document->paper());
    qint64 done = 0;
    for (const PdfPart& part : parts) {
        const Document& document = *part.document;
        for (const int number : part.pages ? *part.pages : PageRange().pages_of(document)) {
            if (progress && !progress->advance(done))
                return false;
            painter.add(document.page(number), document.paper());
            ++done;
        }
    }
    painter.finish();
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
    FileWriter file(path);
    const bool complete = format == ExportFormat::Pdf
                              ? write_pdf(file.device(), document, pages, progress)
                              : write_markup(file.device(), format == ExportFormat::Html ? html_markup : doc_markup,
                                             document, pages, progress);
    if (complete)
        file.commit();
    return complete;
}

void export_pdf(const Document& document, const QString& path) {
    export_document(document, PageRange().pages_of(document), ExportFormat::Pdf, path);
}

bool export_pdf(const std::vector<const Document*>& documents, const QString& path, Progress* progress) {
    if (documents.empty())
        return true;
    // A document without pages, one whose setting was cancelled, is left out; the first with pages gives the title
    // and the paper.
    std::vector<PdfPart> parts;
    for (const Document* document : documents)
        if (!parts.empty() || document->page_count() > 0)
            parts.push_back({document, {}});
    if (parts.empty())
        parts.push_back({documents.front(), std::vector<int>()}); // a blank page, as one empty document gives
    FileWriter file(path);
    const bool complete = write_pdf(file.device(), parts, progress);
    if (complete)
        file.commit();
    return complete;
}

}
