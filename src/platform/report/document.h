#pragma once

#include "platform/base/prompts.h"
#include "platform/report/page.h"
#include "platform/report/print_job.h"

namespace vorn::reports {

/// A layout filled with a job and broken into pages, which are set one at a time as they are asked for.
class Document {
public:
    /// The job must outlive the document. Without one it is a draft that shows the layout's expressions.
    /// Throws LayoutError. A run cancelled through `progress` has no pages.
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
