/*
 * Lays the rows of a print out into page plans in one forward pass, followed by a backward pass
 * that fills in page counts and feet. Bands of the body are measured and wait in `chain_` until
 * one arrives that may be parted from them; the chain is then placed at `y_`, moving to a new page
 * or splitting where it would pass `bottom_`. `begin_page` prints the top of a page directly,
 * outside the chain, and sets `body_top_`. Measuring and placing both use the last of `pages_`, so
 * a page must exist before the first band is added.
 */
#include "platform/report/paginator.h"

namespace vorn::reports {
namespace {

/// Less than this is no room to begin a band that has to be split.
constexpr double least_useful_room = 20;
/// The last line of a slice may reach this far below it.
constexpr double overhang = 5;

class Paginator {
public:
    Paginator(const Layout& layout, const CompiledSections& sections, JobScope& scope, Typesetter& typesetter)
        : layout_(layout), sections_(sections), scope_(scope), typesetter_(typesetter),
          levels_(int(layout.groups.size())), bottom_(layout.panel().height() - layout.margin) {
        // The page foot is reserved at its bands' set heights, not measured ones; `finish_pages`
        // steps down by the same heights, so the two must change together.
        for (const Band& band : layout.page_foot)
            bottom_ -= band.height;
        for (int level = 1; level <= levels_; ++level)
            if (scope.uses_group(level) && group(level).document)
                document_level_ = level;
    }

    std::vector<PagePlan> run(Progress* progress) {
        begin_page({});
        add(layout_.head, {}, Bond::Loose);
        if (document_level_ == 0)
            add(layout_.column_heads, {}, Bond::ToNext);
        for (int row = 0; row < scope_.row_count(); ++row) {
            if (progress && !progress->advance(row))
                return {};
            add_row(row);
        }
        const int last_row = std::max(0, scope_.row_count() - 1);
        if (scope_.row_count() == 0)
            add(layout_.empty, {}, Bond::Together);
        add(layout_.summary, {.row = last_row, .in_table = true}, Bond::ToPrevious);
        add(layout_.foot, {.row = last_row}, Bond::Together);
        place_chain();
        finish_pages();
        return std::move(pages_);
    }

private:
    /// What a band prints for, and what tops the page should one begin with it.
    struct Context {
        int row = 0;
        int level = 0;
        int open_groups = 0;
        bool in_table = false;
    };
    struct Waiting {
        const CompiledBand* band;
        Context context;
        double height;
        bool keeps_next;
    };
    // Loose bands may part from one another; Together holds a section's bands in one chain; ToNext
    // also ties the last to the band that follows, and ToPrevious the first to the band before.
    enum class Bond { Loose, Together, ToNext, ToPrevious };

    const Group& group(int level) const { return layout_.groups[level - 1]; }

    void add_row(int row) {
        for (int level = scope_.level_starting_at(row); level <= levels_; ++level) {
            if (!scope_.uses_group(level))
                continue;
            const Context context{row, level, level - 1, level > document_level_};
            // When groups 1 and 2 both ask for a new page at row 7, group 1 begins it with
            // `first_row` 7 and group 2 finds it already there, so no second page is begun. The
            // waiting chain still belongs to the old page and is placed first.
            if (row > 0 && (group(level).new_page || group(level).document) && pages_.back().first_row != row) {
                place_chain();
                begin_page(context, level <= document_level_);
            }
            add(group(level).header, context, Bond::ToNext);
            if (level == document_level_)
                add(layout_.column_heads, context, Bond::ToNext);
        }
        add(layout_.detail, {row, levels_, levels_, true}, Bond::Together);
        for (int level = levels_, ending = scope_.level_starting_at(row + 1); level >= ending; --level)
            if (scope_.uses_group(level))
                add(group(level).footer, {row, level, level, true}, Bond::ToPrevious);
    }

    /// The band's height in the copy where it is tallest; nothing when it prints in none.
    std::optional<double> measure(const CompiledBand& band, const Context& context) {
        // Its row need not be made.
        if (band.band->steady && !band.when)
            return band.band->height;
        // One plan serves both copies, so the taller decides; a band that holds in just one copy
        // still takes its room in both.
        std::optional<double> height;
        for (int copy = 1; copy <= (layout_.twice ? 2 : 1); ++copy) {
            scope_.position = {.row = context.row, .level = context.level, .page = pages_.back().number, .copy = copy};
            if (scope_.holds(band.when))
                height = std::max(height.value_or(0), typesetter_.height(band));
        }
        return height;
    }

    /// Bands wait in a chain for as long as each is bound to the next; a chain goes on one page.
    void add(const Section& section, const Context& context, Bond bond) {
        bool bound = bond == Bond::ToPrevious;
        for (const CompiledBand& band : sections_.at(&section)) {
            const std::optional<double> height = measure(band, context);
            if (!height)
                continue;
            if (band.band->new_page || (!bound && !chain_.empty() && !chain_.back().keeps_next))
                place_chain();
            if (band.band->new_page && y_ > body_top_)
                begin_page(context);
            chain_.push_back({&band, context, *height, band.band->keep || bond == Bond::ToNext});
            bound = bond != Bond::Loose;
        }
    }

    void place_chain() {
        double total = 0;
        for (const Waiting& waiting : chain_)
            total += waiting.height;
        // With 60 mm left, a chain of 90 mm moves to a new page when it fits one. A chain too tall
        // for a page starts here instead, unless less than 40 mm is left. A chain of bands without
        // contents causes no break here; it may run past `bottom_`, and the next chain with
        // contents then begins the page.
        const bool fits_a_page = total <= bottom_ - body_top_;
        const bool only_gaps = std::ranges::all_of(chain_, [](const Waiting& w) { return w.band->contents.empty(); });
        if (!only_gaps && y_ + total > bottom_ && y_ > body_top_ &&
            (fits_a_page || bottom_ - y_ < 2 * least_useful_room))
            begin_page(chain_.front().context);
        for (const Waiting& waiting : chain_)
            place(waiting);
        chain_.clear();
    }

    void place(const Waiting& waiting) {
        double from = 0;
        while (!waiting.band->contents.empty() && y_ + waiting.height - from > bottom_) {
            // With the body from 20 to 270, a band of 300 at 170 is split: the first slice covers
            // 0 to 95, leaving 5 for the overhang, and the remaining 205 end at 225 on the next
            // page. A band of up to half the body moves whole instead. At the top of the body it
            // must split whatever its height, or the loop would never end.
            const bool splits = waiting.height > (bottom_ - body_top_) / 2 && bottom_ - y_ >= least_useful_room;
            if (splits || y_ == body_top_) {
                const double to = from + bottom_ - y_ - overhang;
                put(*waiting.band, waiting.context, {.from = from, .to = to});
                from = to;
            }
            begin_page(waiting.context);
        }
        put(*waiting.band, waiting.context, {.from = from});
        y_ += waiting.height - from;
    }

    void put(const CompiledBand& band, const Context& context, Slice slice) {
        slice.origin = {layout_.margin, y_};
        pages_.back().placements.push_back({&band, context.row, context.level, slice});
        pages_.back().last_row = context.row;
    }

    void put_section(const Section& section, const Context& context) {
        for (const CompiledBand& band : sections_.at(&section)) {
            if (const std::optional<double> height = measure(band, context)) {
                put(band, context, {});
                y_ += *height;
            }
        }
    }

    void begin_page(const Context& context, bool begins_document = false) {
        const int number = pages_.empty() || begins_document ? 1 : pages_.back().number + 1;
        pages_.push_back({.number = number, .first_row = context.row, .last_row = context.row});
        y_ = layout_.margin;
        put_section(layout_.page_head, {context.row, document_level_});
        if (context.in_table)
            put_section(layout_.column_heads, {context.row, document_level_});
        for (int level = 1; level <= context.open_groups; ++level)
            if (scope_.uses_group(level))
                put_section(group(level).continued, {context.row, level});
        body_top_ = y_;
        // `place` relies on this room: at the top of a page each slice advances by at least 20 - 5
        // = 15 mm.
        if (bottom_ - body_top_ < least_useful_room)
            throw LayoutError(layout_.name, "záhlaví a zápatí nenechávají na straně místo.");
    }

    void finish_pages() {
        for (auto page = pages_.rbegin(); page != pages_.rend(); ++page) {
            // Walking backwards, `page - 1` is the page that follows. Pages numbered 1, 2, 3, 1, 2
            // get the counts 3, 3, 3, 2, 2.
            const bool ends_document = page == pages_.rbegin() || (page - 1)->number == 1;
            page->count = ends_document ? page->number : (page - 1)->count;
            double y = bottom_;
            for (const CompiledBand& band : sections_.at(&layout_.page_foot)) {
                page->placements.push_back({&band, page->last_row, document_level_, {{layout_.margin, y}}});
                y += band.band->height;
            }
        }
    }

    const Layout& layout_;
    const CompiledSections& sections_;
    JobScope& scope_;
    Typesetter& typesetter_;
    int levels_;
    int document_level_ = 0;
    double bottom_;
    double body_top_ = 0;
    double y_ = 0;
    std::vector<Waiting> chain_;
    std::vector<PagePlan> pages_;
};

}

// The placements point at the bands in `sections`, which must therefore stay alive and in place
// while the plans are in use.
std::vector<PagePlan> paginate(const Layout& layout, const CompiledSections& sections, JobScope& scope,
                               Typesetter& typesetter, Progress* progress) {
    return Paginator(layout, sections, scope, typesetter).run(progress);
}

}
