#pragma once

#include "platform/base/error.h"
#include "platform/xbase/storage/folder.h"
#include "platform/xbase/storage/record_format.h"
#include "platform/xbase/storage/tag.h"

#include <deque>
#include <map>

namespace vorn {

/// What one station knows of one table file, for all its sessions: the header and the tags. It follows the folder's
/// saves, and starts afresh when the file has changed in any other way.
class TableFile final : private Follower {
public:
    TableFile(std::shared_ptr<Folder> folder, QString path, std::optional<CodePage> code_page);
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    const std::shared_ptr<Folder>& folder() const { return folder_; }
    const QString& path() const { return path_; }
    const QString& name() const { return name_; }

    // As of the last `refresh`.
    const SchemaPointer& schema() const { return schema_; }
    const RecordFormat& format() const { return *schema_->format(); }
    int record_count() const { return record_count_; }
    const FileStamp& stamp() const { return stamp_; }
    std::uint64_t revision() const { return revision_; }
    /// The records that the saves followed after the file stood at that revision changed, in the order told; nothing
    /// where that cannot be told: the file was taken anew since, or the saves changed more records than are kept.
    std::optional<std::vector<RecordNumber>> changed_since(std::uint64_t revision) const;
    std::uint64_t numbering() const { return numbering_; }

    /// `reader` is the session that reads, where it reads in its transaction.
    void refresh(const void* reader = nullptr);
    /// The station's own open file of the table, where it may write; else null. In place as of the last `recheck`.
    DiskFile* writable_file() { return file_ && file_->is_writable() ? &*file_ : nullptr; }
    /// Also looks at the file when it was looked at already in this transaction's turn.
    void recheck();
    /// Makes the next `refresh` read the header again.
    void lose_track() override { stale_ = lost_track_ = true; }
    /// Closes the file at that real path wherever this program has it open, before it is replaced: a share refuses to
    /// rename over an open file. The next `refresh` opens whatever lies there then.
    static void let_go_of(const QString& real_path);
    /// The same for its record locks too, at that path.
    static void let_go_of_everywhere(const QString& path);
    /// Whether a failed open of a table may be a share's refusal of a name whose old file this program holds open.
    static bool may_be_held_here(const FileError& error);

    /// Runs `read` so that it sees the file between two saves: without a lock as long as nobody gets in its way.
    /// `reader` is the session that reads, where it reads in its transaction.
    template <class Read>
    auto steadily(const Read& read, const void* reader = nullptr) {
        constexpr int hopeful_attempts = 2;
        for (int attempt = 0; attempt < hopeful_attempts; ++attempt) {
            refresh(reader);
            try {
                if (auto result = read(); is_followed_for(reader))
                    return result;
            } catch (const Error&) {
                if (is_followed_for(reader))
                    throw;
            }
            folder_->catch_up();
        }
        const Folder::Hold hold(*folder_);
        refresh();
        return read();
    }

    // These may meet half a save, unless called through `steadily` or under a hold.
    QByteArray read_header_bytes() const { return file_->read(0, format().header_length); }
    QByteArray read_records(RecordNumber first, int count) const;
    Row read_row(RecordNumber number) const;
    /// A record as the save that the log last told of it left it, where one of the last few saves since the file was
    /// opened told it; else null. The file holds that, unless another program wrote it since, which is looked for as
    /// any other change is.
    const QByteArray* told_record(RecordNumber number) const;
    const Tag& tag_for(const TagQuery& query);

    /// The whole records that the file holds past those that its header counts.
    qint64 uncounted_records() const;
    /// How many records to read at once.
    int records_per_chunk() const;
    /// Throws unless the record begins as records do, which a shifted or overwritten one seldom does.
    void check_record(const char* record, RecordNumber number) const {
        if (*record != dbf::live_mark && *record != dbf::deleted_mark)
            throw_damaged(path_, QString("věta %1 není čitelná").arg(number));
    }

private:
    void follow(const TableChange& change, const void* author) override;
    bool is_followed_for(const void* reader) {
        return folder_->is_followed_in_turn(reader, name_) || folder_->is_followed();
    }
    bool is_fresh(const void* reader);
    /// On a share: whether the file holds just what this station knows that it holds, though its state by the name has
    /// moved, with no save begun meanwhile. Then that state is taken for seen.
    bool holds_what_is_known();
    /// Of the header but for the count and the day of the last change, and of the counted records; the records' parts
    /// add up, so that a save's changes can be told without reading the file.
    std::uint64_t digest_of_content() const;
    static std::uint64_t digest_of(RecordNumber number, QByteArrayView record);
    void reload();
    DiskFile open_anew();

    std::shared_ptr<Folder> folder_;
    QString path_;
    QString name_;
    std::optional<CodePage> code_page_;
    std::optional<DiskFile> file_;
    SchemaPointer schema_;
    int record_count_ = 0;
    FileStamp stamp_;
    /// On a share, whose server sets a file's time of change seconds after a write, and not after every write, and
    /// whose other connections tell a new length late: the state by the name when the file was last known to hold
    /// what this station knows, with the length that its saves made since, and what it then held.
    FileStamp seen_;
    std::optional<std::uint64_t> digest_;
    /// The records that the last saves told, so that a transaction that has the turn reads one that another station
    /// has just saved without asking the file.
    std::map<RecordNumber, QByteArray> told_;
    /// The records that the last saves changed, each with the revision that its save made; they tell every change
    /// after `changes_from_`.
    std::deque<std::pair<std::uint64_t, RecordNumber>> changes_;
    std::uint64_t changes_from_ = 0;
    bool stale_ = true;
    bool lost_track_ = false;           ///< Of the folder's log, as after its files were replaced.
    std::uint64_t checked_in_turn_ = 0; ///< The folder's turn in which the file was last found fresh.
    TagSet tags_;
    std::uint64_t revision_ = 0;
    std::uint64_t numbering_ = 0;
};

}
