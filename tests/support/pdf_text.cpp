/*
 * Turns a PDF into text with pdftotext and cuts it into pages and tidied lines.
 */
#include "support/pdf_text.h"

#include "support/program_output.h"

namespace vorn {

QStringList pdf_pages(const QString& path) {
    const auto text = program_output("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(text) << "pdftotext cannot read " << path.toStdString();
    QStringList pages;
    // Each page ends with a form feed, so the empty part after the last one is skipped. A failed
    // read gives no pages.
    for (const QString& page : QString::fromUtf8(text.value_or(QByteArray())).split('\f', Qt::SkipEmptyParts)) {
        pages << QString();
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty())
                pages.back() += line.simplified() + '\n';
    }
    return pages;
}

}
