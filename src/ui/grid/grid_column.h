#pragma once

#include "platform/xbase/row_value.h"
#include "ui/controls/input.h"

#include <QRgb>

namespace vorn {

/// The colours that carry a meaning in lists.
namespace colours {
inline constexpr QRgb light_blue = qRgb(128, 192, 255);
inline constexpr QRgb light_cyan = qRgb(192, 255, 255);
inline constexpr QRgb light_green = qRgb(192, 255, 192);
inline constexpr QRgb light_red = qRgb(255, 192, 192);
inline constexpr QRgb light_yellow = qRgb(255, 255, 192);
inline constexpr QRgb violet = qRgb(128, 128, 192);
inline constexpr QRgb grey = qRgb(223, 223, 223);
inline constexpr QRgb dark_red = qRgb(128, 0, 0);
}

/// A colour for the cells of the rows that meet a condition. Of several that apply, the last declared wins.
struct ColourRule {
    QRgb colour;
    RowFilter applies;
};

enum class Sorting { Alternating, Ascending, Descending };

/// The declaration of one column of a grid. It is made by `column`.
class GridColumn {
public:
    GridColumn(QString head, RowValue value, QString picture);
    explicit GridColumn(Input& editor);

    /// A click on the header sorts by the column's value.
    GridColumn& sorts(Sorting sorting = Sorting::Alternating) { return sorts_by({value_.sort_key()}, sorting); }
    /// An empty order is that of the records.
    GridColumn& sorts_by(Order order, Sorting sorting = Sorting::Alternating) {
        return order_ = std::move(order), sorting_ = sorting, *this;
    }

    GridColumn& background(QRgb colour, RowFilter when = {}) { return backgrounds_.push_back({colour, when}), *this; }
    GridColumn& text_colour(QRgb colour, RowFilter when = {}) { return text_colours_.push_back({colour, when}), *this; }
    /// In characters, in place of the width that the picture or the field gives.
    GridColumn& width(int characters) { return characters_ = characters, *this; }
    /// Takes the room that the other columns leave. Without one, the widest text column does.
    GridColumn& stretch() { return stretches_ = true, *this; }

    /// A column that is left out cannot be brought back by the column chooser.
    GridColumn& visible_when(Predicate holds) { return visible_when_ = std::move(holds), *this; }
    GridColumn& visible_if(bool holds) {
        return visible_when([holds] { return holds; });
    }
    GridColumn& head_from(std::function<QString()> head) { return head_from_ = std::move(head), *this; }

    /// The user ticks this logical field by a click or the space bar. `may` is asked first and `changed` runs
    /// afterwards, both with the row current.
    GridColumn& tickable(Action changed = {}, Predicate may = {}) {
        return tickable_ = true, ticked_ = std::move(changed), may_tick_ = std::move(may), *this;
    }
    /// In place of the grid's `on_pick`. F4 does it too.
    GridColumn& on_double_click(Action action) { return double_click_ = std::move(action), *this; }
    /// A left click in a cell of the column does this with its row current, in place of opening the cell's box for
    /// typing; the box is then open on what the action left. A double click does it once, as for a tick.
    GridColumn& on_click(Action action) { return click_ = std::move(action), *this; }
    /// In place of the column chooser.
    GridColumn& on_header_menu(Action action) { return header_menu_ = std::move(action), *this; }

    /// The name of the field shown; empty for a computed value.
    const QString& name() const { return value_.shape().name; }
    const RowValue& value() const { return value_; }
    const QString& picture() const { return picture_; }
    QString head() const { return head_from_ ? head_from_() : head_; }
    /// A cell as the user reads it.
    QString text_of(const Row& row) const;
    int characters() const;
    bool is_offered() const { return !visible_when_ || visible_when_(); }

private:
    friend class KhGrid;
    friend class GridView;

    QString head_;
    RowValue value_;
    QString picture_;
    Input* editor_ = nullptr;
    std::optional<Order> order_;
    Sorting sorting_ = Sorting::Alternating;
    std::vector<ColourRule> backgrounds_;
    std::vector<ColourRule> text_colours_;
    int characters_ = 0;
    bool stretches_ = false;
    Predicate visible_when_;
    std::function<QString()> head_from_;
    bool tickable_ = false;
    Action ticked_;
    Predicate may_tick_;
    Action double_click_;
    Action click_;
    Action header_menu_;
};
using GridColumns = std::vector<GridColumn>;

inline constexpr auto amount_picture = "999 999 999.99";

/// A column that only shows: a field, or a function of the row. Logical values show as check boxes, and fields with
/// decimals are grouped by thousands unless a picture says otherwise.
GridColumn column(QString head, RowValue value, QString picture = {});
/// A column edited in a box, which is bound to a bare field of the grid's rows and lends its caption to the header. The
/// box's rules and conditions are those of each cell: `column(amount("Dal", DOKLAD::DAL).on_leave(...))`.
GridColumn column(Input& editor);

}
