#pragma once

#include "platform/xbase/row.h"

#include <functional>
#include <optional>

namespace vorn {

class Kh;
class RowSet;

/// One posting import as the settings keep it: its name, the reader or import program, and the posting file.
struct PostingImportSetting {
    QString nazev;
    QString soubex;
    QString soubuc;
};

/// The settings that the import offers, in the order of the table: those of postings that have a name.
std::vector<PostingImportSetting> import_settings(Kh& kh);

/// What an import asks halfway: the period up to which it takes the rows, proposed as the one given.
using PeriodQuestion = std::function<std::optional<int>(int proposed)>;

/// Fills the lines of the import draft from another program's posting file. The lines are replaced only once the file
/// is open and the period confirmed, so an import that ends early leaves them as they were. The file gets its export
/// flags only after the lines are stored. True when the lines were replaced.
bool import_postings(Kh& kh, RowSet& lines, const PostingImportSetting& setting, const PeriodQuestion& ask_period);

}
