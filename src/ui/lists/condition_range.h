#pragma once

#include "ui/lists/condition_bar.h"

#include <optional>
#include <utility>

namespace vorn {

/// A condition's values as a range of T, as the books' conditions take it; nothing while the condition is off.
template <class T>
std::optional<std::pair<T, T>> ticked_range(const ConditionBar& bar) {
    if (!bar.is_on())
        return std::nullopt;
    return std::pair(bar.from().to<T>(), bar.to().to<T>());
}

}
