#pragma once

#include "documents/document_list.h"

#include <optional>

namespace vorn {

class Kh;

struct ChosenScope {
    CopyScope scope;
    /// The spreadsheet file to write; empty to print.
    QString file;
};

/// The scope of batch copies or of the overview of documents, and whether to print or export.
std::optional<ChosenScope> fmopisd(Kh& kh, const QString& title, int qqobd);

struct NoteReplacement {
    QString old_text;
    QString new_text;
};

/// Asks for the part of the line notes to replace and its replacement.
std::optional<NoteReplacement> fmdokl_text(Kh& kh);

}
