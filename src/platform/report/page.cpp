#include "platform/report/page.h"

#include "platform/report/text_meter.h"

#include <QPainter>

namespace vorn::reports {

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
    for (const QLineF& rule : page.rules)
        painter.drawLine(to_dots.map(rule));

    const Page::Text* previous = nullptr;
    for (const Page::Text& text : page.texts) {
        if (!previous || previous->font != text.font)
            painter.setFont(to_qfont(text.font));
        if (!previous || previous->muted != text.muted)
            painter.setPen(text.muted ? QColor(muted_colour) : QColor(Qt::black));
        painter.drawText(text.origin * dots, text.text);
        previous = &text;
    }
    painter.restore();
}

}
