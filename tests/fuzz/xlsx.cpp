// A workbook in the XLSX format. A damaged one is refused with an error naming the file, and none may unpack into
// more memory than the reader's bounds allow. What is read has the shape asked for.

#include "platform/base/error.h"
#include "platform/sheet/sheet_reader.h"
#include "sheet_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorn;
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        check_shape(read_first_sheet(content, "fuzz.xlsx", 100, 16), 100, 16);
    } catch (const FileError& error) {
        if (error.path() != "fuzz.xlsx")
            std::abort();
    }
    return 0;
}
