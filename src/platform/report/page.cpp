#include "platform/report/page.h"

#include "platform/report/text_meter.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <map>

namespace vorn::reports {
namespace {

/// Draws the texts of a PDF as runs of their font's glyphs, placed where QPainter::drawText places them, so that the
/// file holds the same: the writer embeds the same face and writes each glyph at the same point. The texts of one font
/// and ink on a page are gathered into a single run, since the writer spends much of its time on each run it starts.
/// A text that repeats is laid out once rather than at each drawing, which is much of what the writer spends on an
/// invoice. A text that the plain run could set otherwise (a letter that the face lacks, a mark, a control, another
/// script) is left to drawText.
class GlyphRuns {
public:
    static GlyphRuns& of_this_thread() {
        thread_local GlyphRuns runs;
        return runs;
    }

    /// Adds a text in the painter's font, which is `font` set on it, to the run that `draw_gathered` draws. False,
    /// having kept nothing, for a text left to drawText. Texts of another font or ink wait for that run to be drawn.
    bool gather(QPainter& painter, const Font& font, const QPointF& origin, const QString& text) {
        Face& face = face_of(painter, font);
        if (!face.raw.isValid())
            return false;
        // A text finds its layout in one place, which the last text there took: the texts of an invoice repeat from
        // one to the next, while those of a long listing seldom do and cost only their own layout.
        Face::Kept& kept = face.kept[qHash(text) % face.kept.size()];
        if (kept.text.isNull() || kept.text != text) {
            kept.text = text;
            lay_out(face.raw, text, kept);
        }
        if (kept.glyphs.isEmpty())
            return false;
        gathered_face_ = &face;
        glyphs_.append(kept.glyphs);
        for (const double x : kept.offsets)
            positions_.append({origin.x() + x, origin.y()});
        return true;
    }

    /// Draws the texts gathered since the last call as one run, in the painter's present ink.
    void draw_gathered(QPainter& painter) {
        if (glyphs_.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(gathered_face_->raw);
        run.setGlyphIndexes(glyphs_);
        run.setPositions(positions_);
        painter.drawGlyphRun({}, run);
        glyphs_.clear();
        positions_.clear();
    }

private:
    struct Face {
        struct Kept {
            QString text;
            QList<quint32> glyphs; ///< Empty for a text left to drawText.
            QList<double> offsets; ///< Of each glyph from the text's origin.
        };
        QRawFont raw;
        std::vector<Kept> kept = std::vector<Kept>(1024);
    };

    Face& face_of(QPainter& painter, const Font& font) {
        const auto [entry, is_new] = faces_.try_emplace(font);
        if (is_new)
            entry->second.raw = QRawFont::fromFont(painter.font());
        return entry->second;
    }

    static bool is_plain(QChar letter) {
        if (letter == ' ')
            return true;
        const QChar::Category category = letter.category();
        return letter.isPrint() && letter.script() <= QChar::Script_Latin && letter.script() >= QChar::Script_Common &&
               category != QChar::Separator_Space && category != QChar::Separator_Line &&
               category != QChar::Separator_Paragraph && category != QChar::Mark_NonSpacing &&
               category != QChar::Mark_SpacingCombining && category != QChar::Mark_Enclosing;
    }

    static void lay_out(const QRawFont& raw, const QString& text, Face::Kept& kept) {
        kept.glyphs.clear();
        kept.offsets.clear();
        if (text.isEmpty() || !std::ranges::all_of(text, is_plain))
            return;
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        if (glyphs.size() != text.size() || glyphs.contains(0))
            return;
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        kept.offsets.reserve(glyphs.size());
        double x = 0;
        for (const QPointF& advance : advances) {
            kept.offsets.append(x);
            x += advance.x();
        }
        kept.glyphs = glyphs;
    }

    std::map<Font, Face> faces_;
    const Face* gathered_face_ = nullptr;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

}

std::vector<std::vector<const Page::Text*>> Page::lines() const {
    constexpr double same_baseline = 0.9;
    std::vector<const Text*> sorted;
    for (const Text& text : texts)
        sorted.push_back(&text);
    std::ranges::stable_sort(sorted, {}, [](const Text* text) { return text->origin.y(); });
    std::vector<std::vector<const Text*>> lines;
    for (const Text* text : sorted) {
        if (lines.empty() || text->origin.y() - lines.back().front()->origin.y() > same_baseline)
            lines.emplace_back();
        lines.back().push_back(text);
    }
    for (auto& line : lines)
        std::ranges::stable_sort(line, {}, [](const Text* text) { return text->origin.x(); });
    return lines;
}

QString Page::plain_text() const {
    QString whole;
    for (const auto& line : lines())
        for (const Text* text : line)
            whole += text->text + (text == line.back() ? "\n" : "  ");
    return whole;
}

std::vector<QLineF> rules_of(const Item& item, const QRectF& rect) {
    std::vector<QLineF> rules;
    const QPointF middle = rect.center();
    if (item.rule)
        rules.push_back(item.rect.height() > item.rect.width()
                            ? QLineF(middle.x(), rect.top(), middle.x(), rect.bottom())
                            : QLineF(rect.left(), middle.y(), rect.right(), middle.y()));
    for (const auto& [edge, line] : {std::pair{'l', QLineF(rect.topLeft(), rect.bottomLeft())},
                                     {'t', QLineF(rect.topLeft(), rect.topRight())},
                                     {'r', QLineF(rect.topRight(), rect.bottomRight())},
                                     {'b', QLineF(rect.bottomLeft(), rect.bottomRight())}})
        if (item.border.contains(edge))
            rules.push_back(line);
    return rules;
}

std::vector<QLineF> merged_rules(const std::vector<QLineF>& rules) {
    constexpr double touching = 1e-6;
    // Level and upright segments by the line they lie on; others stay as they are.
    std::map<double, std::vector<std::pair<double, double>>> level;
    std::map<double, std::vector<std::pair<double, double>>> upright;
    std::vector<QLineF> merged;
    for (const QLineF& rule : rules) {
        if (rule.y1() == rule.y2())
            level[rule.y1()].push_back(std::minmax(rule.x1(), rule.x2()));
        else if (rule.x1() == rule.x2())
            upright[rule.x1()].push_back(std::minmax(rule.y1(), rule.y2()));
        else
            merged.push_back(rule);
    }
    const auto join = [&](auto& lines, const auto& make) {
        for (auto& [at, spans] : lines) {
            std::ranges::sort(spans);
            std::pair<double, double> run = spans.front();
            for (const auto& span : spans) {
                if (span.first > run.second + touching) {
                    merged.push_back(make(at, run));
                    run = span;
                } else {
                    run.second = std::max(run.second, span.second);
                }
            }
            merged.push_back(make(at, run));
        }
    };
    join(level, [](double y, const std::pair<double, double>& run) { return QLineF(run.first, y, run.second, y); });
    join(upright, [](double x, const std::pair<double, double>& run) { return QLineF(x, run.first, x, run.second); });
    return merged;
}

void paint_page(QPainter& painter, const Page& page, const QRectF& paper, double paper_width) {
    constexpr double dots = dots_per_millimetre;
    const QTransform to_dots = QTransform::fromScale(dots, dots);
    painter.save();
    painter.translate(paper.topLeft());
    if (const double scale = paper.width() / paper_width / dots; !qFuzzyCompare(scale, 1))
        painter.scale(scale, scale);

    for (const QRectF& shade : page.shades)
        painter.fillRect(to_dots.mapRect(shade), QColor(shade_colour));
    for (const Page::Picture& picture : page.pictures)
        painter.drawImage(to_dots.mapRect(picture.rect), picture.image);
    painter.setPen(QPen(QColor(rule_colour), rule_width * dots));
    // The frames of neighbouring cells share their edges: a ruled invoice has hundreds of segments a page, which are
    // drawn as the few lines they make up, in one call.
    QList<QLineF> rules;
    for (const QLineF& rule : merged_rules(page.rules))
        rules.append(to_dots.map(rule));
    painter.drawLines(rules);

    // Texts never overlap, so they are drawn font by font: every change of font or ink costs the writer a state.
    std::vector<const Page::Text*> texts;
    texts.reserve(page.texts.size());
    for (const Page::Text& text : page.texts)
        texts.push_back(&text);
    std::ranges::stable_sort(texts, {}, [](const Page::Text* text) { return std::pair(text->font, text->muted); });
    GlyphRuns* runs = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf
                          ? &GlyphRuns::of_this_thread()
                          : nullptr;
    const Page::Text* previous = nullptr;
    for (const Page::Text* pointer : texts) {
        const Page::Text& text = *pointer;
        const bool new_font = !previous || previous->font != text.font;
        const bool new_ink = !previous || previous->muted != text.muted;
        if (runs && (new_font || new_ink))
            runs->draw_gathered(painter);
        if (new_font)
            painter.setFont(to_qfont(text.font));
        if (new_ink)
            painter.setPen(text.muted ? QColor(muted_colour) : QColor(Qt::black));
        if (!runs || !runs->gather(painter, text.font, text.origin * dots, text.text))
            painter.drawText(text.origin * dots, text.text);
        previous = &text;
    }
    if (runs)
        runs->draw_gathered(painter);
    painter.restore();
}

}
