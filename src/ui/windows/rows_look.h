#pragma once

#include "platform/xbase/row_set.h"

#include <cstdint>
#include <utility>

namespace vorn {

/// Whether the rows that a form shows changed, by whichever station, since the form last looked: what a form's
/// `look_again` needs where its lists take their rows afresh by themselves once the form is shown afresh.
class RowsLook {
public:
    /// The rows must outlive the look; what they hold now counts as seen.
    explicit RowsLook(const RowSet& rows) : rows_(&rows), seen_(rows.revision()) {}

    /// True once after each change.
    bool changed() {
        const std::uint64_t now = rows_->revision();
        return std::exchange(seen_, now) != now;
    }

private:
    const RowSet* rows_;
    std::uint64_t seen_;
};

}
