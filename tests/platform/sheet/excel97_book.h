#pragma once

#include "platform/sheet/little_endian.h"

#include <QStringList>

namespace vorn {

/// Writes a workbook of one sheet record by record, as Excel 97 and later do: texts in UTF-16 or in one byte each, the
/// shared texts running on in continuing records, numbers packed or whole. Damage is made by changing the bytes.
class Excel97Book {
public:
    /// A cell style with a number format; 0 is the general one.
    int style(int format);
    /// A number format of the book's own, from 164 on.
    int format(const QString& code);
    /// The shared texts, with the record broken after `split_after` bytes of its body.
    void shared(const QStringList& texts, int split_after = 8224);
    /// A shared table of one short text many times over, which a hostile book may hold.
    void shared_repeated(const QString& text, int count);
    void date_system_1904();

    Excel97Book& number(int row, int column, double value, int style = 0);
    Excel97Book& packed(int row, int column, quint32 value, int style = 0);
    Excel97Book& packed_row(int row, int column, const std::vector<quint32>& values);
    Excel97Book& shared_label(int row, int column, int index);
    Excel97Book& label(int row, int column, const QString& text);
    Excel97Book& logical(int row, int column, bool value);
    Excel97Book& error(int row, int column);
    Excel97Book& formula_text(int row, int column, const QString& text);
    Excel97Book& formula_number(int row, int column, double value);

    /// The stream of the book's records, and the same inside its container.
    QByteArray stream(const QString& sheet_name = "List1") const;
    QByteArray file(const QString& sheet_name = "List1") const;
    /// A stream shorter than 4096 bytes, in the small sectors that a container keeps for such streams.
    QByteArray small_file() const;

private:
    static QByteArray record(int type, const QByteArray& body);
    static QByteArray cell(int type, int row, int column, int style, const QByteArray& rest);

    QByteArray book_;
    QByteArray cells_;
    std::vector<int> styles_;
    int formats_ = 0;
};

}
