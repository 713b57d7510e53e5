// A table of another program: four bytes give the length of the DBF file, and the rest of the input is its memo file.
// The reader must refuse a damaged table with an error naming it, and must never change the files it reads.

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/table.h"

#include <QTemporaryDir>

#include <cstring>

namespace {

void write(const QString& path, const char* bytes, qsizetype size) {
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QFile::WriteOnly) || file.write(bytes, size) != size)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorn;
    static const QTemporaryDir folder;
    quint32 declared = 0;
    if (size >= sizeof declared)
        std::memcpy(&declared, data, sizeof declared);
    const auto* bytes = reinterpret_cast<const char*>(data) + std::min(size, sizeof declared);
    const qsizetype rest = qsizetype(size - std::min(size, sizeof declared));
    const qsizetype table_size = std::min<qsizetype>(declared, rest);
    write(folder.filePath("FOREIGN.DBF"), bytes, table_size);
    write(folder.filePath("FOREIGN.FPT"), bytes + table_size, rest - table_size);

    const Paths paths(folder.path());
    Database database(paths);
    DataSession session(database);
    try {
        const auto table = session.open_file("FOREIGN", {.read_only = true, .foreign = true});
        for (const Column& column : table->schema()->columns()) {
            table->rows({}, {column.name});
            table->find(column.name, table->blank().value(column.name));
        }
        table->scan([&](const Row& row) { table->blank().copy_from(row); });
    } catch (const Error& error) {
        if (!QString(error.what()).contains("FOREIGN."))
            std::abort();
    }
    return 0;
}
