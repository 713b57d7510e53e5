#pragma once

#include <QStringList>

namespace vorn {

class GridColumn;
class Kh;
class Table;
struct AnyField;

/// A grid column that edits a field in the box of its type: a check box for a logical field, else a box with the
/// picture. The field must live as long as the grid.
GridColumn edit_column(const AnyField& field, const QString& head, const QString& picture = {});

/// Shows the rows of an open table in a grid in which every cell can be edited, each change stored at once, and
/// returns when the user closes the window. No fields: all of them, in their stored order.
void edit_table(Kh& kh, Table& table, const QStringList& fields = {}, const QString& caption = {});

}
