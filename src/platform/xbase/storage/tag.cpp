/*
 * Keeps record numbers sorted by the key of one column and answers look-ups by walking that order.
 * A tag is built once from all rows; later writes go into a small sorted set beside it and mark
 * the built entries of their records as superseded, so a changed record is met only under its new
 * key. `next` walks both parts as one order, and `run_query` merges an older and a newer tag in
 * the same way. Keys of rows and of bounds must be made alike, since they are compared directly.
 */
#include "platform/xbase/storage/tag.h"

#include "platform/xbase/storage/row_storage.h"

namespace vorn {
namespace {

// The second part says whether the key is collated. In text column 3 an exact look-up uses the tag
// {3, false} and a range {3, true}; for a column of another type both share {3, false}.
std::pair<int, bool> kind_of(const TagQuery& query, const Schema& schema) {
    return {query.column, !query.exact && value_type(schema.columns()[query.column].type) == Value::Type::Text};
}

std::optional<Tag::Entry> nearer(std::optional<Tag::Entry> a, std::optional<Tag::Entry> b, bool backwards) {
    return !b || (a && (*a < *b) != backwards) ? std::move(a) : std::move(b);
}

}

Tag::Tag(SchemaPointer schema, int column, bool collated, const std::function<void(const RowVisitor&)>& all_rows)
    : schema_(std::move(schema)), column_(column),
      plain_text_(!collated && value_type(schema_->columns()[column].type) == Value::Type::Text) {
    std::string key;
    all_rows([&](const Row& row) {
        make_key(key, row);
        built_.add(key, row.number());
    });
    built_.sort();
}

std::string Tag::key_of(const Value& value) const {
    std::string key;
    if (plain_text_) {
        const RecordFormat* format = schema_->format();
        key = (format ? encode(value.to_text(), format->code_page) : value.to_text().toUtf8()).toStdString();
        // Stored and sought texts must agree on trailing blanks: "AB  " is cut to "AB". Where the
        // text is all blanks the search gives npos, and npos + 1 is 0, so the key becomes empty.
        key.erase(key.find_last_not_of(' ') + 1);
    } else {
        append_key(key, value.converted(value_type(schema_->columns()[column_].type)));
    }
    return key;
}

void Tag::make_key(std::string& key, const Row& row) const {
    const RecordFormat* format = schema_->format();
    const StoredField* field = format ? &format->fields[column_] : nullptr;
    key.clear();
    if (!plain_text_)
        append_key(key, row, column_);
    else if (field && field->type == FieldType::Text && field->null_bit < 0)
        key = field->text_bytes(RowStorage::record(row).constData());
    else
        key = key_of(row.value(column_));
}

bool Tag::is_worn() const {
    constexpr size_t always_bearable = 1000;
    constexpr size_t bearable_share = 8;
    // With 80,000 built entries the tag is worn from the 11,001st changed one; with none built,
    // from the 1,001st.
    return changed_.size() > always_bearable + built_.size() / bearable_share;
}

void Tag::set(const Row& row, const Row* before) {
    Entry entry{.number = row.number()};
    make_key(entry.key, row);
    if (before) {
        std::string old_key;
        make_key(old_key, *before);
        if (old_key == entry.key)
            return;
    }
    // The record's earlier changed entry must go before the new one is put in, or it would stand
    // under two keys. The iterator kept below stays valid while other entries of the set come and
    // go.
    erase(row.number());
    changed_by_number_[row.number()] = changed_.insert(std::move(entry)).first;
}

void Tag::erase(RecordNumber number) {
    if (size_t(number) >= superseded_.size())
        superseded_.resize(size_t(number) + 1);
    superseded_[number] = true;
    if (const auto earlier = changed_by_number_.extract(number))
        changed_.erase(earlier.mapped());
}

std::optional<Tag::Entry> Tag::next(const Entry& from, bool backwards) const {
    std::optional<Entry> built;
    // Going backwards, the index wraps round to beyond the size.
    const size_t step = backwards ? -1 : 1;
    // Both ways leave out the given entry itself. With (A,1), (B,2), (B,5) built, going on from
    // (B,2) looks for (B,3) and lands on (B,5); going back finds (B,2) at index 1 and steps to
    // (A,1).
    size_t index =
        backwards ? built_.lower_bound(from.key, from.number) - 1 : built_.lower_bound(from.key, from.number + 1);
    while (index < built_.size() && is_superseded(built_.number(index)))
        index += step;
    if (index < built_.size())
        built = Entry{built_.key(index), built_.number(index)};

    std::optional<Entry> changed;
    if (!backwards) {
        if (const auto found = changed_.upper_bound(from); found != changed_.end())
            changed = *found;
    } else if (const auto found = changed_.lower_bound(from); found != changed_.begin()) {
        changed = *std::prev(found);
    }
    return nearer(std::move(built), std::move(changed), backwards);
}

const Tag& TagSet::tag_for(const TagQuery& query, const SchemaPointer& schema, const Source& all_rows) {
    const auto kind = kind_of(query, *schema);
    return tags_.try_emplace(kind, schema, kind.first, kind.second, all_rows).first->second;
}

void TagSet::set(const Row& row, const Row* before) {
    try {
        for (auto& [kind, tag] : tags_)
            tag.set(row, before);
        std::erase_if(tags_, [](const auto& entry) { return entry.second.is_worn(); });
    } catch (const std::runtime_error&) {
        tags_.clear(); // A damaged key is reported to whoever asks for its tag.
    }
}

void TagSet::erase(RecordNumber number) {
    for (auto& [kind, tag] : tags_)
        tag.erase(number);
}

std::vector<Row> run_query(const TagQuery& query, const Tag& tag, const std::function<Row(RecordNumber)>& read,
                           const Tag* newer, const std::function<bool(RecordNumber)>& is_covered) {
    const std::string low = query.low ? tag.key_of(*query.low) : std::string();
    const std::string high = query.exact ? low : query.high ? tag.key_of(*query.high) : "\xFF";
    const bool backwards = query.backwards;
    const auto within = [&](std::optional<Tag::Entry> entry) {
        return entry && entry->key >= low && entry->key <= high ? std::move(entry) : std::nullopt;
    };
    const auto next_older = [&](const Tag::Entry& from) {
        auto entry = within(tag.next(from, backwards));
        while (entry && is_covered && is_covered(entry->number))
            entry = within(tag.next(*entry, backwards));
        return entry;
    };
    const auto next_newer = [&](const Tag::Entry& from) {
        return newer ? within(newer->next(from, backwards)) : std::nullopt;
    };

    // `next` gives only entries beyond the given one, so the walk starts just outside the range:
    // number 0 comes before record 1 of the low key, and INT_MAX after the records of the high
    // one.
    const Tag::Entry start = backwards ? Tag::Entry{high, INT_MAX} : Tag::Entry{low, 0};
    auto older_entry = next_older(start);
    auto newer_entry = next_newer(start);
    std::vector<Row> found;
    while (const auto entry = nearer(older_entry, newer_entry, backwards)) {
        // A hidden deleted row does not count towards the limit, so the walk goes on past it.
        if (Row row = read(entry->number); query.deleted == Deleted::Shown || !row.is_deleted())
            found.push_back(std::move(row));
        if (found.size() >= query.limit)
            break;
        if (entry == older_entry)
            older_entry = next_older(*entry);
        else
            newer_entry = next_newer(*entry);
    }
    return found;
}

}
