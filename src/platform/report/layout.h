#pragma once

#include "platform/base/error.h"

#include <QRectF>
#include <map>
#include <vector>

/// All lengths are millimetres, font sizes points. docs/reports.md explains each key.
namespace vorn::reports {

/// A layout is damaged or names something unknown. The message begins with the file and the line.
struct LayoutError : Error {
    LayoutError(const QString& place, const QString& problem,
                std::source_location where = std::source_location::current())
        : Error("Sestava " + place + ": " + problem, where) {}
};

enum class Align { Automatic, Left, Center, Right };
enum class Typeface { Sans, Serif, Mono };

struct Font {
    Typeface face = Typeface::Sans;
    double size = 8.5;
    bool bold = false;
    bool italic = false;

    double line_height() const;
    auto operator<=>(const Font&) const = default;
};

inline constexpr Font label_font{.size = 6.5};

/// One thing on a band: a text, a value, a rule, a picture, or only a frame.
struct Item {
    QRectF rect; ///< Within its band.
    QString text;
    QString value;
    QString picture;
    QString label;
    QString image;
    QString when;
    QString bold_when;
    QString border; ///< Letters of "ltrb".
    Font font;
    Align align = Align::Automatic;
    bool rule = false;
    bool shade = false;
    bool muted = false;
    bool wrap = true;
    bool blank_zero = false;
    bool once = false;

    QString column; ///< The column it stands under, until the columns are placed.
    QString place;  ///< File and line, for messages.

    /// The room between its edges and its text.
    QSizeF padding() const;
    double height_for(int lines) const;
    bool operator==(const Item&) const = default;
};

/// A strip across the page that prints as a whole.
struct Band {
    std::vector<Item> items;
    double height = 0;
    QString when;
    bool keep = false; ///< On one page with the next band.
    bool new_page = false;
    QString place;

    /// Until the columns are placed: the text that spans the room left of the items under columns.
    std::optional<Item> caption;
    bool totals = false;
    /// Set as the columns are placed for a job: the band prints for every row and is as tall as designed on each,
    /// since none of its texts wraps.
    bool steady = false;

    bool operator==(const Band&) const = default;
};
using Section = std::vector<Band>;

struct Group {
    QString by;
    QString when;
    Section header;
    Section continued; ///< Tops the further pages of the group.
    Section footer;
    bool new_page = false;
    bool document = false;
    QString place;

    bool operator==(const Group&) const = default;
};

/// A column of the short form; `place_columns` turns it into items.
struct ListColumn {
    Item cell; ///< Its `column` is the column's name.
    QString head;
    QString over;
    QString total;
    QString when;
    double width = 0;
    bool stretch = false;

    bool operator==(const ListColumn&) const = default;
};

/// The look of a print, with all that it extends and includes resolved.
struct Layout {
    static constexpr double widest_margin = 35;

    QString name;
    QString title;
    QString selection;
    bool a5 = false;
    bool landscape = false;
    bool twice = false;
    double margin = 12;
    std::map<QString, QString> defines; ///< By their names in capitals.
    std::map<QString, QByteArray> images;

    std::vector<ListColumn> columns;
    Band line; ///< What governs the line of columns.
    std::vector<Group> groups;
    Section page_head, head, column_heads, detail, empty, summary, foot, page_foot;

    QSizeF paper() const;
    /// The paper, or the half of it that one copy takes.
    QSizeF panel() const;
    double width() const { return panel().width() - 2 * margin; }

    /// Every section, top to bottom, with the caption that the designer shows.
    std::vector<std::pair<QString, Section*>> sections();
    bool operator==(const Layout&) const = default;
};

}
