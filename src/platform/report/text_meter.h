#pragma once

#include "platform/report/layout.h"

#include <QFont>

namespace vorn::reports {

/// Pages are drawn at this resolution on every device, so that they break alike on screen, on paper and in a file.
inline constexpr int dots_per_inch = 1200;
inline constexpr double dots_per_millimetre = dots_per_inch / 25.4;

QString family_of(Typeface face);
/// Sized in dots.
QFont to_qfont(const Font& font);

/// Measures and wraps text in millimetres. Each letter's width is measured once a thread, which is what makes long
/// listings fast.
class TextMeter {
public:
    double width(QStringView text, const Font& font);
    /// Breaks at line ends and blanks, and within a word only when it is wider than the line.
    QStringList wrap(const QString& text, const Font& font, double width);
    /// How many lines `wrap` gives.
    int line_count(const QString& text, const Font& font, double width);
};

}
