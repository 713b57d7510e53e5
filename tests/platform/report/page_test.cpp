#include "platform/report/page.h"
#include "platform/report/text_meter.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

#include <functional>

namespace vorn::reports {
namespace {

using namespace testing;

constexpr QSizeF a4(210, 297);

/// Each font selection and each glyph that the pages of a PDF show, in order and with its place. The number of the
/// font is left out: it follows the order in which the writer meets the faces.
/// With `whole`, also each page's start ("page") and each change of ink, and the fonts keep their numbers.
std::vector<std::string> shown_glyphs(const QString& path, bool whole = false) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    std::vector<std::string> shown;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (pdf[at] != 'x') // not compressed: a font's file
            continue;
        QByteArray packed(4, '\0');
        qToBigEndian<quint32>(1 << 20, packed.data());
        const QByteArray content = qUncompress(packed + pdf.mid(at, end - at));
        if (!content.contains("BT\n"))
            continue;
        if (whole)
            shown.push_back("page");
        for (QByteArray line : content.split('\n')) {
            if (whole && line.endsWith(" scn")) {
                shown.push_back(line.mid(line.indexOf(" cs ") + 4).toStdString());
                continue;
            }
            if (line.endsWith(" Tf") || line.contains(" Tf ")) {
                if (whole) {
                    shown.push_back(line.toStdString());
                    continue;
                }
                const qsizetype number = line.indexOf("/F");
                line.remove(number + 2, line.indexOf(' ', number) - number - 2);
            } else if (!line.endsWith(" Tj")) {
                continue;
            }
            shown.push_back(line.toStdString());
        }
        at = end;
    }
    return shown;
}

/// A glyph that a page of a PDF shows: the face and ink it is shown in, and where, in dots. The writer starts a run of
/// glyphs at each selection of a face, which the runs before it on the page count.
struct Placed {
    int run;
    std::string face;
    std::string ink;
    std::string glyph;
    QPointF at;
};

/// The glyphs of each page of a PDF, each at the point its text's moves come to.
std::vector<std::vector<Placed>> placed_glyphs(const QString& path) {
    std::vector<std::vector<Placed>> pages;
    int run = 0;
    std::string face;
    std::string ink;
    QPointF at;
    for (const std::string& line : shown_glyphs(path, true)) {
        const QList<QByteArray> words = QByteArray::fromStdString(line).split(' ');
        if (line == "page") {
            pages.emplace_back();
            run = 0;
        } else if (line.ends_with(" scn")) {
            ink = line;
        } else if (line.ends_with(" Tj")) {
            at += QPointF(words[0].toDouble(), words[1].toDouble());
            pages.back().push_back({run, face, ink, words[3].toStdString(), at});
        } else {
            ++run;
            face = line;
            at = {};
        }
    }
    return pages;
}

/// One page for each call, drawn in a PDF at the resolution of the prints.
void write_pdf(const QString& path, int pages, const std::function<void(QPainter&, int)>& draw) {
    QPdfWriter writer(path);
    writer.setResolution(dots_per_inch);
    writer.setPageSize(QPageSize(a4, QPageSize::Millimeter));
    writer.setPageMargins({});
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        draw(painter, page);
    }
}

TEST(PageTest, APdfShowsEachTextInTheGlyphsAndPlacesThatDrawTextGivesIt) {
    struct Case {
        QString text;
        Font font;
    };
    const std::vector<Case> cases = {
        {"Žluťoučký kůň úpěl ďábelské ódy", {}},
        {"Celkem k úhradě: 12 345,67 Kč (DPH 21 %)", {.face = Typeface::Serif, .size = 11, .bold = true}},
        {"Č. účtu 123-4567890/0100", {.face = Typeface::Mono, .size = 9, .italic = true}},
        {"Stavební materiál, položka 10", {.size = 7.37}},
        {"  dvě  mezery  ", {.bold = true, .italic = true}},
        {"€ © ½ ‰ § « » – „uvozovky“", {}},
        // What a plain run of the face cannot show as drawText does.
        {"Zboží 中 ks", {}},
        {"Cafe\u0301 a\u0308", {}},
        {"Ωμέγα Жук", {.face = Typeface::Serif}},
        {"dlou\u00adhý\u200bslovo a\tb", {}},
    };
    const TempFolder folder;
    const QPointF origin(23.17, 41.9);
    write_pdf(folder.path("printed.pdf"), int(cases.size()), [&](QPainter& painter, int index) {
        Page page;
        page.texts.push_back({cases[index].text, origin, 0, Align::Left, cases[index].font, false});
        paint_page(painter, page, QRectF({}, a4 * dots_per_millimetre), a4.width());
    });
    write_pdf(folder.path("drawn.pdf"), int(cases.size()), [&](QPainter& painter, int index) {
        painter.setFont(to_qfont(cases[index].font));
        painter.setPen(Qt::black);
        painter.drawText(origin * dots_per_millimetre, cases[index].text);
    });

    const std::vector<std::string> printed = shown_glyphs(folder.path("printed.pdf"));
    EXPECT_GT(printed.size(), 200u);
    EXPECT_EQ(printed, shown_glyphs(folder.path("drawn.pdf")));
}

TEST(PageTest, APdfShowsTheTextsOfAPageInTheGlyphsAndPlacesThatDrawingThemOneByOneGives) {
    // As the painter draws them, font by font and ink by ink, so that the writer numbers each face's glyphs in the
    // same order in both files; the text left to drawText comes first in its font.
    const Font bold{.bold = true};
    const Font mono{.face = Typeface::Mono, .size = 9};
    const std::vector<Page::Text> texts = {
        {"Faktura – daňový doklad", {20, 30}, 0, Align::Left, {}, false},
        {"Odběratel:", {20, 45.5}, 0, Align::Left, {}, false},
        {"Dodavatel:", {110, 45.5}, 0, Align::Left, {}, false},
        {"Stavební materiál, položka 10", {20, 80.25}, 0, Align::Left, {}, false},
        {"Stavební materiál, položka 10", {20, 85.17}, 0, Align::Left, {}, false},
        {"12 345,67", {171.33, 80.25}, 0, Align::Left, {}, false},
        {"  dvě  mezery  ", {120.01, 85.17}, 0, Align::Left, {}, false},
        {"Strana 1 z 1", {185.5, 290.9}, 0, Align::Left, {}, true},
        {"Vystavil: Novák", {20, 290.9}, 0, Align::Left, {}, true},
        {"Zboží 中 ks", {20, 120}, 0, Align::Left, bold, false},
        {"Celkem k úhradě:", {20, 130.4}, 0, Align::Left, bold, false},
        {"12 345,67 Kč", {165.9, 130.4}, 0, Align::Left, bold, false},
        {"Č. účtu 123-4567890/0100", {20, 140.77}, 0, Align::Left, mono, false},
        {"VS 2014000123", {120, 140.77}, 0, Align::Left, mono, false},
    };
    const TempFolder folder;
    write_pdf(folder.path("printed.pdf"), 1, [&](QPainter& painter, int) {
        Page page;
        page.texts = texts;
        paint_page(painter, page, QRectF({}, a4 * dots_per_millimetre), a4.width());
    });
    write_pdf(folder.path("drawn.pdf"), 1, [&](QPainter& painter, int) {
        for (const Page::Text& text : texts) {
            painter.setFont(to_qfont(text.font));
            painter.setPen(text.muted ? QColor(muted_colour) : QColor(Qt::black));
            painter.drawText(text.origin * dots_per_millimetre, text.text);
        }
    });

    const std::vector<std::vector<Placed>> printed = placed_glyphs(folder.path("printed.pdf"));
    const std::vector<std::vector<Placed>> drawn = placed_glyphs(folder.path("drawn.pdf"));
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(printed[0].size(), drawn[0].size());
    EXPECT_GT(printed[0].size(), 200u);
    std::vector<bool> matched(printed[0].size());
    for (const Placed& glyph : drawn[0]) {
        const auto same = [&](std::size_t index) {
            const Placed& other = printed[0][index];
            return !matched[index] && other.face == glyph.face && other.ink == glyph.ink &&
                   other.glyph == glyph.glyph && std::abs(other.at.x() - glyph.at.x()) < 1e-3 &&
                   std::abs(other.at.y() - glyph.at.y()) < 1e-3;
        };
        std::size_t index = 0;
        while (index < matched.size() && !same(index))
            ++index;
        ASSERT_LT(index, matched.size()) << glyph.glyph << " in " << glyph.face << " at " << glyph.at.x() << ", "
                                         << glyph.at.y() << " is not on the printed page";
        matched[index] = true;
    }
    // The texts of a font and ink go to the writer together rather than one by one.
    EXPECT_LT(printed[0].back().run, drawn[0].back().run / 2);
}

}
}
