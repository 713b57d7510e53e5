#pragma once

#include "platform/report/toml_fields.h"

namespace vorn::reports {

/// Reads the rows of a layout file as bands, giving every cell its place.
class BandReader {
public:
    BandReader(LayoutSources& sources, double width, Font font);

    Section section(const toml::node& rows);
    /// A group's header; a caption in its first row is set in the house style.
    Section header(const toml::node& rows, bool outermost);
    /// A footer or the summary; a lone caption comes with the totals.
    Section footer(const toml::node& rows, bool emphasised);
    Band caption(const QString& text, const QString& place, bool emphasised) const;
    Band totals(const QString& text, const QString& place, bool emphasised) const;
    /// Takes the keys of a cell from `fields`; those missing stay as in `inherited`.
    static Item item(Fields& fields, Item inherited);
    Item plain(const QString& place) const;

private:
    struct Cell;
    Section section(const toml::node& rows, double width, const Item& inherited);
    Band row(const toml::node& node, double width, const Item& inherited);
    Band table_row(const toml::node& node, double width, const Item& inherited);
    Band column_row(Fields& fields, Item caption) const;
    Band cells(const std::vector<const toml::node*>& nodes, double width, const Item& inherited, double height = 0);
    Cell cell(const toml::node& node, const Item& inherited) const;
    std::vector<Item> stack(Cell& cell);

    LayoutSources& sources_;
    double width_;
    Font font_;
};

}
