#include "frame/line_records.h"

#include <algorithm>
#include <limits>
#include <set>

namespace vorn::line_records {

Placing place(const std::vector<RecordNumber>& claimed, const std::vector<RecordNumber>& stored) {
    // A record claimed twice goes to the first line that claims it; the later one is a copy, put there anew.
    std::vector<RecordNumber> owned;
    std::set<RecordNumber> taken;
    for (const RecordNumber record : claimed)
        owned.push_back(record > 0 && taken.insert(record).second ? record : 0);
    std::set<RecordNumber> free;
    for (const RecordNumber record : stored)
        if (!taken.contains(record))
            free.insert(record);

    constexpr RecordNumber appended = std::numeric_limits<RecordNumber>::max();
    Placing placing;
    RecordNumber last = 0;
    for (size_t index = 0; index < owned.size(); ++index) {
        RecordNumber record = owned[index] > last ? owned[index] : 0;
        if (record == 0 && last != appended) {
            // The next line that keeps its record bounds the records that this one may take.
            RecordNumber bound = appended;
            for (size_t next = index + 1; next < owned.size(); ++next)
                if (owned[next] > last) {
                    bound = owned[next];
                    break;
                }
            if (const auto slot = free.upper_bound(last); slot != free.end() && *slot < bound) {
                record = *slot;
                free.erase(slot);
            }
        }
        placing.records.push_back(record);
        last = record != 0 ? record : appended;
    }
    for (const RecordNumber record : stored)
        if (std::ranges::find(placing.records, record) == placing.records.end())
            placing.removed.push_back(record);
    return placing;
}

}
