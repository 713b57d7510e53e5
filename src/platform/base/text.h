#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QStringList>

namespace vorn {

// Exactly `width` characters: filled on the named side, or cut at the end.
QString pad_right(const QString& text, int width, QChar fill = u' ');
QString pad_left(const QString& text, int width, QChar fill = u' ');
QString pad_center(const QString& text, int width, QChar fill = u' ');
/// `zero_padded(42, 5)` is "00042". A longer number is not cut.
QString zero_padded(qint64 number, int width);

// Blanks only; QString::trimmed also takes tabs and line breaks.
QString trim_right(const QString& text);
QString trim_left(const QString& text);
bool is_blank(const QString& text);

/// `length` characters from the position `first`, counted from 1 as file formats do; shorter where the text ends.
QString cut(const QString& text, int first, int length = -1);
QString digits_of(const QString& text);
/// At least one character, and only 0 to 9.
bool is_digits(const QString& text);
/// Breaks at CR LF, LF or CR. A last line break adds no empty line.
QStringList split_lines(const QString& text);
/// The trimmed parts that are not blank.
QString join_filled(const QStringList& parts, const QString& separator = " ");

/// The number that the text begins with, after blanks: a sign, digits, a point or comma, digits. 0 when there is none.
Decimal number_from_text(const QString& text);
/// Day, month and year with any separators, or as ddmmyy or ddmmyyyy; also yyyy-mm-dd. A two-digit year lies in 1950
/// to 2049. Empty when it is no date.
Date date_from_text(const QString& text);

/// The text without its Czech diacritics, for files that need plain letters. The length stays.
QString winnic(const QString& text);

}
