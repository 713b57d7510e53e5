#pragma once

#include "platform/xbase/row.h"

#include <span>
#include <vector>

namespace vorn::line_records {

/// Where the lines of a list lie in a file whose record order is the lines' order, as other programs read them. It is
/// the one rule by which such a list is written, and so what the merge of two stations' edits may take for granted
/// when it knows the lines again (`EditState::moving`):
///
/// - a line keeps the record it claims, where that record is stored for the list or was removed from it, unless a
///   line before it claims the same record, as a copy of it does, or the order no longer allows it;
/// - a line put between others takes a record between theirs where one is free, that of a line that the same write
///   removes;
/// - where none is, that line and every line after it are stored anew after all the others, in their order.
///
/// So a line moves to another record only behind a line put before it in the same write: of the lines stored anew
/// past the last line that kept its record, the first was put there and never moved (`may_have_moved`).
struct Placing {
    /// By line, in the list's order: the record it is written to, or 0 where it is appended.
    std::vector<RecordNumber> records;
    /// The stored records that no line is written to, which the write removes.
    std::vector<RecordNumber> removed;
};

/// Places the lines: `claimed` holds, by line, the record it may keep (the one it was read from or last written to,
/// stored or removed from the list) or 0 for a line typed since; `stored` the list's records as they stand.
Placing place(const std::vector<RecordNumber>& claimed, const std::vector<RecordNumber>& stored);

/// Of the lines that one write stored anew since a read, past the last line whose record stayed, in their order: those
/// that may be lines of the read that moved. The first of them was put there by the write that moved the others. A
/// later write may remove it again, which no longer shows in the file.
template <class Line>
std::span<const Line> may_have_moved(std::span<const Line> stored_anew) {
    return stored_anew.empty() ? stored_anew : stored_anew.subspan(1);
}

}
