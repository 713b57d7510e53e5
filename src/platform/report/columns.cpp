/*
 * Gives the columns of a list their widths, a common scale and their heads, and turns what the
 * bands hold under a column into items with a rectangle. The work runs in a fixed order: choose
 * the columns that print, add the line to the detail, complete and compile the bands, measure them
 * over the job's rows, fit, settle, mark steady bands, make the heads. The slots carry the
 * measured widths from step to step. In a draft no rows are measured and sample texts give the
 * widths. `place_columns` returns the layout with its columns cleared.
 */
#include "platform/report/columns.h"

#include "platform/base/text.h"
#include "platform/report/content.h"
#include "platform/report/text_meter.h"

namespace vorn::reports {
namespace {

constexpr double cell_padding = 2.4;
constexpr double widest_gutter = 3;
// A column that does not stretch claims no more than this for its content: a text of 90 asks for
// 65.
constexpr double widest_rigid_text = 65;
constexpr double narrowest_stretch = 30;
constexpr double narrowest_caption = 18;
constexpr double narrowest_amount = 18;
/// Setting a table this much smaller is better than wrapping its lines.
constexpr double unnoticed_scale = 0.9;

// Slots point into `layout_.columns` and measured bands into the sections, so neither may gain or
// lose elements while those pointers are in use. That is why the line goes in before the bands are
// compiled and the heads after they are marked.
class ColumnPlacer {
public:
    ColumnPlacer(Layout& layout, const PrintJob* job)
        : layout_(layout), job_(job), compiler_(layout, job), scope_(compiler_, job) {}

    void place() {
        for (const ListColumn& column : layout_.columns) {
            // Compiled even for a column that its condition then leaves out, so that this step
            // does not hang on the data.
            const Content checked(column.cell, compiler_);
            if (scope_.holds(compiler_.compile_condition(column.when, column.cell.place)))
                slots_.push_back({.column = &column});
        }
        if (!slots_.empty())
            layout_.detail.insert(layout_.detail.begin(), line());
        std::vector<Measured> measured;
        for_each_band([&](Band& band, Rows rows) {
            fill(band);
            measured.push_back(compile(band, rows));
        });
        // Every sum is compiled before the first row is read, so that the run through the rows sums them as it goes:
        // the totals then need no run of their own.
        JobScope reading(compiler_, job_);
        for (Measured& band : measured)
            measure(band, reading);
        if (!slots_.empty())
            fit();
        // `settle` clears the column names by which `fill` and `compile` find slots, so it cannot
        // come earlier; `mark_steady` needs the rectangles it sets.
        for_each_band([this](Band& band, Rows) { settle(band); });
        for (const Measured& band : measured)
            mark_steady(band);
        if (!slots_.empty() && layout_.column_heads.empty())
            layout_.column_heads = {heads()};
    }

private:
    /// A column that prints.
    struct Slot {
        const ListColumn* column;
        double content = 0;          ///< The widest text in it.
        std::optional<bool> numeric; ///< Without a job it may stay unknown.
        double left = 0;
        double width = 0;

        // The cell's own alignment wins, then the picture, then the kind of values: a picture with
        // "/" goes left even over numbers.
        Align align() const {
            const Item& cell = column->cell;
            if (cell.align != Align::Automatic)
                return cell.align;
            // Codes of a fixed length read like words.
            if (is_handed_picture(cell.picture) || cell.picture.startsWith("@L") || cell.picture.contains('/'))
                return Align::Left;
            return !numeric ? Align::Automatic : *numeric ? Align::Right : Align::Left;
        }
    };
    /// The rows that a band prints for.
    struct Rows {
        // 0 outside the groups, 1 for the outermost group and so on inwards.
        int level;
        bool each = false;
    };
    /// What stands under a column on a band, as its rows print it.
    struct Cell {
        Slot* slot;
        // An index, because `settle` may append a caption and so move the items in memory.
        std::size_t item; ///< Within the band.
        Content content;
        double widest_text = 0; ///< Of the values that are texts, which alone wrap.
        bool breaks = false;    ///< A text holds a line end.
    };
    struct Measured {
        Band* band;
        Rows rows;
        std::vector<Cell> cells;
        bool known = false; ///< Every row was measured, and what the band prints all stands under columns.
        // The count when compiled; a different one later means that a caption was added.
        std::size_t items = 0;
    };

    void for_each_band(const std::function<void(Band&, Rows)>& visit) {
        const auto each = [&](Section& section, Rows rows) {
            for (Band& band : section)
                visit(band, rows);
        };
        // With two groups their bands get levels 1 and 2, and the detail gets 2 as well.
        int level = 0;
        for (Group& group : layout_.groups) {
            ++level;
            for (Section* section : {&group.header, &group.continued, &group.footer})
                each(*section, {level});
        }
        each(layout_.detail, {level, true});
        for (Section* section : {&layout_.page_head, &layout_.head, &layout_.column_heads, &layout_.empty,
                                 &layout_.summary, &layout_.foot, &layout_.page_foot})
            each(*section, {0});
    }

    static bool is_named(const ListColumn& column, const Item& item) {
        return column.cell.column.compare(item.column, Qt::CaseInsensitive) == 0;
    }

    // Null for an item under no column and for one whose column does not print; `fill` tells the
    // latter from an unknown name.
    Slot* slot_of(const Item& item) {
        const auto found = std::ranges::find_if(slots_, [&](const Slot& slot) { return is_named(*slot.column, item); });
        return item.column.isEmpty() || found == slots_.end() ? nullptr : &*found;
    }

    Band line() {
        Band band = layout_.line;
        for (std::size_t index = 0; index < layout_.columns.size(); ++index) {
            // Columns that show the same value still need names of their own.
            Item& cell = layout_.columns[index].cell;
            const auto same = [&](const ListColumn& other) { return is_named(other, cell); };
            // The first of two "Price" columns keeps its name and the second, at index 3, becomes
            // "Price#3"; an unnamed one at 0 becomes "#0". Lookups take the first match, so
            // without this the second column's cells would land in the first.
            if (cell.column.isEmpty() || std::any_of(layout_.columns.begin(), layout_.columns.begin() + index, same))
                cell.column += "#" + QString::number(index);
        }
        for (const Slot& slot : slots_) {
            band.items.push_back(slot.column->cell);
            band.height = std::max(band.height, band.items.back().height_for(1));
        }
        for (Item& item : band.items)
            item.rect.setHeight(band.height);
        return band;
    }

    /// Adds the totals, and drops what stands under a column that is left out.
    void fill(Band& band) {
        // An item stays if it names no column or one that prints, goes if its column is in the
        // layout but does not print, and is an error if the name is unknown.
        std::erase_if(band.items, [&](const Item& item) {
            if (item.column.isEmpty() || slot_of(item))
                return false;
            if (std::ranges::none_of(layout_.columns, [&](const ListColumn& column) { return is_named(column, item); }))
                throw LayoutError(item.place, "neznámý sloupec " + item.column + ".");
            return true;
        });
        for (const Slot& slot : slots_) {
            const ListColumn& column = *slot.column;
            const auto under = [&](const Item& item) { return is_named(column, item); };
            // An item that the band itself sets under the column takes precedence over the
            // column's total. A totals band must carry a caption, which lends the total its
            // rectangle and font.
            if (band.totals && !column.total.isEmpty() && std::ranges::none_of(band.items, under))
                band.items.push_back({.rect = band.caption->rect,
                                      .value = column.total,
                                      .font = band.caption->font,
                                      .column = column.cell.column,
                                      .place = column.cell.place});
            for (Item& item : band.items)
                if (band.caption && under(item) && item.picture.isEmpty())
                    item.picture = column.cell.picture;
        }
    }

    Measured compile(Band& band, Rows rows) {
        // `known` starts out true just for a band of every row outside a draft; the loop can only
        // withdraw it.
        Measured measured{
            .band = &band, .rows = rows, .known = rows.each && !scope_.is_draft(), .items = band.items.size()};
        for (std::size_t index = 0; index < band.items.size(); ++index) {
            const Item& item = band.items[index];
            Slot* slot = slot_of(item);
            if (!slot) {
                // What stands beside the columns is not measured, so its height cannot be vouched
                // for.
                measured.known = measured.known && item.text.isEmpty() && item.value.isEmpty();
                continue;
            }
            if (scope_.is_draft()) {
                estimate(*slot);
                continue;
            }
            const int reads_before = compiler_.print_state_reads();
            measured.cells.push_back({slot, index, Content(item, compiler_)});
            // A text that follows the page or the copy may differ from what was measured here.
            measured.known = measured.known && compiler_.print_state_reads() == reads_before;
        }
        return measured;
    }

    void measure(Measured& band, JobScope& scope) {
        // Spares a run through the rows that would measure nothing; in a draft no band has cells.
        if (band.cells.empty())
            return;
        // Row by row, since the rows of a long print are made as they are read.
        // Every row needs no groups, which would take another run through the rows to find.
        const Rows rows = band.rows;
        static const std::vector<int> none;
        const std::vector<int>& starts = rows.each ? none : scope.group_starts(rows.level);
        const int count = rows.each ? std::max(1, scope.row_count()) : int(starts.size());
        for (int index = 0; index < count; ++index) {
            scope.position = {.row = rows.each ? index : starts[index], .level = rows.level};
            for (Cell& cell : band.cells) {
                const Value value = cell.content.value(scope);
                Slot& slot = *cell.slot;
                // One number in a detail row makes the column numeric for good: text, 5, text
                // gives false, true, true. A number in a header or a total does not count.
                slot.numeric = slot.numeric.value_or(false) || (rows.each && value.is_number());
                const QString text = cell.content.text(value);
                const double width = widest_line(text, cell.content.font(scope));
                slot.content = std::max(slot.content, width);
                if (value.is_text()) {
                    cell.widest_text = std::max(cell.widest_text, width);
                    cell.breaks = cell.breaks || text.contains('\n') || text.contains('\r');
                }
            }
        }
    }

    /// A band of every row whose texts all fit their columns on one line, as the columns now stand, is as tall as
    /// designed on every row; setting the pages then needs none of its rows.
    void mark_steady(const Measured& measured) const {
        // The same tolerance as the wrapping's, less a little for the rounding of a sum of widths.
        constexpr double fits = 0.01 - 1e-6;
        Band& band = *measured.band;
        // A caption set beside the columns was not measured.
        band.steady = measured.known && band.items.size() == measured.items &&
                      std::ranges::all_of(measured.cells, [&](const Cell& cell) {
                          const Item& item = band.items[cell.item];
                          // A text 50 wide at scale 0.9 needs 45; a column 50 wide with a padding
                          // of 1 on both sides has room for 48, so the text stays on one line.
                          const double room = std::max(1.0, item.rect.width() - 2 * item.padding().width());
                          // Measured before the columns were scaled.
                          return !item.wrap || (!cell.breaks && cell.widest_text * scale_ <= room + fits);
                      });
    }

    void estimate(Slot& slot) {
        const ListColumn& column = *slot.column;
        // Guesses the kind: a total or a picture speaks for numbers, stretching or a missing value
        // for text. Otherwise it stays unknown, and the head is centred unless the cell or its
        // picture sets an alignment.
        if (!column.total.isEmpty() || !column.cell.picture.isEmpty())
            slot.numeric = true;
        else if (column.stretch || column.cell.value.isEmpty())
            slot.numeric = false;
        const QString sample = column.stretch           ? QString(25, '0')
                               : column.total.isEmpty() ? "00.00.0000"
                                                        : "-00 000 000,00";
        // Assigned without comparing, as the sample depends on the column alone: further items
        // under it give the same width.
        slot.content = meter_.width(sample, column.cell.font);
    }

    double widest_line(const QString& text, const Font& font) {
        if (!text.contains('\n') && !text.contains('\r'))
            return meter_.width(text, font);
        double widest = 0;
        for (const QString& line : split_lines(text))
            widest = std::max(widest, meter_.width(line, font));
        return widest;
    }

    Font head_font(const Slot& slot) const {
        // `scale_` is 1 until `squeeze` sets it, so `needed` measures heads unscaled and `fit`
        // scaled: size 10 at 0.9 gives 8.46.
        return {.face = slot.column->cell.font.face, .size = slot.column->cell.font.size * scale_ * 0.94, .bold = true};
    }

    QString head_text(const Slot& slot) {
        return scope_.evaluate(compile_text(slot.column->head, slot.column->cell.place, compiler_)).to_text();
    }

    double needed(const Slot& slot) {
        // A given width includes the padding, which `squeeze` adds back.
        if (slot.column->width > 0)
            return std::max(0.0, slot.column->width - cell_padding);
        const double content = slot.column->stretch ? slot.content : std::min(slot.content, widest_rigid_text);
        // Spaces become line ends, so a head counts with its widest word: "Unit price" needs room
        // for the wider of "Unit" and "price".
        return std::max(content, widest_line(head_text(slot).replace(' ', '\n'), head_font(slot)));
    }

    /// Chooses the scale and gives each column the least it needs; returns the room left.
    double squeeze() {
        // Padding does not scale, so it is set aside first: 5 columns on 190 leave 178.
        const double room = std::max(1.0, layout_.width() - cell_padding * double(slots_.size()));
        double natural = 0;
        double least = 0;
        for (Slot& slot : slots_) {
            slot.width = needed(slot);
            natural += slot.width;
            least += slot.column->stretch ? std::min(slot.width, narrowest_stretch) : slot.width;
        }
        const bool has_given_widths =
            std::ranges::any_of(slots_, [](const Slot& slot) { return slot.column->width > 0; });
        // Shrinking is tried before wrapping: room 178 for 187 gives about 0.95, for 300 it stops
        // at 0.9.
        const double preferred = has_given_widths ? 1 : std::clamp(room / std::max(natural, 1.0), unnoticed_scale, 1.0);
        // If even the least widths do not fit, the scale drops as far as it must: 178 for 200
        // gives 0.89.
        scale_ = std::min(preferred, room / std::max(least, 1.0));
        const double excess = std::max(0.0, natural * scale_ - room);
        for (Slot& slot : slots_) {
            // What still exceeds the room comes from stretching columns, in proportion to their
            // width above 30. Room 178, rigid columns 100, one stretching 120: scale 0.9, excess
            // 198 - 178 = 20, so that column gets 108 + 2.4 - 20 = 90.4. The divisor is the sum of
            // what the columns can yield, hence above 0 as soon as one yields.
            const double yielding = slot.column->stretch ? std::max(0.0, slot.width - narrowest_stretch) : 0;
            slot.width =
                slot.width * scale_ + cell_padding - (yielding > 0 ? excess * yielding / (natural - least) : 0);
        }
        return std::max(0.0, room - natural * scale_);
    }

    /// Spends the spare room on gutters, on heads that would wrap and on amounts; the rest goes to what stretches.
    void fit() {
        double spare = squeeze();
        const double gaps = double(slots_.size() - 1);
        // Gutters take at most half the spare room: 20 over 4 gaps gives 2.5 each and leaves 10.
        const double gutter = gaps > 0 ? std::min(widest_gutter, spare / 2 / gaps) : 0;
        spare -= gutter * gaps;
        for (Slot& slot : slots_) {
            // Columns are served from left to right, and one widens if its whole wish fits in what
            // is left, since a part of it would still leave the head wrapped.
            const double wanted = std::max(widest_line(head_text(slot), head_font(slot)),
                                           slot.column->total.isEmpty() ? 0 : narrowest_amount);
            const double more = wanted + cell_padding - slot.width;
            if (slot.column->width == 0 && more > 0 && more <= spare) {
                slot.width += more;
                spare -= more;
            }
        }
        const auto stretching = std::ranges::count_if(slots_, [](const Slot& slot) { return slot.column->stretch; });
        double left = 0;
        for (Slot& slot : slots_) {
            // With no stretching column the rest is shared by all, even those with a given width.
            if (stretching == 0 || slot.column->stretch)
                slot.width += spare / double(stretching == 0 ? slots_.size() : stretching);
            slot.left = left;
            left += slot.width + gutter;
        }
    }

    void settle(Band& band) {
        // Ends as the left edge of the leftmost item under a column, which is the room beside it
        // for a caption; without such items it stays the full width.
        double first_left = layout_.width();
        for (Item& item : band.items) {
            if (const Slot* slot = slot_of(item)) {
                item.rect = {slot->left, item.rect.top(), slot->width, item.rect.height()};
                item.font.size *= scale_;
                item.align = item.align == Align::Automatic ? slot->align() : item.align;
                // In a draft the column's condition goes along with the item, unless the item has
                // one of its own.
                item.when = item.when.isEmpty() && scope_.is_draft() ? slot->column->when : item.when;
                item.column.clear();
                first_left = std::min(first_left, slot->left);
            }
        }
        if (band.caption && !band.caption->text.isEmpty())
            add_caption(band, *band.caption, first_left);
        // Caption and totals are ordinary items by now, so the marks that asked for them go.
        band.caption.reset();
        band.totals = false;
    }

    /// A caption with no room beside the amounts gets a line of its own above them.
    void add_caption(Band& band, Item caption, double room) const {
        caption.font.size *= scale_;
        if (room >= narrowest_caption) {
            caption.rect.setWidth(room);
        } else {
            // Texts and amounts move down by the caption's height, while an item with neither,
            // such as the ground with its border, grows by it and so covers both lines.
            band.height += caption.rect.height();
            for (Item& item : band.items)
                item.rect.adjust(0, item.value.isEmpty() && item.text.isEmpty() ? 0 : caption.rect.height(), 0,
                                 caption.rect.height());
        }
        // Appended at the end, which keeps the indices in the measured cells valid.
        band.items.push_back(caption);
    }

    Item head_item(const Slot& slot, const QString& text) const {
        return {.text = text,
                .when = scope_.is_draft() ? slot.column->when : QString(),
                .font = head_font(slot),
                .align = slot.align() == Align::Automatic ? Align::Center : slot.align(),
                .place = slot.column->cell.place};
    }

    Band heads() {
        constexpr double inset = 0.5;
        std::vector<Item> items;
        double bottom = 0;
        // Needs at least one slot, which `place` checks before calling.
        const double upper = head_item(slots_.front(), {}).height_for(1);
        for (const Slot& slot : slots_) {
            Item& head = items.emplace_back(head_item(slot, slot.column->head));
            const auto lines = meter_.wrap(head_text(slot), head.font, slot.width - 2 * head.padding().width()).size();
            head.rect = {slot.left, 0, slot.width, head.height_for(std::max(1, int(lines)))};
            // A head of 8 under a spanning line of 5 needs 0.5 + 8 + 5 = 13.5. The largest such
            // sum becomes the bottom edge shared by the heads.
            bottom = std::max(bottom, inset + head.rect.height() + (slot.column->over.isEmpty() ? 0 : upper));
        }
        // Done before the spanning items are added, which must stay at the top.
        for (Item& head : items)
            head.rect.moveBottom(bottom);
        for (auto slot = slots_.begin(); slot != slots_.end(); ++slot) {
            const QString& over = slot->column->over;
            // Neighbours with the same `over` share one item: the first creates it with width 0,
            // and each of them, the first included, pulls its right edge along. A column without
            // `over` in between ends the run.
            if (!over.isEmpty() && (slot == slots_.begin() || (slot - 1)->column->over != over)) {
                Item& spanning = items.emplace_back(head_item(*slot, over));
                spanning.rect = {slot->left, inset, 0, upper};
                spanning.align = Align::Center;
                spanning.border = "b";
                spanning.wrap = false;
            }
            // The last item is the run's own, since nothing else is appended while the run lasts.
            if (!over.isEmpty())
                items.back().rect.setRight(slot->left + slot->width);
        }
        // Goes in last because it shifts the other items, and to the front so that it precedes
        // them. The band is 0.5 taller than this ground, which leaves a gap below it.
        items.insert(items.begin(), {.rect = {0, 0, layout_.width(), bottom + inset}, .border = "tb", .shade = true});
        return {.items = items, .height = bottom + 2 * inset};
    }

    Layout& layout_;
    const PrintJob* job_;
    // Must stay declared before `scope_`, which is built from it: members are initialised in order
    // of declaration.
    LayoutScope compiler_;
    JobScope scope_;
    TextMeter meter_;
    std::vector<Slot> slots_;
    double scale_ = 1;
};

}

Layout place_columns(Layout layout, const PrintJob* job) {
    // Works on the copy taken by value. The placer is gone when this statement ends, so no slot
    // still points to the columns cleared next.
    ColumnPlacer(layout, job).place();
    layout.columns.clear();
    layout.line = {};
    return layout;
}

}
