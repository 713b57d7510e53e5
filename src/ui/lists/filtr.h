#pragma once

#include "platform/xbase/cursor.h"
#include "ui/logic/filter_builder.h"

namespace vorn {

class Kh;

/// What a caller hands the filter builder.
struct FiltrRequest {
    /// Kept beside the chosen condition; empty for none.
    RowFilter base;
    /// The set of saved filters that this caller works with.
    QString mark;
    /// The list that is filtered: its present filter is what closing the builder unchanged gives back.
    const Cursor* table = nullptr;
    QString caption;
    std::vector<BuilderColumn> columns;
};

struct FiltrResult {
    /// Empty passes every row.
    RowFilter condition;
    /// The name of the filter that was run.
    QString nazev_f;
};

/// The filter builder: the user's saved filters of a set, and the condition rows of one of them. Nothing when the
/// user declined to create the table of saved filters.
std::optional<FiltrResult> filtr(Kh& kh, const FiltrRequest& request);

}
