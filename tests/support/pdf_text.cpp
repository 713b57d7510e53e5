#include "support/pdf_text.h"

#include <QProcess>

namespace vorn {

QStringList pdf_pages(const QString& path) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(reader.waitForFinished() && reader.exitCode() == 0) << "pdftotext cannot read " << path.toStdString();
    QStringList pages;
    for (const QString& page : QString::fromUtf8(reader.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts)) {
        pages << QString();
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty())
                pages.back() += line.simplified() + '\n';
    }
    return pages;
}

}
