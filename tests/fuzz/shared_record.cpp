// The file of a backup or transfer package that records what the backups of the firm held, by the installation that
// made each. The reader must read it or refuse it, and what it reads must be what the installation writes again.

#include "admin/shared_record.h"

#include <cstdlib>

namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorn;
    const auto record = read_shared_record(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!record)
        return 0;
    for (const auto& [installation, held] : record->held) {
        require(installation.size() == 32);
        for (const QString& id : held)
            require(!id.isEmpty() && id.size() <= 11);
    }
    for (const auto& [installation, space] : record->spaces)
        require(record->held.contains(installation) && space.size() == 2);
    const auto again = read_shared_record(shared_record_text(*record));
    require(again && again->held == record->held && again->spaces == record->spaces);
    return 0;
}
