#include "ui/logic/snapshot.h"

namespace vorn {

Snapshot::Snapshot(const RowSet& source, SnapshotPlan plan)
    : source_(source), plan_(std::move(plan)), rows_(source.schema()->extended(plan_.further)) {
    reload();
}

void Snapshot::reload() {
    rows_.clear();
    source_.scan([&](const Row& stored) {
        if (admits(stored))
            rows_.append(filled(rows_.blank(), stored));
    });
}

bool Snapshot::aktualizuj(const QString& id) {
    const auto stored = source_.has_field(plan_.identity) ? source_.find(plan_.identity, id) : std::nullopt;
    if (!stored)
        return false;
    const auto listed = rows_.find(plan_.identity, id);
    if (listed && admits(*stored))
        rows_.update(filled(*listed, *stored));
    else if (listed)
        rows_.remove(*listed);
    else if (admits(*stored))
        rows_.append(filled(rows_.blank(), *stored));
    return true;
}

Row Snapshot::filled(Row listed, const Row& stored) const {
    listed.copy_from(stored);
    if (plan_.complete)
        plan_.complete(listed, stored);
    return listed;
}

}
