/*
 * Reads the code page byte of a table's header from its file, where zero means no mark; a file too
 * short to hold it is reported as damaged.
 */
#include "platform/xbase/code_page_mark.h"

#include "platform/base/error.h"
#include "platform/xbase/storage/dbf_header.h"
#include "platform/xbase/storage/disk_file.h"
#include "platform/xbase/table.h"

namespace vorn {

bool has_code_page_mark(const Table& table) {
    const DiskFile file(table.path(), DiskFile::Access::Read);
    const QByteArray mark = file.read(offsetof(dbf::Head, code_page), 1);
    if (mark.isEmpty())
        throw_damaged(table.path(), "chybí mu hlavička");
    return mark[0] != 0;
}

}
