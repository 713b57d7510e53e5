#include "frame/periods.h"

namespace vorn {
namespace {

TEST(Period, MovesAcrossYearsInBothDirections) {
    const std::array<int, 4> cases[] = {{201412, 0, 1, 201501},  {201401, 0, -13, 201212}, {201401, 1, -11, 201402},
                                        {201406, -1, 0, 201306}, {201400, 0, 0, 201312},   {201413, 0, 0, 201501}};
    for (const auto& [period, years, months, expected] : cases)
        EXPECT_EQ(addobd(period, years, months), expected);
}

}
}
