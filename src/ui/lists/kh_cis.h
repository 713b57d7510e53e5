#pragma once

#include "platform/xbase/cursor.h"

#include <deque>

namespace vorn {

class Kh;

/// "Oprava číselníku": a generic editor of a code list over a cursor of its table, in the cursor's order. The first
/// column is the key, which the code box finds, adds or recalls.
class KhCis {
public:
    /// Without an edit form the grid is edited in place; with one, "oprava" opens it on the locked record.
    KhCis(Kh& kh, Cursor& table, QString cform = {});

    /// A column bound to a field of the table. The mask "CHECK" makes a check box; a width is in characters.
    void pridejsl(const QString& source, const QString& caption, const QString& mask = {}, int width = 0);
    /// Shows the editor and returns when it is closed.
    void spusti();

    /// What the code box does with a typed key: completes an EAN code, then finds the record, recalls a deleted one,
    /// or adds one after asking.
    void take_key(const Value& typed);
    void vymaz();

private:
    struct Added {
        AnyField field;
        QString caption;
        QString mask;
        int width;
    };

    void oprava();

    Kh& kh_;
    Cursor& table_;
    QString cform_;
    std::deque<QByteArray> names_;
    std::vector<Added> columns_;
};

}
