// A workbook in the XLS format, of Excel 5 or of Excel 97 and later. A damaged one is refused with an error naming the
// file; none is read beyond its bytes, and what is read has the shape asked for.

#include "platform/base/error.h"
#include "platform/sheet/sheet_reader.h"
#include "sheet_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorn;
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (content.startsWith("PK"))
        return 0; // The other target's.
    try {
        check_shape(read_first_sheet(content, "fuzz.xls", 100, 16), 100, 16);
    } catch (const FileError& error) {
        if (error.path() != "fuzz.xls")
            std::abort();
    }
    return 0;
}
