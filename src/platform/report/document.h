#pragma once

#include "platform/base/prompts.h"
#include "platform/report/page.h"
#include "platform/report/print_job.h"

namespace vorn::reports {

/// A layout filled with a job and broken into pages, which are set one at a time as they are asked for.
class Document {
public:
    /// The job must outlive the document. Without one it is a draft that shows the layout's expressions.
    /// Throws LayoutError. With `progress` the rows are broken into pages at once, and a run cancelled through it has
    /// no pages. Without it they are broken when first asked for, so that a run of documents prints while the next
    /// are set; what then keeps the layout from being broken into pages is thrown by `page_count` or `page`.
    Document(Layout layout, const PrintJob* job, Progress* progress = nullptr);
    ~Document();

    QString title() const;
    QSizeF paper() const;
    int page_count() const;
    /// Counted from 1.
    Page page(int number) const;
    /// The text of all pages, each closed by a form feed.
    QString plain_text() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}
