#include "platform/report/text_meter.h"

#include "platform/base/text.h"

#include <QFontMetricsF>

namespace vorn::reports {
namespace {

constexpr double dots_per_point = dots_per_inch / 72.0;

}

QString family_of(Typeface face) {
    constexpr const char* families[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
    return families[int(face)];
}

QFont to_qfont(const Font& font) {
    QFont result(family_of(font.face));
    result.setPixelSize(std::max(1, qRound(font.size * dots_per_point)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::PreferNoShaping); // No ligatures: a file's text can be searched.
    return result;
}

double TextMeter::letter_width(QChar letter, const Font& font) {
    constexpr double measured_size = 120;
    // A width depends only on the installed fonts, so the meters of a thread share what they measured: a run of
    // invoices sets each one with a meter of its own.
    thread_local std::unordered_map<unsigned, double> widths;
    const unsigned key = letter.unicode() << 4 | unsigned(font.face) << 2 | font.bold << 1 | font.italic;
    const auto [entry, is_new] = widths.try_emplace(key);
    if (is_new)
        entry->second = QFontMetricsF(to_qfont({font.face, measured_size, font.bold, font.italic}))
                            .horizontalAdvance(QString(letter)) /
                        measured_size / dots_per_millimetre;
    return entry->second;
}

double TextMeter::width(QStringView text, const Font& font) {
    double sum = 0;
    for (const QChar letter : text)
        sum += letter_width(letter, font);
    return sum * font.size;
}

QStringList TextMeter::wrap(const QString& text, const Font& font, double width) {
    constexpr double tolerance = 0.01;
    QStringList lines;
    for (const QString& paragraph : split_lines(text)) {
        qsizetype start = 0;
        qsizetype last_blank = -1;
        double taken = 0;
        for (qsizetype at = 0; at < paragraph.size(); ++at) {
            if (paragraph[at] == ' ')
                last_blank = at;
            taken += letter_width(paragraph[at], font) * font.size;
            if (taken <= width + tolerance || at == start)
                continue;
            const qsizetype end = last_blank > start ? last_blank : at;
            lines << trim_right(paragraph.mid(start, end - start));
            for (start = end; start < paragraph.size() && paragraph[start] == ' ';)
                ++start;
            at = start - 1;
            taken = 0;
        }
        if (start == 0 || start < paragraph.size())
            lines << paragraph.mid(start);
    }
    return lines;
}

}
