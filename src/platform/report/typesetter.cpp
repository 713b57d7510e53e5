/*
 * Sets the items of a band for one row and puts them on a page. Both height and draw go through
 * set, which refills blocks_ with the items shown, sets their text and lets grow move and stretch
 * them. Draw then turns those blocks into shades, rules, pictures and texts of the page, cut to
 * the slice asked for. blocks_ is overwritten by each set, so nothing in it may be kept from one
 * band to the next; images_ lasts as long as the typesetter.
 */
#include "platform/report/typesetter.h"

namespace vorn::reports {
namespace {

// Slack for comparing edges and widths, so that rounding neither makes neighbours overlap nor
// shrinks a text that just fits.
constexpr double touch = 0.05;
/// How far below the top of its line a baseline lies, in line heights.
constexpr double baseline = 0.79;

// A rule is a frame only when it is taller than wide: a vertical line must stretch with the row, a
// horizontal one merely moves down.
bool is_frame(const Item& item) {
    return item.shade || !item.border.isEmpty() || (item.rule && item.rect.height() > item.rect.width());
}

// Items that only meet at an edge do not count: 0 to 50 and 50 to 100 share nothing, so a text
// growing in one column leaves the next column where it is.
bool share_width(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() - touch && b.left() < a.right() - touch;
}

// The end is excluded, so a line that starts exactly at a cut prints in the later slice and not
// twice.
bool lies_in(const Slice& slice, double y) {
    return y >= slice.from && y < slice.to;
}

// Maps band heights to the page: with from 300 and an origin at 20, what lies at 310 in the band
// lands at 30.
QPointF shift_of(const Slice& slice) {
    return slice.origin - QPointF(0, slice.from);
}

}

// Keeps a pointer to the band, which must therefore outlive this object.
CompiledBand::CompiledBand(const Band& band, LayoutScope& scope)
    : band(&band), when(scope.compile_condition(band.when, band.place)) {
    contents.reserve(band.items.size());
    for (const Item& item : band.items)
        contents.emplace_back(item, scope);
    // grow looks only at earlier blocks for what pushes an item down, so upper items must come
    // first; items with equal tops keep the order of the layout.
    std::ranges::stable_sort(contents, {}, [](const Content& content) { return content.item().rect.top(); });
}

double Typesetter::height(const CompiledBand& band) {
    return set(band, Purpose::Measure);
}

double Typesetter::set(const CompiledBand& band, Purpose purpose) {
    blocks_.clear();
    bool grows = false;
    for (const Content& content : band.contents) {
        if (!content.is_shown(scope_))
            continue;
        const Item& item = content.item();
        Block& block = blocks_.emplace_back(Block{&content, item.rect});
        set_text(block, purpose);
        // A single line never enlarges its item, even if its font is higher than the designed
        // rectangle.
        if (const double needed = item.height_for(block.line_count);
            block.line_count > 1 && needed > item.rect.height() + touch) {
            block.rect.setHeight(needed);
            grows = true;
        }
    }
    return band.band->height + (grows ? grow(band.band->height) : 0);
}

/// Only texts wrap. A number, a date or a text that may not wrap is set smaller until it fits.
void Typesetter::set_text(Block& block, Purpose purpose) {
    const Content& content = *block.content;
    const Item& item = content.item();
    if (item.text.isEmpty() && item.value.isEmpty())
        return;
    // Only a text that wraps can make a band taller: a sum, which is always a number, is left unsummed until it prints.
    if (purpose == Purpose::Measure && (!item.wrap || content.is_always_number()))
        return;
    const Value value = content.value(scope_);
    const bool wraps = item.wrap && value.is_text();
    // A block left here keeps a line count of 0 and so its designed height.
    if (purpose == Purpose::Measure ? !wraps : content.repeats(scope_, value))
        return;
    QString text = content.text(value);
    if (text.isEmpty())
        return;
    block.font = content.font(scope_);
    block.align = item.align != Align::Automatic ? item.align : value.is_number() ? Align::Right : Align::Left;
    // The floor of 1 keeps the scale factors below positive when the padding takes up the whole
    // width.
    const double room = std::max(1.0, item.rect.width() - 2 * item.padding().width());
    if (wraps) {
        // Measuring needs only the number of lines.
        const auto wrap = [&] {
            if (purpose == Purpose::Measure) {
                block.line_count = meter_.line_count(text, block.font, room);
            } else {
                block.lines = meter_.wrap(text, block.font, room);
                block.line_count = int(block.lines.size());
            }
        };
        wrap();
        // A number wider than the room would be broken across lines, so the font shrinks until the
        // widest fits and the text is wrapped anew. With room 40 and a number 50 wide the font
        // becomes 0.8 of its size.
        if (const double number = block.line_count > 1 ? widest_number(text, block.font) : 0; number > room) {
            block.font.size *= room / number;
            wrap();
        }
        return;
    }
    block.lines << text.replace('\n', ' ').remove('\r');
    block.line_count = 1;
    if (const double width = meter_.width(text, block.font); width > room + touch)
        block.font.size *= room / width;
}

// Any word without letters counts as a number, so dates and amounts with signs do too. Only plain
// spaces part words: digits grouped by no-break spaces are measured as one.
double Typesetter::widest_number(const QString& text, const Font& font) {
    constexpr int longest_number = 40;
    double widest = 0;
    for (const QString& word : QString(text).replace('\n', ' ').split(' '))
        if (word.size() <= longest_number && std::ranges::none_of(word, [](QChar letter) { return letter.isLetter(); }))
            widest = std::max(widest, meter_.width(word, font));
    return widest;
}

/// Moves down what lies below an item that grew, extends the frames around it, and returns how much the band grows.
double Typesetter::grow(double band_height) {
    // Who lies below or inside whom is judged by the designed rectangles, as those in the blocks
    // are already moving.
    const auto designed = [](const Block& block) -> const QRectF& { return block.content->item().rect; };
    const auto sunk = [&](const Block& block) { return block.rect.bottom() - designed(block).bottom(); };
    double growth = 0;
    for (Block& block : blocks_) {
        double shift = 0;
        // The blocks above are final by now, so shifts pass on: if one designed to end at 10 ends
        // at 25, the item under it sinks by 15, and so does the one under that.
        for (const Block& above : std::span(blocks_.data(), &block))
            if (designed(above).bottom() <= designed(block).top() + touch && share_width(above.rect, block.rect))
                shift = std::max(shift, sunk(above));
        block.rect.translate(0, shift);
        growth = std::max(growth, sunk(block));
    }
    for (Block& frame : blocks_) {
        const QRectF& own = designed(frame);
        if (!is_frame(frame.content->item()))
            continue;
        // A frame that reaches the foot of the band follows its whole growth; another one follows
        // only itself, what it encloses and its level neighbours, which keeps the cells of a row
        // equally deep.
        double depth = own.bottom() >= band_height - touch ? growth : sunk(frame);
        for (const Block& inner : blocks_) {
            const QRectF& other = designed(inner);
            const bool level =
                std::abs(other.top() - own.top()) < touch && std::abs(other.bottom() - own.bottom()) < touch;
            if (level || own.adjusted(-touch, -touch, touch, touch).contains(other))
                depth = std::max(depth, sunk(inner));
        }
        frame.rect.setBottom(own.bottom() + depth);
    }
    return growth;
}

// The blocks are set again because measuring stores no lines and another band may have been set
// since.
void Typesetter::draw(const CompiledBand& band, const Slice& slice, Page& page) {
    set(band, Purpose::Draw);
    for (const Block& block : blocks_) {
        draw_frame(block, slice, page);
        draw_picture(block, slice, page);
        draw_text(block, slice, page);
    }
}

void Typesetter::draw_frame(const Block& block, const Slice& slice, Page& page) const {
    const Item& item = block.content->item();
    if ((!item.rule && !is_frame(item)) || block.rect.bottom() < slice.from || block.rect.top() >= slice.to)
        return;
    // A frame that crosses a cut is drawn on both pages, each time only the part within the slice.
    QRectF rect = block.rect;
    rect.setTop(std::max(rect.top(), slice.from));
    rect.setBottom(std::min(rect.bottom(), slice.to));
    rect.translate(shift_of(slice));
    if (item.shade)
        page.shades.push_back(rect);
    std::ranges::copy(rules_of(item, rect), std::back_inserter(page.rules));
}

void Typesetter::draw_text(const Block& block, const Slice& slice, Page& page) {
    const Item& item = block.content->item();
    const QSizeF padding = item.padding();
    const QRectF inner = block.rect.adjusted(padding.width(), padding.height(), -padding.width(), 0);
    double top = inner.top();
    const auto put = [&](QString text, const Font& font, double line_height, Align align, bool muted) {
        if (!text.isEmpty() && lies_in(slice, top)) {
            const double width = meter_.width(text, font);
            const double indent = (inner.width() - width) * (align == Align::Right    ? 1
                                                             : align == Align::Center ? 0.5
                                                                                      : 0);
            const QPointF origin(inner.left() + indent, top + baseline * line_height);
            page.texts.push_back({text.replace(QChar::Nbsp, ' '), origin + shift_of(slice), width, align, font, muted});
        }
        // Moves on even when the line was empty or outside the slice, so that each line has the
        // same place in the band whichever slice is drawn.
        top += line_height;
    };
    if (!item.label.isEmpty()) {
        const QString label = block.content->label(scope_);
        Font font = label_font;
        // A label shrinks to fit but not below half its size, and is never enlarged: 30 of room
        // for a width of 40 gives 0.75.
        font.size *= std::clamp(inner.width() / std::max(1.0, meter_.width(label, font)), 0.5, 1.0);
        put(label, font, label_font.line_height(), item.align == Align::Automatic ? block.align : item.align, true);
    }
    // Lines advance by the item's own font, even where the block's font was made smaller to fit.
    for (const QString& line : block.lines)
        put(line, block.font, item.font.line_height(), block.align, item.muted);
}

/// A picture that cannot be found leaves its place empty: a missing logo must not stop an invoice.
void Typesetter::draw_picture(const Block& block, const Slice& slice, Page& page) {
    const Item& item = block.content->item();
    // A picture is not cut: it goes whole to the slice that holds its top.
    if (item.image.isEmpty() || !lies_in(slice, block.rect.top()))
        return;
    const QString name = block.content->image(scope_);
    // A failed load stays in the map as a null image, so each name is tried just once. The
    // layout's own images come first, then the built-in ones, then the name as a path.
    const auto [entry, is_new] = images_.try_emplace(name);
    QImage& image = entry->second;
    if (is_new && layout_.images.contains(name))
        image.loadFromData(layout_.images.at(name));
    else if (is_new && !image.load(":/reports/" + name))
        image.load(name);
    if (image.isNull())
        return;
    QRectF rect(block.rect.topLeft(), QSizeF(image.size()).scaled(block.rect.size(), Qt::KeepAspectRatio));
    if (item.align == Align::Right)
        rect.moveRight(block.rect.right());
    else if (item.align == Align::Center)
        rect.moveCenter(block.rect.center());
    page.pictures.push_back({rect.translated(shift_of(slice)), image});
}

}
