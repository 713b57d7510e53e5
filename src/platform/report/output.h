#pragma once

#include "platform/report/document.h"

namespace vorn::reports {

/// Both ends included. An end below the start stands for the start alone.
struct PageRange {
    static constexpr int unlimited = std::numeric_limits<int>::max();
    int from = 1;
    int to = unlimited;

    /// The numbers of the document's pages that lie in it.
    std::vector<int> pages_of(const Document& document) const;
};

enum class ExportFormat { Pdf, Html, Doc };

/// Writes the pages to a file, which replaces an old one only once it is complete. False when cancelled through
/// `progress`; throws FileError.
bool export_document(const Document& document, const std::vector<int>& pages, ExportFormat format, const QString& path,
                     Progress* progress = nullptr);
/// All pages.
void export_pdf(const Document& document, const QString& path);
/// All pages of the documents one after another in one PDF, as a run of invoices is printed; each page keeps the paper
/// of its document. The title is that of the first; without documents nothing is written. False when cancelled through
/// `progress`; throws FileError.
bool export_pdf(const std::vector<const Document*>& documents, const QString& path, Progress* progress = nullptr);

}
