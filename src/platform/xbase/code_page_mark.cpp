#include "platform/xbase/code_page_mark.h"

#include "platform/base/error.h"
#include "platform/xbase/storage/dbf_header.h"
#include "platform/xbase/table.h"

#include <QFile>

namespace vorn {

bool has_code_page_mark(const Table& table) {
    QFile file(table.path());
    char mark = 0;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offsetof(dbf::Head, code_page)) || !file.getChar(&mark))
        throw FileError(table.path(), file.errorString());
    return mark != 0;
}

}
