/*
 * Presents chosen records of a source row set as a row set of its own, with added fields and its
 * own numbering. A row is made from its source record when read and cached, while a row written or
 * deleted through the list is held in memory and read from there; nothing here writes to the
 * source. Reading the list does not look for changes in the source: `follow_source`, `aktualizuj`
 * or `reload` must be called to take them in. Changes to rows pass through `changed`, which keeps
 * the lookup tags and the revision in step.
 */
#include "ui/logic/snapshot.h"

#include "platform/xbase/errors.h"
#include "platform/xbase/storage/row_storage.h"
#include "platform/xbase/storage/tag.h"

#include <unordered_map>

namespace vorn {
namespace {

/// Holds some screens' rows, since a grid reads the rows in view again and again.
constexpr std::size_t made_rows = 1024;

}

/// The listed rows, numbered from 1 in the order they were taken. Each is the source's record as it is read, completed,
/// unless it was written through the list or left it: such a row is held as it stands.
class Snapshot::Listed final : public RowSet {
public:
    Listed(const RowSet& source, SnapshotPlan plan)
        : source_(source), plan_(std::move(plan)), schema_(source.schema()->extended(plan_.further)),
          made_(made_rows, {0, Row()}) {
        reload();
    }

    // Takes the list anew from the source. Held rows go too, so appended rows and edits made
    // through the list are lost, and numbers kept by a caller may now mean other rows.
    void reload() {
        // Whatever is saved from now on is followed at the next look.
        source_.changed_since(seen_);
        sources_ = source_.record_numbers(plan_.admits);
        held_.clear();
        forget();
        tags_.reset();
        ++revision_;
        ++numbering_;
    }

    // True means that the source has a row of this identity, even where the plan's filter keeps it
    // out of the list.
    bool aktualizuj(const QString& id) {
        const auto stored = source_.has_field(plan_.identity) ? source_.find(plan_.identity, id) : std::nullopt;
        if (!stored)
            return false;
        take_afresh(*stored);
        return true;
    }

    bool follow_source() {
        // Without an answer to what has changed, the whole list is taken again and counts as
        // changed.
        const std::optional<std::vector<RecordNumber>> changed = source_.changed_since(seen_);
        if (!changed) {
            reload();
            return true;
        }
        bool any = false;
        // `take_afresh` stands before `any` so that it still runs for the rows after the first
        // change.
        for (const Row& stored : source_.read_each(*changed))
            any = take_afresh(stored) || any;
        return any;
    }

    const SchemaPointer& schema() const override { return schema_; }
    // Counts deleted rows as well, since they keep their numbers.
    RecordNumber record_count() const override { return RecordNumber(sources_.size()); }

    Row read(RecordNumber number) const override {
        if (number < 1 || number > record_count())
            throw Bug(QString("Věta %1 neexistuje.").arg(number));
        if (const auto held = held_.find(number); held != held_.end())
            return held->second;
        // A number has one slot, its remainder by 1024, so rows 1 and 1025 displace each other. A
        // displaced row is made again at its next reading, and `complete` runs again for it. Slot
        // number 0 means empty, as rows count from 1.
        auto& [made_number, made] = made_[std::size_t(number) % made_.size()];
        if (made_number != number) {
            made = filled(source_.read(sources_[std::size_t(number) - 1]));
            RowStorage::settle(made, number, false);
            made_number = number;
        }
        return made;
    }

    void scan_while(const RowFilter& visit, Deleted deleted) const override {
        const RecordNumber count = record_count();
        // The count is taken beforehand so that rows appended by `visit` are not visited; the
        // second test stops the scan if the list becomes shorter meanwhile.
        for (RecordNumber number = 1; number <= count && number <= record_count(); ++number) {
            const Row row = read(number);
            if ((deleted == Deleted::Shown || !row.is_deleted()) && !visit(row))
                return;
        }
    }

    /// Without a filter or an order, no row needs to be read.
    std::vector<RecordNumber> record_numbers(const RowFilter& filter, const Order& order,
                                             Deleted deleted) const override {
        if (filter || !order.empty())
            return RowSet::record_numbers(filter, order, deleted);
        std::vector<RecordNumber> numbers;
        numbers.reserve(sources_.size());
        for (RecordNumber number = 1; number <= record_count(); ++number) {
            const auto held = held_.find(number);
            // Rows made from the source are settled as not deleted, so a deleted row can be found
            // among the held ones alone.
            if (deleted == Deleted::Shown || held == held_.end() || !held->second.is_deleted())
                numbers.push_back(number);
        }
        return numbers;
    }

    /// A row appended through the list has no record of the source behind it.
    Row append(const Row& row) override {
        Row added = blank().copy_from(row);
        // The 0 keeps positions in step with row numbers: after three rows the new one is row 4,
        // at index 3. The row must then be held, since `read` would otherwise ask the source for
        // record 0.
        sources_.push_back(0);
        RowStorage::settle(added, record_count(), false);
        held_[added.number()] = added;
        changed(added);
        return added;
    }

    using RowSet::update;
    // Lays the caller's changes over the row as the list has it now, then hands the merged row
    // back through `row`. An unlisted number throws from `read`.
    void update(Row& row) override {
        const Row before = read(row.number());
        Row stored = before;
        stored.copy_changes_from(row);
        RowStorage::settle(stored, stored.number(), stored.is_deleted());
        hold(stored, before);
        row = std::move(stored);
    }

    void set_deleted(RecordNumber number, bool deleted) override {
        const Row before = read(number);
        Row stored = before;
        RowStorage::settle(stored, number, deleted);
        hold(stored, before);
    }

    std::uint64_t revision() const override { return revision_; }
    std::uint64_t numbering() const override { return numbering_; }

private:
    std::vector<Row> look_up(const TagQuery& query) const override {
        if (!tags_)
            tags_ = std::make_unique<TagSet>();
        // Deleted rows are indexed too, as a tag covers every row of the list.
        const Tag& tag = tags_->tag_for(query, schema_, [&](const RowVisitor& add) { scan(add, Deleted::Shown); });
        return run_query(query, tag, [&](RecordNumber number) { return read(number); });
    }

    bool admits(const Row& stored) const { return !plan_.admits || plan_.admits(stored); }

    /// The stored row changes in the list, joins it or leaves it; false where it neither is nor becomes listed.
    bool take_afresh(const Row& stored) {
        const RecordNumber listed = listed_number(stored.number());
        const bool lists = !stored.is_deleted() && admits(stored);
        if (listed && lists) {
            const Row before = read(listed);
            // The held row must go, or `read` would keep answering it instead of the source's new
            // state. Edits made to it through the list are dropped.
            held_.erase(listed);
            forget(listed);
            changed(read(listed), &before);
        } else if (listed) {
            // The row stays in its place as deleted, so the rows after it keep their numbers.
            set_deleted(listed, true);
        } else if (lists) {
            // A joining row goes to the end, whatever its place in the source: with records 4, 7
            // and 9 listed, record 5 becomes row 4.
            sources_.push_back(stored.number());
            changed(read(record_count()));
        } else {
            return false;
        }
        return true;
    }

    Row filled(const Row& stored) const {
        Row listed = blank();
        listed.copy_from(stored);
        if (plan_.complete)
            plan_.complete(listed, stored);
        return listed;
    }

    /// The listed number of a source record; 0 when it is not listed.
    RecordNumber listed_number(RecordNumber source) const {
        const auto found = std::ranges::find(sources_, source);
        if (found == sources_.end())
            return 0;
        const RecordNumber number = RecordNumber(found - sources_.begin()) + 1;
        const auto held = held_.find(number);
        return held != held_.end() && held->second.is_deleted() ? 0 : number;
    }

    void hold(const Row& row, const Row& before) {
        held_[row.number()] = row;
        forget(row.number());
        changed(row, &before);
    }

    void changed(const Row& row, const Row* before = nullptr) {
        if (tags_)
            tags_->set(row, before);
        ++revision_;
    }

    // The slot may meanwhile belong to another row, which is left alone.
    void forget(RecordNumber number) const {
        auto& made = made_[std::size_t(number) % made_.size()];
        if (made.first == number)
            made = {0, Row()};
    }
    void forget() const { std::ranges::fill(made_, std::pair<RecordNumber, Row>(0, Row())); }

    // Held by reference, so the source must outlive the list.
    const RowSet& source_;
    // Must stay declared before `schema_`, whose initialiser reads `further` from this member
    // after the constructor's argument has been moved into it.
    SnapshotPlan plan_;
    SchemaPointer schema_;
    // The source record behind row n stands at index n - 1; 0 marks a row appended through the
    // list.
    std::vector<RecordNumber> sources_;
    std::unordered_map<RecordNumber, Row> held_;
    mutable std::vector<std::pair<RecordNumber, Row>> made_;
    mutable std::unique_ptr<TagSet> tags_;
    // Grows with each change to a row and each reload, while `numbering_` grows on reload alone,
    // since joining and deleted rows leave the other numbers as they are.
    std::uint64_t revision_ = 0;
    std::uint64_t numbering_ = 0;
    /// The source as the list last looked at it.
    std::uint64_t seen_ = 0;
};

Snapshot::Snapshot(const RowSet& source, SnapshotPlan plan)
    : listed_(std::make_unique<Listed>(source, std::move(plan))) {}

// Defaulted here, where `Listed` is a complete type and can be destroyed.
Snapshot::~Snapshot() = default;

// The reference holds for the life of the snapshot, across reloads too.
RowSet& Snapshot::rows() {
    return *listed_;
}

void Snapshot::reload() {
    listed_->reload();
}

bool Snapshot::aktualizuj(const QString& id) {
    return listed_->aktualizuj(id);
}

bool Snapshot::follow_source() {
    return listed_->follow_source();
}

}
