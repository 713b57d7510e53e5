#pragma once

#include "platform/report/layout.h"

#include <QImage>
#include <QLineF>

class QPainter;

namespace vorn::reports {

/// One finished page: what is drawn where, in millimetres from the paper's top left corner.
struct Page {
    /// One line of text.
    struct Text {
        QString text;
        QPointF origin; ///< Where its baseline begins.
        double width;
        Align align;
        Font font;
        bool muted;
    };
    struct Picture {
        QRectF rect;
        QImage image;
    };

    std::vector<QRectF> shades;
    std::vector<QLineF> rules;
    std::vector<Picture> pictures;
    std::vector<Text> texts;

    /// The texts that share a baseline, top to bottom and left to right.
    std::vector<std::vector<const Text*>> lines() const;
    /// A line for each baseline, with two blanks between its texts.
    QString plain_text() const;
};

// The ink of the house style.
inline constexpr QRgb shade_colour = 0xffebedf0;
inline constexpr QRgb rule_colour = 0xff404040;
inline constexpr QRgb muted_colour = 0xff555555;
inline constexpr double rule_width = 0.18;

/// The lines of a rule or a frame that takes up `rect`.
std::vector<QLineF> rules_of(const Item& item, const QRectF& rect);

/// The same ink in fewer lines: level and upright segments that touch or overlap on one line become one.
std::vector<QLineF> merged_rules(const std::vector<QLineF>& rules);

/// Draws the page into `paper`, a rectangle of the painter's device as wide as `paper_width` millimetres.
void paint_page(QPainter& painter, const Page& page, const QRectF& paper, double paper_width);

}
