/*
 * Fills a layout with a job and sets its pages. The constructor places the columns, then takes a
 * compiled layout that it may share with other documents, and adds what belongs to this document
 * alone: the job's scope with its current position, the typesetter and the page plans. The plans
 * are made once, and page() then walks the placements of one plan, moving the position to each
 * before anything is evaluated or drawn.
 */
#include "platform/report/document.h"

#include "platform/report/columns.h"
#include "platform/report/paginator.h"

#include <mutex>

namespace vorn::reports {

namespace {

/// A layout with its bands compiled, for every job of the kind that its scope fits. It does not change once made,
/// so the documents that share it may be set in any order.
struct CompiledLayout {
    // The scope is built from the member, since the argument has been moved from by then, so
    // layout must stay declared before scope. Sealing comes after everything that compiles through
    // the scope.
    CompiledLayout(Layout placed, const PrintJob* job) : layout(std::move(placed)), scope(layout, job) {
        for (const auto& [caption, section] : layout.sections()) {
            std::vector<CompiledBand>& bands = sections[section];
            bands.reserve(section->size());
            for (const Band& band : *section)
                bands.emplace_back(band, scope);
        }
        title = scope.name("REPORT_TITLE");
        scope.seal();
    }
    // The sections are keyed by pointers into this very layout and the compiled items point into
    // it as well, so a copy would refer to the original.
    CompiledLayout(const CompiledLayout&) = delete;

    Layout layout;
    LayoutScope scope;
    CompiledSections sections;
    Expression title;
};

/// Invoices, vouchers and letters print one job after another with the same layout, each of which would otherwise
/// compile all its bands anew. A draft is compiled each time, since the designer changes it.
std::shared_ptr<const CompiledLayout> compiled(Layout placed, const PrintJob* job) {
    if (!job)
        return std::make_shared<const CompiledLayout>(std::move(placed), job);
    static std::mutex guard;
    static std::vector<std::shared_ptr<const CompiledLayout>> kept; // the latest first
    constexpr std::size_t most_kept = 8;
    {
        const std::scoped_lock lock(guard);
        // The layouts are compared with their columns already placed, so two jobs whose rows lead
        // to different widths do not share one.
        const auto found = std::ranges::find_if(
            kept, [&](const auto& compiled) { return compiled->scope.fits(job) && compiled->layout == placed; });
        if (found != kept.end()) {
            // Moves the match to the front and keeps the order of the others: a b c d with c found
            // becomes c a b d.
            std::rotate(kept.begin(), found, found + 1);
            return kept.front();
        }
    }
    // Compiled outside the lock, so other threads can go on looking up meanwhile. Dropping the
    // last entry below releases just the list's share; documents that use it keep it alive.
    auto made = std::make_shared<const CompiledLayout>(std::move(placed), job);
    const std::scoped_lock lock(guard);
    kept.insert(kept.begin(), made);
    if (kept.size() > most_kept)
        kept.pop_back();
    return made;
}

}

struct Document::Parts {
    Parts(std::shared_ptr<const CompiledLayout> made, const PrintJob* job)
        : compiled(std::move(made)), layout(compiled->layout), scope(compiled->scope, job), typesetter(layout, scope) {}

    // Must stay the first member: the ones below refer into it.
    std::shared_ptr<const CompiledLayout> compiled;
    const Layout& layout;
    JobScope scope;
    Typesetter typesetter;
    std::optional<std::vector<PagePlan>> pages; ///< Until they are first asked for.
    QString title;

    const std::vector<PagePlan>& paginated(Progress* progress = nullptr) {
        // An empty list of pages counts as done, unlike no list at all. If paginate() throws,
        // nothing is stored and the next call tries again.
        if (!pages)
            pages = paginate(layout, compiled->sections, scope, typesetter, progress);
        return *pages;
    }
};

Document::Document(Layout layout, const PrintJob* job, Progress* progress)
    : parts_(std::make_unique<Parts>(compiled(place_columns(std::move(layout), job), job), job)) {
    Parts& parts = *parts_;
    parts.title = parts.scope.evaluate(parts.compiled->title).to_text();
    if (progress) {
        progress->set_total(parts.scope.row_count());
        parts.paginated(progress);
    }
}

Document::~Document() = default;

QString Document::title() const {
    return parts_->title.isEmpty() ? parts_->layout.name : parts_->title;
}

QSizeF Document::paper() const {
    return parts_->layout.paper();
}

int Document::page_count() const {
    return int(parts_->paginated().size());
}

Page Document::page(int number) const {
    const PagePlan& plan = parts_->paginated().at(number - 1);
    // The shift of the second copy is what the panel leaves of the paper: 210 × 297 with a panel
    // of 210 × 148.5 gives 0 and 148.5.
    const QSizeF second_copy = paper() - parts_->layout.panel();
    Page page;
    for (int copy = 1; copy <= (parts_->layout.twice ? 2 : 1); ++copy) {
        // Taken by value, because the second copy shifts the origin and the plan must stay as it
        // is for the next call.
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
