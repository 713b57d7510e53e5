#pragma once

#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// What the list of other documents does to the stored documents: the header edit, the deletion that closes the gap
/// in its series, the exchange of two neighbours and the prints. Each writes all or nothing.

/// Writes the edited header; a new period or kind goes through to the document's lines and VAT records.
/// False, after telling the user, when the header is no longer there.
bool edit_header(Kh& kh, const Row& edited);

/// Deletes a document with its lines and VAT records, and numbers the later documents of its series one lower.
void delete_document(Kh& kh, const QString& id);

/// Exchanges a document with its neighbour above or below among the headers of a kind, or of all kinds when `kind`
/// is empty. False, after telling the user, when it cannot move.
bool move_document(Kh& kh, const QString& id, bool up, const QString& kind = {});

/// The scope of the batch copies and of the overview: the one period, or the year up to it.
struct CopyScope {
    int period = 0;
    bool from_year_start = false;

    bool admits(Kh& kh, int obdobi) const;
};

/// Prints the copy of one document, and corrects its count of lines and its turnover on the way.
void print_copy(Kh& kh, const QString& id);
/// The copies of all documents of a scope, printed or written to a spreadsheet file.
bool print_copies(Kh& kh, const CopyScope& scope, const QString& file);
/// The overview of the headers of a scope, printed or written to a spreadsheet file.
bool print_overview(Kh& kh, const CopyScope& scope, const QString& file);

}
