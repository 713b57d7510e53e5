#pragma once

#include "frame/rights.h"

namespace vorn {

/// One right as the editor offers it.
struct RightLine {
    Right right;
    const char* label;
    /// What Access::Restricted means for it; null when it is not offered.
    const char* third_choice = nullptr;
};

struct RightsPage {
    const char* caption;
    std::vector<RightLine> lines;
    const char* heading = nullptr;
};

/// The rights that stand with the user's own data.
std::vector<RightLine> general_rights();
/// All the others, by the part of the program that they guard.
std::vector<RightsPage> rights_pages();

}
