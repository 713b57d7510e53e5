// tabledump FILE prints the rows of a DBF table that are not deleted, as tab-separated UTF-8 under a heading line.

#include "platform/base/paths.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/errors.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace vorn {
namespace {

// Only the default branch escapes, since text alone can hold a tab or a line break. The backslash
// goes first, so that those added by the later replacements are not doubled.
QString cell(const Value& value) {
    switch (value.type()) {
    case Value::Type::Logical:
        return value.to_bool() ? "T" : "F";
    case Value::Type::Number:
        return value.to_decimal().to_string();
    case Value::Type::Date:
        return value.to_date().to_iso();
    case Value::Type::DateTime:
        return value.to_date_time().to_iso();
    default:
        return value.to_text().replace('\\', "\\\\").replace('\t', "\\t").replace('\r', "\\r").replace('\n', "\\n");
    }
}

// Calls value once for each column from left to right, which lets the heading and the rows share
// this code. The last cell gets the newline in place of a tab: three cells give two tabs and a
// newline, no cells give no line.
void print_line(int cells, const std::function<Value(int)>& value) {
    QString line;
    for (int column = 0; column < cells; ++column)
        line += cell(value(column)) + (column + 1 < cells ? '\t' : '\n');
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
}

void dump(const QString& path) {
    // The session is built on the database and the database on the paths; declared in this order,
    // they are destroyed in reverse, users first.
    const Paths paths(QDir::currentPath());
    Database database(paths);
    DataSession session(database);
    const auto table = session.open_file(path, {.read_only = true, .foreign = true});
    const std::vector<Column> columns = table->schema()->columns();
    const int count = int(columns.size());
    print_line(count, [&](int column) { return columns[column].name; });
    table->scan([&](const Row& row) { print_line(count, [&](int column) { return row.value(column); }); });
    // Failed writes are not noticed line by line; the flush and the stream's error flag reveal
    // them here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw Error("The output cannot be written.");
}

}
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: tabledump FILE\n", stderr);
        return 2;
    }
    try {
        vorn::dump(QFile::decodeName(argv[1]));
        return 0;
    } catch (const vorn::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
