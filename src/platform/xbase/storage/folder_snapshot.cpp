/*
 * Rebuilds earlier table contents from the bytes that later saves overwrote. Following a save only
 * queues those bytes by table; `overlay_for` moves them into an overlay once the table is open.
 * The folder keeps a plain pointer to this object, so it stays registered from construction to
 * destruction.
 */
#include "platform/xbase/storage/folder_snapshot.h"

#include "platform/xbase/storage/row_storage.h"

#include <QScopeGuard>

namespace vorn {

FolderSnapshot::FolderSnapshot(std::shared_ptr<Folder> folder, const void* session)
    : folder_(std::move(folder)), session_(session) {
    // Pinned first, so that no entry is overwritten while catching up. Catching up before `add`
    // keeps earlier saves from being heard as later ones.
    folder_->pin();
    // A constructor that throws runs no destructor, so the guard gives back the pin.
    auto unpin = qScopeGuard([this] { folder_->unpin(); });
    folder_->catch_up();
    folder_->add(*this);
    unpin.dismiss();
}

FolderSnapshot::~FolderSnapshot() {
    folder_->remove(*this);
    folder_->unpin();
}

void FolderSnapshot::follow(const TableChange& change, const void* author) {
    const bool own = author == session_;
    if (own && !tables_.contains(change.file))
        return;
    // Only the first save heard sets the count: with 10 records, another's append of record 11
    // leaves it at 10, and the loop skips record 11.
    Past& past = tables_.try_emplace(change.file, change.count_before).first->second;
    if (own && change.count_after != change.count_before)
        past.record_count = change.count_after;
    for (const RecordChange& record : change.records)
        if (record.number <= past.record_count)
            past.heard.emplace_back(record.number, own ? QByteArray() : record.before);
}

void FolderSnapshot::follow_save(const LogEntry& entry, const void* author) {
    if (entry.undecided_marker.isEmpty())
        return;
    LaterSave& save = later_saves_[folder_->resolved(entry.undecided_marker)];
    save.own = author == session_;
    for (LogPlace place : entry.places) {
        place.folder = folder_->resolved(place.folder);
        save.places.push_back(std::move(place));
    }
}

void FolderSnapshot::take_back(std::span<const LogEntry> entries, const std::set<QString>& own_markers) {
    for (const LogEntry& entry : entries) {
        const bool own =
            !entry.undecided_marker.isEmpty() && own_markers.contains(folder_->resolved(entry.undecided_marker));
        const void* author = own ? session_ : nullptr;
        for (const TableChange& table : entry.tables)
            follow(table, author);
        follow_save(entry, author);
    }
}

Overlay* FolderSnapshot::overlay_for(const TableFile& file) {
    const auto found = tables_.find(file.name());
    if (found == tables_.end())
        return nullptr;
    Past& past = found->second;
    if (!past.schema)
        past.schema = file.schema();
    if (past.schema != file.schema())
        throw_replaced(file.path());
    // The oldest bytes win: when others change record 5 from A to B, then to C, A stays. An own
    // save erases it, so another's next change starts from what the session saved.
    for (auto& [number, record] : std::exchange(past.heard, {})) {
        if (record.isEmpty())
            past.overlay.erase(number);
        else if (record.size() != file.format().record_length)
            throw_replaced(file.path());
        else if (!past.overlay.find(number))
            past.overlay.set(RowStorage::make(past.schema, std::move(record), number));
    }
    past.overlay.record_count = past.record_count;
    return &past.overlay;
}

void throw_replaced(const QString& path) {
    throw FileError(path, "byl mezitím přepsán. Opakujte akci.");
}

}
