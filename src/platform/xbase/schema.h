#pragma once

#include "platform/xbase/field.h"

#include <memory>
#include <span>
#include <vector>

namespace vorn {

/// One column of a row set, as found in a table's header or made at run time.
struct Column {
    Column(QString name, FieldType type, int width, int decimals = 0);
    Column(const AnyField& field);
    bool operator==(const Column&) const = default;

    QString name; ///< In capitals.
    FieldType type;
    int width;
    int decimals;
};

class Schema;
using SchemaPointer = std::shared_ptr<const Schema>;

/// The ordered columns that the rows of one row set share. Names compare without case.
class Schema {
public:
    static SchemaPointer make(std::vector<Column> columns);
    static SchemaPointer make(std::span<const AnyField> columns);

    /// These columns followed by further ones: the usual shape of a table's rows with computed values beside them.
    SchemaPointer extended(std::vector<Column> further) const;

    const std::vector<Column>& columns() const;
    /// The column's position, or -1.
    int index_of(const AnyField& field) const;
    int index_of(const QString& name) const;
    bool has_field(const AnyField& field) const { return index_of(field) >= 0; }
    bool has_field(const QString& name) const { return index_of(name) >= 0; }
};

}
