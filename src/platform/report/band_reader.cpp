/*
 * Turns the rows of a TOML layout into bands of placed items. `section` walks the list and splices
 * in included files, `row` tells a gap, a cell, a list of cells and a table apart, and `cells`
 * reads its nodes and shares the width among them. A cell with rows of its own goes to `stack`,
 * which calls `section` again with the narrower width and flattens the result into the outer band.
 * Rows set under columns stay unfinished: their items name a column, and the caption waits in the
 * band until the columns have widths.
 */
#include "platform/report/band_reader.h"

namespace vorn::reports {
namespace {

// The values index both `styles` and the sizes in `apply`, so a new style needs an entry at the
// same position in each.
enum Style { Title, Heading, Small, Signature };
constexpr const char* styles[] = {"title", "heading", "small", "signature"};

constexpr double gap_above_group = 1.4;
constexpr double gap_below_totals = 0.8;
constexpr double smallest_font = 4;
constexpr double largest_font = 96;

void apply(Style style, Item& item) {
    constexpr double sizes[] = {14, 10.5, 7, 7.5};
    item.font.size = sizes[style];
    item.font.bold = style == Title || style == Heading;
    item.muted = style == Small;
    if (style == Signature) {
        item.border = "t";
        item.align = Align::Center;
    }
}

// Line ends are counted in `text` alone: "a\nb" takes two lines, while a `value` counts as one.
double natural_height(const Item& item) {
    constexpr double picture_height = 15;
    if (item.rule)
        return 1;
    return item.image.isEmpty() ? item.height_for(int(item.text.count('\n')) + 1) : picture_height;
}

/// Of two neighbours under "x" and "not x" only one prints, so they share one place.
bool is_alternative(const QString& when, const QString& before) {
    // Compares the conditions as written: "not paid" pairs with "paid", but "not (paid)" does not.
    return !before.isEmpty() && (when == "not " + before || before == "not " + when);
}

// The pointers lead into the parsed document and own nothing, so they must not outlive it.
std::vector<const toml::node*> nodes_of(const toml::array& list) {
    std::vector<const toml::node*> nodes;
    for (const toml::node& node : list)
        nodes.push_back(&node);
    return nodes;
}

/// What a frame hands down to the cells inside it: the font, but nothing that is drawn.
Item font_of(const Item& item) {
    // `when` is left out because `stack` itself joins the frame's condition to the inner items.
    return {.bold_when = item.bold_when, .font = item.font, .align = item.align, .muted = item.muted};
}

}

struct BandReader::Cell {
    Item item;
    const toml::node* rows = nullptr;
    // Set by `at`: the cell keeps its own rectangle and takes no part in sharing the width.
    bool placed = false;
    bool alternative = false; ///< Lies over the cell before it.
};

BandReader::BandReader(LayoutSources& sources, double width, Font font)
    : sources_(sources), width_(width), font_(font) {}

Item BandReader::plain(const QString& place) const {
    return {.font = font_, .place = place};
}

Item BandReader::item(Fields& fields, Item item) {
    // The style goes in first and the keys after it, so that a key wins: "heading" with size = 12
    // gives 12, not 10.5.
    if (const auto style = fields.choice("style", styles))
        apply(Style(*style), item);
    bool box = false;
    fields.read("box", box);
    if (box)
        item.border = "ltrb";
    fields.read(keys::item_texts, item);
    fields.read(keys::item_flags, item);
    fields.read(keys::font_flags, item.font);
    fields.read("size", item.font.size);
    item.font.size = std::clamp(item.font.size, smallest_font, largest_font);
    if (const auto align = fields.choice("align", keys::alignments))
        item.align = Align(*align);
    if (const auto face = fields.choice("font", keys::typefaces))
        item.font.face = Typeface(*face);
    return item;
}

Section BandReader::section(const toml::node& rows) {
    return section(rows, width_, plain({}));
}

Section BandReader::section(const toml::node& rows, double width, const Item& inherited) {
    Section bands;
    for (const toml::node& node : list_of(rows)) {
        // The rows of an included file take the place of the table that names it, with the same
        // width and font, and may include files in turn.
        if (!node.is_table() || !node.as_table()->contains("include")) {
            bands.push_back(row(node, width, inherited));
            continue;
        }
        Fields fields(node);
        const toml::table& file = sources_.open_named(*fields.take("include"));
        fields.expect_no_more();
        if (!file.contains("rows"))
            throw LayoutError(place_of(node), "vkládaný soubor nemá údaj rows.");
        std::ranges::move(section(*file.get("rows"), width, inherited), std::back_inserter(bands));
    }
    return bands;
}

Section BandReader::header(const toml::node& rows, bool outermost) {
    if (rows.is_string())
        return {caption(text_of(rows), place_of(rows), outermost)};
    Section bands = section(rows);
    // A text as the first row gave exactly one band in `section`, so the front band is the one to
    // replace.
    if (const toml::node* first = list_of(rows).get(0); first && first->is_string())
        bands.front() = caption(text_of(*first), place_of(*first), outermost);
    return bands;
}

Section BandReader::footer(const toml::node& rows, bool emphasised) {
    if (rows.is_string())
        return {totals(text_of(rows), place_of(rows), emphasised)};
    // A boolean, true or false, gives no bands here.
    return rows.is_boolean() ? Section() : section(rows);
}

Band BandReader::caption(const QString& text, const QString& place, bool emphasised) const {
    Item item = plain(place);
    item.text = text;
    item.font.bold = true;
    item.font.size += emphasised ? 1 : 0;
    item.rect = {0, gap_above_group, width_, item.height_for(1)};
    return {.items = {item}, .height = item.rect.bottom(), .place = place};
}

// The text goes to `band.caption` instead of the items, because its width depends on where the
// first amount stands, which is known once the columns are set. The `totals` mark asks for the
// columns' totals to be added then.
Band BandReader::totals(const QString& text, const QString& place, bool emphasised) const {
    Item caption = plain(place);
    caption.text = text;
    caption.font.bold = true;
    caption.rect = {0, 0, width_, caption.height_for(1)};
    const Item ground{.rect = caption.rect, .border = emphasised ? "tb" : "t", .shade = emphasised, .place = place};
    return {.items = {ground},
            .height = caption.rect.height() + gap_below_totals,
            .place = place,
            .caption = caption,
            .totals = true};
}

Band BandReader::row(const toml::node& node, double width, const Item& inherited) {
    if (node.is_number())
        return {.height = number_of(node), .place = place_of(node)};
    if (node.is_table())
        return table_row(node, width, inherited);
    return cells(node.is_array() ? nodes_of(*node.as_array()) : std::vector{&node}, width, inherited);
}

Band BandReader::table_row(const toml::node& node, double width, const Item& inherited) {
    Fields fields(node);
    Band band;
    if (!fields.has("cells") && !fields.has("under") && !fields.has("totals")) {
        // A single cell: its condition is the row's, so that it leaves no gap.
        band = cells({&node}, width, inherited);
        // `cells` has read this same table through a reader of its own and rejected unknown keys
        // there, so that check is not repeated here.
        fields.read("when", band.when);
        fields.read(keys::band_flags, band);
        return band;
    }
    QString when;
    double height = 0;
    fields.read("when", when);
    fields.read("height", height);
    Item shared = inherited;
    shared.place = place_of(node);
    if (const toml::node* list = fields.take("cells")) {
        band = cells(nodes_of(list_of(*list)), width, item(fields, shared), height);
    } else {
        // Replaces the inherited boldness, but ahead of `item`, so that a style given on the row
        // can still change it.
        shared.font.bold = fields.has("totals");
        band = column_row(fields, item(fields, shared));
    }
    band.when = when;
    band.place = shared.place;
    band.height = std::max(band.height, height);
    fields.read(keys::band_flags, band);
    fields.expect_no_more();
    return band;
}

Band BandReader::column_row(Fields& fields, Item caption) const {
    Band band;
    fields.read("totals", band.totals);
    // Border and shade belong to the whole row. Left on the caption they would follow its
    // rectangle, which may get narrower later; a separate item carries them across the full width.
    const QString border = std::exchange(caption.border, {});
    const bool shade = std::exchange(caption.shade, false);
    band.height = natural_height(caption);
    caption.rect = {0, 0, width_, band.height};
    if (band.totals || shade || !border.isEmpty())
        band.items.push_back(
            {.rect = caption.rect, .border = border.isEmpty() && band.totals ? "t" : border, .shade = shade});
    if (const toml::node* under = fields.take("under")) {
        for (const auto& [name, node] : table_of(*under)) {
            // Takes the caption's font but not its alignment, which comes from the column unless
            // the cell gives one. The rectangle is the whole row's until the column's left edge
            // and width are known.
            Item cell = font_of(caption);
            cell.align = Align::Automatic;
            if (node.is_table()) {
                Fields own(node);
                cell = item(own, cell);
                own.expect_no_more();
            } else {
                cell.value = text_of(node);
            }
            cell.rect = caption.rect;
            cell.column = QString::fromUtf8(name.str());
            cell.place = place_of(node);
            band.items.push_back(cell);
        }
    }
    band.caption = caption;
    return band;
}

BandReader::Cell BandReader::cell(const toml::node& node, const Item& inherited) const {
    Cell cell{inherited};
    cell.item.place = place_of(node);
    double width = 0;
    double height = 0;
    if (node.is_number()) {
        // A bare number is a gap: it uses up width and, having nothing to show, is dropped by
        // `cells`.
        cell.item = {};
        cell.item.rect.setWidth(number_of(node));
        return cell;
    }
    if (!node.is_table()) {
        cell.item.text = text_of(node);
        cell.item.rect.setHeight(natural_height(cell.item));
        return cell;
    }
    Fields fields(node);
    cell.item = item(fields, cell.item);
    cell.rows = fields.take("rows");
    fields.read("width", width);
    fields.read("height", height);
    // Width 0 means a share of what the row has left.
    cell.item.rect = {0, 0, width, height > 0 ? height : natural_height(cell.item)};
    if (const toml::node* at = fields.take("at")) {
        const toml::array& numbers = list_of(*at);
        if (numbers.size() != 4)
            throw LayoutError(place_of(*at), "očekává se at = [x, y, šířka, výška].");
        cell.item.rect = {number_of(numbers[0]), number_of(numbers[1]), number_of(numbers[2]), number_of(numbers[3])};
        cell.placed = true;
    }
    for (const auto& key : keys::band_flags)
        fields.take(key.name); // They belong to the row of a single cell.
    fields.expect_no_more();
    return cell;
}

/// The items of the rows inside a cell. The cell grows to hold them.
std::vector<Item> BandReader::stack(Cell& cell) {
    Item& frame = cell.item;
    // Inner items bring the default padding themselves, so the frame insets them just by what its
    // own padding has beyond that.
    const QSizeF inset = frame.padding() - Item().padding();
    double top = inset.height() + (frame.label.isEmpty() ? 0 : label_font.line_height());
    double bottom = top;
    QString before;
    std::vector<Item> items;
    for (Band& band : section(*cell.rows, frame.rect.width() - 2 * inset.width(), font_of(frame))) {
        // Both rows of a pair start at the same `top`, and `bottom` follows the taller: heights 5
        // and 8 put the next row 8 below. Clearing `before` ends the pair, so that a third row
        // cannot lie over the second.
        const bool alternative = is_alternative(band.when, before);
        before = alternative ? QString() : band.when;
        top = alternative ? top : bottom;
        for (Item& item : band.items) {
            item.rect.translate(frame.rect.left() + inset.width(), frame.rect.top() + top);
            // The inner bands are dissolved, so their conditions must move to the items. Item a in
            // band b in frame c ends with "(c) and ((b) and (a))".
            for (const QString& outer : {band.when, frame.when})
                if (!outer.isEmpty())
                    item.when = item.when.isEmpty() ? outer : "(" + outer + ") and (" + item.when + ")";
            items.push_back(item);
        }
        bottom = std::max(bottom, top + band.height);
    }
    frame.rect.setHeight(std::max(frame.rect.height(), bottom + inset.height()));
    return items;
}

Band BandReader::cells(const std::vector<const toml::node*>& nodes, double width, const Item& inherited,
                       double height) {
    std::vector<Cell> row;
    double spare = width;
    int sharing = 0;
    for (const toml::node* node : nodes) {
        const QString before = row.empty() || row.back().alternative ? QString() : row.back().item.when;
        Cell& added = row.emplace_back(cell(*node, inherited));
        added.alternative = is_alternative(added.item.when, before);
        if (added.placed || added.alternative)
            continue;
        // Widths 40, 0 and 0 on 190 leave 150 for two sharing cells, 75 each. Placed cells and
        // alternatives have skipped this step and cost nothing.
        spare -= added.item.rect.width();
        sharing += added.item.rect.width() == 0;
        // The tolerance lets widths pass that exceed the whole merely by rounding.
        if (spare < -0.01)
            throw LayoutError(place_of(*node), "buňky řádku jsou širší než strana.");
    }

    Band band{.height = height, .place = nodes.empty() ? QString() : place_of(*nodes.front())};
    std::vector<Item> inner;
    QRectF previous;
    for (Cell& cell : row) {
        QRectF& rect = cell.item.rect;
        // An alternative copies the place of the last cell in the flow, and other cells follow on
        // from it. A cell of width 0 has counted itself in `sharing`, so for it the divisor is at
        // least 1.
        if (!cell.placed && cell.alternative)
            rect = {previous.left(), 0, previous.width(), rect.height()};
        else if (!cell.placed)
            previous = rect = {previous.right(), 0, rect.width() > 0 ? rect.width() : spare / sharing, rect.height()};
        // `stack` needs the final left edge and width, and may raise the height that the next step
        // reads.
        if (cell.rows)
            std::ranges::move(stack(cell), std::back_inserter(inner));
        band.height = std::max(band.height, rect.bottom());
    }
    // A loop of its own, as the band's height is final after the last cell. Stretching to it lines
    // the borders up; pictures and placed cells keep their height.
    for (Cell& cell : row) {
        Item& item = cell.item;
        if (!cell.placed && item.image.isEmpty())
            item.rect.setHeight(band.height);
        // A frame with nothing to draw is dropped, yet its height has counted and its inner items
        // stay.
        const bool shows =
            item.rule || item.shade || !(item.text + item.value + item.label + item.image + item.border).isEmpty();
        if (shows)
            band.items.push_back(item);
    }
    std::ranges::move(inner, std::back_inserter(band.items));
    return band;
}

}
