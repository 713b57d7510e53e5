/*
 * Writes a report as one HTML document sized to the report's paper. `begin` gives the head and its
 * style sheet, `page` turns each page into a section whose items are placed absolutely in
 * millimetres, and html_markup bundles both with the closing tags. Pictures are embedded as base64
 * PNG.
 */
#include "platform/report/markup.h"
#include "platform/report/text_meter.h"

#include <QBuffer>
#include <QColor>

namespace vorn::reports {
namespace {

QString length(double millimetres) {
    return QString::number(millimetres, 'f', 2) + "mm";
}

QString box(const QRectF& rect) {
    return "left:" + length(rect.left()) + ";top:" + length(rect.top()) + ";width:" + length(rect.width()) +
           ";height:" + length(rect.height());
}

// One arg call puts in all seven strings in a single pass, so a title that contains %1 stays as it
// is.
QByteArray begin(const Document& document) {
    return QString(R"(<!DOCTYPE html>
<html lang="cs"><head><meta charset="utf-8"><title>%7</title><style>
@page{size:%1 %2;margin:0}
body{margin:0}
section{position:relative;width:%1;height:%2;margin:auto;overflow:hidden;background:#fff;break-after:page}
section>*{position:absolute;white-space:pre;line-height:1.2;font-kerning:none;print-color-adjust:exact}
.shade{background:%3}.rule{outline:%4 solid %5}.muted{color:%6}
.f0{font-family:"Liberation Sans",Arial,sans-serif}.f1{font-family:"Liberation Serif","Times New Roman",serif}
.f2{font-family:"Liberation Mono","Courier New",monospace}
@media screen{body{background:#888}section{margin:4mm auto}}
</style></head><body>
)")
        .arg(length(document.paper().width()), length(document.paper().height()), QColor(shade_colour).name(),
             length(rule_width / 2), QColor(rule_colour).name(), QColor(muted_colour).name(),
             document.title().toHtmlEscaped())
        .toUtf8();
}

QString span(const Page::Text& text) {
    // CSS places the top of a box, so the span starts 0.79 of a line height above the text's
    // origin: 3.95 mm for a line of 5 mm.
    constexpr double baseline = 0.79;
    return QString(R"(<span class="f%1%2" style="left:%3;top:%4;font-size:%5pt%6%7">%8</span>)")
        .arg(QString::number(int(text.font.face)), text.muted ? " muted" : "", length(text.origin.x()),
             length(text.origin.y() - baseline * text.font.line_height()), QString::number(text.font.size, 'g', 3),
             text.font.bold ? ";font-weight:bold" : "", text.font.italic ? ";font-style:italic" : "",
             text.text.toHtmlEscaped());
}

QByteArray page(const Page& page, bool) {
    QString html = "<section>\n";
    for (const QRectF& shade : page.shades)
        html += R"(<div class="shade" style=")" + box(shade) + "\"></div>\n";
    // A horizontal or vertical rule makes a box without height or width; an outline of half the
    // rule's width on either side gives the full width.
    for (const QLineF& rule : page.rules)
        html += R"(<div class="rule" style=")" + box({rule.p1(), rule.p2()}) + "\"></div>\n";
    for (const Page::Picture& picture : page.pictures)
        html += R"(<img alt="" style=")" + box(picture.rect) + R"(" src="data:image/png;base64,)" +
                png_bytes(picture.image).toBase64() + "\">\n";
    for (const auto& line : page.lines())
        for (const Page::Text* text : line)
            html += span(*text) + (text == line.back() ? '\n' : ' ');
    return (html + "</section>\n").toUtf8();
}

}

// A null image writes nothing and gives empty bytes.
QByteArray png_bytes(const QImage& image) {
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

const Markup html_markup{begin, page, "</body></html>\n"};

}
