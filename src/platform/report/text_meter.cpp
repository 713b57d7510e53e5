#include "platform/report/text_meter.h"

#include "platform/base/text.h"

#include <QFontMetricsF>

#include <array>
#include <unordered_map>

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

namespace {

/// The widths of letters in a font of one point, measured once a thread: the meters of a thread share what they
/// measured, since a width depends only on the installed fonts, and a run of invoices sets each one with a meter of
/// its own.
class LetterWidths {
public:
    explicit LetterWidths(const Font& font) : variant_(unsigned(font.face) << 2 | font.bold << 1 | font.italic) {
        Tables& tables = this_thread();
        near_ = tables.near[variant_].data();
        far_ = &tables.far;
        font_ = {font.face, measured_size, font.bold, font.italic};
    }

    double operator()(QChar letter) {
        const char16_t code = letter.unicode();
        if (code < near_letters) {
            double& width = near_[code];
            if (width < 0)
                width = measure(letter);
            return width;
        }
        const auto [entry, is_new] = far_->try_emplace(unsigned(code) << 4 | variant_);
        if (is_new)
            entry->second = measure(letter);
        return entry->second;
    }

private:
    static constexpr double measured_size = 120;
    /// The letters of Czech and its neighbours are looked up directly; the rest by a map.
    static constexpr char16_t near_letters = 0x180;
    static constexpr int variants = 16;

    struct Tables {
        Tables() {
            for (auto& table : near)
                table.fill(-1);
        }
        std::array<std::array<double, near_letters>, variants> near;
        std::unordered_map<unsigned, double> far;
    };

    static Tables& this_thread() {
        thread_local Tables tables;
        return tables;
    }

    double measure(QChar letter) const {
        return QFontMetricsF(to_qfont(font_)).horizontalAdvance(QString(letter)) / measured_size / dots_per_millimetre;
    }

    unsigned variant_;
    double* near_;
    std::unordered_map<unsigned, double>* far_;
    Font font_;
};

/// Calls `line` with the start and the end of each line that the text wraps into.
template <class Line>
void wrap_lines(const QString& text, const Font& font, double width, const Line& line) {
    constexpr double tolerance = 0.01;
    LetterWidths letter_width(font);
    const auto wrap_paragraph = [&](const QString& paragraph) {
        qsizetype start = 0;
        qsizetype last_blank = -1;
        double taken = 0;
        for (qsizetype at = 0; at < paragraph.size(); ++at) {
            if (paragraph[at] == ' ')
                last_blank = at;
            taken += letter_width(paragraph[at]) * font.size;
            if (taken <= width + tolerance || at == start)
                continue;
            const qsizetype end = last_blank > start ? last_blank : at;
            line(paragraph, start, end, true);
            for (start = end; start < paragraph.size() && paragraph[start] == ' ';)
                ++start;
            at = start - 1;
            taken = 0;
        }
        if (start == 0 || start < paragraph.size())
            line(paragraph, start, paragraph.size(), false);
    };
    // Nearly every text is a single line, which needs no splitting.
    if (std::ranges::none_of(text, [](QChar letter) { return letter == '\n' || letter == '\r'; })) {
        if (!text.isEmpty())
            wrap_paragraph(text);
        return;
    }
    for (const QString& paragraph : split_lines(text))
        wrap_paragraph(paragraph);
}

}

double TextMeter::width(QStringView text, const Font& font) {
    LetterWidths letter_width(font);
    double sum = 0;
    for (const QChar letter : text)
        sum += letter_width(letter);
    return sum * font.size;
}

QStringList TextMeter::wrap(const QString& text, const Font& font, double width) {
    QStringList lines;
    wrap_lines(text, font, width, [&](const QString& paragraph, qsizetype start, qsizetype end, bool broken) {
        // A line that the text was broken after loses its trailing blanks.
        lines << (broken ? trim_right(paragraph.mid(start, end - start)) : paragraph.mid(start, end - start));
    });
    return lines;
}

int TextMeter::line_count(const QString& text, const Font& font, double width) {
    int count = 0;
    wrap_lines(text, font, width, [&](const QString&, qsizetype, qsizetype, bool) { ++count; });
    return count;
}

}
