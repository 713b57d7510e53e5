/*
 * Reads memo texts from a file of equal blocks and prepares new ones in memory. `begin_change`
 * picks the place behind the file's present end, and each `add` appends to the same change and
 * returns the text's first block. Nothing here writes to the file; the change carries the bytes
 * and their offset.
 */
#include "platform/xbase/storage/memo_file.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/storage/raw_bytes.h"

#include <utility>

namespace vorn {
namespace {

struct Head {
    quint32_be next_free_block;
    quint16_be unused;
    quint16_be block_size;
};

struct MemoHead {
    quint32_be type;
    quint32_be length;
};

constexpr int header_length = 512;
constexpr int our_block_size = 64;
constexpr quint32 text_type = 1;

// Rounds up: with blocks of 64 bytes, 64 bytes take one block and 65 take two.
qint64 blocks_for(qint64 length, int block_size) {
    return (length + block_size - 1) / block_size;
}

}

MemoFile::MemoFile(const QString& path, DiskFile::Access access) : file_(path, access) {
    const auto head = read_struct<Head>(file_, 0);
    // A block size of zero would make `blocks_for` divide by zero.
    if (!head || head->block_size == 0)
        throw_damaged(path, "chybí mu hlavička");
    block_size_ = head->block_size;
}

QByteArray MemoFile::read(quint32 block) const {
    const qint64 offset = qint64(block) * block_size_;
    const qint64 text_offset = offset + sizeof(MemoHead);
    const auto head = read_struct<MemoHead>(file_, offset);
    const qint64 text_end = head ? text_offset + head->length : 0;
    // The length comes from the file, so it is checked before that many bytes are read. `size()`
    // is asked only where the stamp's size falls short.
    if (offset < header_length || !head || (text_end > file_.stamp().size && text_end > file_.size()))
        throw_damaged(file_.path(), QString("poznámka v bloku %1 není celá").arg(block));
    return file_.read(text_offset, head->length);
}

MemoChange MemoFile::begin_change() const {
    // Counted from the length, not taken from the header: then a wrong header cannot make us overwrite a memo.
    const qint64 first_free = blocks_for(std::max<qint64>(file_.size(), header_length), block_size_);
    return {
        .file = file_name(file_.path()), .offset = first_free * block_size_, .next_free_block = quint32(first_free)};
}

quint32 MemoFile::add(MemoChange& change, const QByteArray& text) const {
    const qint64 length = sizeof(MemoHead) + text.size();
    const qint64 blocks = blocks_for(length, block_size_);
    // Checked before anything is appended, so a text that does not fit leaves the change as it
    // was.
    if (!std::in_range<qint32>(change.next_free_block + blocks))
        throw FileError(file_.path(), "dosáhl největší možné velikosti.");
    const MemoHead head{quint32_be(text_type), quint32_be(quint32(text.size()))};
    // Padding keeps the next memo on a block boundary: 100 bytes of text and 8 of head take two
    // blocks of 64, with 20 zeros.
    change.blocks.append(bytes_of(head)).append(text).append(blocks * block_size_ - length, '\0');
    return std::exchange(change.next_free_block, quint32(change.next_free_block + blocks));
}

QByteArray MemoFile::empty_content() {
    // The first free block is 512 / 64 = 8, just behind the header.
    const Head head{quint32_be(header_length / our_block_size), quint16_be(0), quint16_be(our_block_size)};
    return bytes_of(head).toByteArray().leftJustified(header_length, '\0');
}

QString memo_path_of(const QString& table_path) {
    const QString extension = file_extension(table_path) == "dbf" ? "fpt" : "FPT";
    return Paths(folder_of(table_path)).resolve(with_extension(table_path, extension));
}

}
