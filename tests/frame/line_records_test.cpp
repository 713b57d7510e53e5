#include "frame/line_records.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

using Records = std::vector<RecordNumber>;

TEST(LineRecordsTest, EachLineKeepsItsRecordWhereTheOrderAllowsAndOtherwiseTheRestAreStoredAnew) {
    const struct {
        const char* what;
        Records claimed, stored, records, removed;
    } cases[] = {
        {"unchanged", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {}},
        {"one removed", {1, 3}, {1, 2, 3}, {1, 3}, {2}},
        {"added after the others", {1, 2, 3, 0}, {1, 2, 3}, {1, 2, 3, 0}, {}},
        {"put between, in the record of a line removed", {1, 0, 3}, {1, 2, 3}, {1, 2, 3}, {}},
        {"put before the last, with no record free", {1, 2, 0, 3}, {1, 2, 3}, {1, 2, 0, 0}, {3}},
        {"put first, with no record free", {0, 1, 2}, {1, 2}, {0, 0, 0}, {1, 2}},
        {"a free record after the next line that keeps its own is not taken", {1, 0, 2}, {1, 2, 3}, {1, 0, 0}, {2, 3}},
        {"a line kept that another station removed takes its record back", {1, 2, 3}, {1, 3}, {1, 2, 3}, {}},
        {"a record claimed twice goes to the first", {1, 2, 2}, {1, 2, 3}, {1, 2, 3}, {}},
    };
    for (const auto& c : cases) {
        const line_records::Placing placing = line_records::place(c.claimed, c.stored);
        EXPECT_EQ(placing.records, c.records) << c.what;
        EXPECT_EQ(placing.removed, c.removed) << c.what;
    }
}

// What the merge takes for granted holds for every write of up to four lines read, any of them removed, and up to two
// lines put anywhere: the records follow the lines' order, and of the lines stored anew past the last that kept a
// record of the read, the first was put there, so that every line that moved is among those that may have.
TEST(LineRecordsTest, ALineMovesOnlyBehindALinePutBeforeItInTheSameWrite) {
    int writes = 0;
    for (int read = 0; read <= 4; ++read) {
        Records stored;
        for (int record = 1; record <= read; ++record)
            stored.push_back(record);
        for (int kept_mask = 0; kept_mask < 1 << read; ++kept_mask) {
            Records kept;
            for (int line = 0; line < read; ++line)
                if (kept_mask & 1 << line)
                    kept.push_back(stored[size_t(line)]);
            // Up to two lines put, each before the kept line at its place or after them all.
            for (int first = -1; first <= int(kept.size()); ++first)
                for (int second = first; second <= int(kept.size()); ++second) {
                    Records claimed = kept;
                    if (second >= 0)
                        claimed.insert(claimed.begin() + second, 0);
                    if (first >= 0)
                        claimed.insert(claimed.begin() + first, 0);
                    const Records records = line_records::place(claimed, stored).records;
                    ++writes;
                    std::string shape;
                    for (const RecordNumber record : claimed)
                        shape += std::to_string(record) + " ";
                    size_t past_kept = 0;
                    for (size_t line = 0; line < records.size(); ++line)
                        if (records[line] != 0) {
                            ASSERT_EQ(past_kept, line) << "a record of the read after a line stored anew: " << shape;
                            ASSERT_TRUE(line == 0 || records[line] > records[line - 1]) << shape;
                            past_kept = line + 1;
                        }
                    std::vector<size_t> stored_anew;
                    for (size_t line = past_kept; line < records.size(); ++line)
                        stored_anew.push_back(line);
                    const auto may_have_moved = line_records::may_have_moved(std::span<const size_t>(stored_anew));
                    for (size_t line = 0; line < records.size(); ++line)
                        if (claimed[line] != 0 && records[line] != claimed[line])
                            EXPECT_NE(std::ranges::find(may_have_moved, line), may_have_moved.end())
                                << "line " << line + 1 << " moved ahead of any line put: " << shape;
                }
        }
    }
    EXPECT_GT(writes, 250);
}

}
}
