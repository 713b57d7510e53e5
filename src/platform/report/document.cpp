#include "platform/report/document.h"

#include "platform/report/columns.h"
#include "platform/report/paginator.h"

namespace vorn::reports {

struct Document::Parts {
    Parts(Layout placed, const PrintJob* job) : layout(std::move(placed)), scope(layout, job), typesetter(layout) {}

    Layout layout;
    JobScope scope;
    Typesetter typesetter;
    CompiledSections sections;
    std::vector<PagePlan> pages;
    QString title;
};

Document::Document(Layout layout, const PrintJob* job, Progress* progress)
    : parts_(std::make_unique<Parts>(place_columns(std::move(layout), job), job)) {
    Parts& parts = *parts_;
    for (const auto& [caption, section] : parts.layout.sections()) {
        std::vector<CompiledBand>& bands = parts.sections[section];
        bands.reserve(section->size());
        for (const Band& band : *section)
            bands.emplace_back(band, parts.scope);
    }
    parts.title = parts.scope.name("REPORT_TITLE")(parts.scope.row()).to_text();
    if (progress)
        progress->set_total(parts.scope.row_count());
    parts.pages = paginate(parts.layout, parts.sections, parts.scope, parts.typesetter, progress);
}

Document::~Document() = default;

QString Document::title() const {
    return parts_->title.isEmpty() ? parts_->layout.name : parts_->title;
}

QSizeF Document::paper() const {
    return parts_->layout.paper();
}

int Document::page_count() const {
    return int(parts_->pages.size());
}

Page Document::page(int number) const {
    const PagePlan& plan = parts_->pages.at(number - 1);
    const QSizeF second_copy = paper() - parts_->layout.panel();
    Page page;
    for (int copy = 1; copy <= (parts_->layout.twice ? 2 : 1); ++copy) {
        for (PagePlan::Placement placement : plan.placements) {
            parts_->scope.position = {placement.row, placement.level, plan.number, plan.count, copy, plan.first_row};
            if (copy == 2)
                placement.slice.origin += QPointF(second_copy.width(), second_copy.height());
            if (parts_->scope.holds(placement.band->when))
                parts_->typesetter.draw(*placement.band, placement.slice, page);
        }
    }
    return page;
}

QString Document::plain_text() const {
    QString text;
    for (int number = 1; number <= page_count(); ++number)
        text += page(number).plain_text() + '\f';
    return text;
}

}
