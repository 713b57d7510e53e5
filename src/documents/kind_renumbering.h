#pragma once

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// Numbers the documents of one kind anew from `first`, in the order in which they lie in the file, and their lines
/// with them. The opening balance and the closing document keep their numbers. Answers the next number of the
/// series, or nothing when another window or station has the documents open.
std::optional<int> renumber_kind(Kh& kh, const QString& kind, int first);

}
