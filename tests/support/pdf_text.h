#pragma once

#include <QStringList>

namespace vorn {

/// The pages of a PDF as pdftotext reads them, with every run of blanks cut to one and no empty lines.
QStringList pdf_pages(const QString& path);

}
