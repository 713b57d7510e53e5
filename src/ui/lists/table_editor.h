#pragma once

#include <QStringList>

namespace vorn {

class Kh;
class Table;

/// Shows the rows of an open table in a grid in which every cell can be edited, each change stored at once, and
/// returns when the user closes the window. No fields: all of them, in their stored order.
void edit_table(Kh& kh, Table& table, const QStringList& fields = {}, const QString& caption = {});

}
