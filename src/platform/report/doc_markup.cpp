#include "platform/report/markup.h"

#include "platform/base/code_page.h"

#include <QColor>

namespace vorn::reports {
namespace {

int twips(double millimetres) {
    return qRound(millimetres * 1440 / 25.4);
}

/// A character as the code page of the document writes it, which is what readers that ignore the Unicode marks show.
QString in_code_page(QChar letter) {
    const char byte = encode(QString(letter))[0];
    if (static_cast<unsigned char>(byte) >= 0x80)
        return QString("\\'%1").arg(static_cast<unsigned char>(byte), 2, 16, QChar('0'));
    if (byte < ' ' || byte > '~')
        return "?";
    if (byte == '\\' || byte == '{' || byte == '}')
        return QString('\\') + QChar(byte);
    return QChar(byte);
}

/// The same after a Unicode mark, which the first character that is no digit ends and whose delimiter is a space: a
/// digit or a space that stands in for a letter that the code page lacks ("2" for "²", a space for a thin one) is
/// written by its code.
QString after_unicode_mark(QChar letter) {
    const QString shown = in_code_page(letter);
    if (shown == u" " || (shown.size() == 1 && shown[0].isDigit()))
        return QString("\\'%1").arg(shown[0].unicode(), 2, 16, QChar('0'));
    return shown;
}

QString escaped(const QString& text) {
    QString result;
    for (const QChar letter : text) {
        if (letter.unicode() < ' ' || letter.unicode() > '~')
            result += QString("\\u%1").arg(qint16(letter.unicode())) + after_unicode_mark(letter);
        else
            result += in_code_page(letter);
    }
    return result;
}

QByteArray begin(const Document& document) {
    const QSizeF paper = document.paper();
    // The fonts that every word processor has, with the widths of ours.
    return QString(R"({\rtf1\ansi\ansicpg1250\deflang1029\uc1
{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}{\f2\fmodern Courier New;}}
{\colortbl;\red%1\green%1\blue%1;}
\paperw%2\paperh%3\margl0\margr0\margt0\margb0%4{\info{\title %5}}
)")
        .arg(qRed(muted_colour))
        .arg(twips(paper.width()))
        .arg(twips(paper.height()))
        .arg(paper.width() > paper.height() ? "\\landscape" : "", escaped(document.title()))
        .toLatin1();
}

/// A shape behind the text, placed on the page.
QString shape(const QRectF& rect, std::initializer_list<std::pair<const char*, QString>> properties) {
    QString rtf =
        QString(R"({\shp{\*\shpinst\shpleft%1\shptop%2\shpright%3\shpbottom%4\shpbxpage\shpbypage\shpwr3\shpfblwtxt1)")
            .arg(twips(rect.left()))
            .arg(twips(rect.top()))
            .arg(twips(rect.right()))
            .arg(twips(rect.bottom()));
    for (const auto& [name, value] : properties)
        rtf += QString(R"({\sp{\sn %1}{\sv %2}})").arg(name, value);
    return rtf + R"({\sp{\sn fBehindDocument}{\sv 1}}}})" + '\n';
}

/// Grey grounds are left out: some word processors would lay them over the text.
QString shapes(const Page& page) {
    const QString line = "20", picture_frame = "75";
    const QString thickness = QString::number(qRound(rule_width * 36000));
    QString rtf;
    for (const QLineF& rule : page.rules)
        rtf += shape({rule.p1(), rule.p2()}, {{"shapeType", line}, {"lineWidth", thickness}});
    for (const Page::Picture& picture : page.pictures)
        rtf += shape(picture.rect, {{"shapeType", picture_frame},
                                    {"pib", R"({\pict\pngblip )" + png_bytes(picture.image).toHex() + "}"}});
    return rtf;
}

QString tab_stop(const Page::Text& text) {
    const double left = text.origin.x();
    if (text.align == Align::Right)
        return QString(R"(\tqr\tx%1)").arg(twips(left + text.width));
    if (text.align == Align::Center)
        return QString(R"(\tqc\tx%1)").arg(twips(left + text.width / 2));
    return QString(R"(\tx%1)").arg(twips(left));
}

QByteArray page(const Page& page, bool first) {
    constexpr double descent = 0.2;
    constexpr int anchor_height = 20;
    QString rtf = QString(R"(\pard\plain\fs2\sl-%1\slmult0%2 )").arg(anchor_height).arg(first ? "" : R"(\pagebb)") +
                  shapes(page) + "\\par\n";
    int reached = anchor_height;
    for (const auto& line : page.lines()) {
        QString stops, runs;
        double height = 0;
        for (const Page::Text* text : line) {
            height = std::max(height, text->font.line_height());
            stops += tab_stop(*text);
            runs += QString(R"(\tab{\f%1\fs%2%3%4%5 %6})")
                        .arg(int(text->font.face))
                        .arg(int(text->font.size * 2))
                        .arg(text->font.bold ? "\\b" : "", text->font.italic ? "\\i" : "", text->muted ? "\\cf1" : "",
                             escaped(text->text));
        }
        const int advance = std::max(anchor_height, twips(line.front()->origin.y() + descent * height) - reached);
        const int own = std::min(advance, twips(height));
        rtf += QString(R"(\pard\plain\sb%1\sl-%2\slmult0)").arg(advance - own).arg(own) + stops + runs + "\\par\n";
        reached += advance;
    }
    return rtf.toLatin1();
}

}

const Markup doc_markup{begin, page, "}"};

}
