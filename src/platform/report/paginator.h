#pragma once

#include "platform/base/prompts.h"
#include "platform/report/typesetter.h"

namespace vorn::reports {

/// Which bands one page holds. It is small, so that a thousand pages can be planned and any one drawn on demand.
struct PagePlan {
    struct Placement {
        const CompiledBand* band;
        int row;
        int level;
        Slice slice;
    };
    std::vector<Placement> placements;
    int number = 1; ///< Within its document.
    int count = 1;  ///< Of its document's pages.
    int first_row = 0;
    int last_row = 0;
};

using CompiledSections = std::map<const Section*, std::vector<CompiledBand>>;

/// Runs through the rows and breaks the bands into pages; there is always at least one. Empty when cancelled.
std::vector<PagePlan> paginate(const Layout& layout, const CompiledSections& sections, JobScope& scope,
                               Typesetter& typesetter, Progress* progress);

}
