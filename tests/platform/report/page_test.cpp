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
std::vector<std::string> shown_glyphs(const QString& path) {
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
        for (QByteArray line : content.split('\n')) {
            if (line.endsWith(" Tf") || line.contains(" Tf ")) {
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

}
}
