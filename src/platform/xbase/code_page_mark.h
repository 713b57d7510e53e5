#pragma once

namespace vorn {

class Table;

/// Whether the table's header names its code page. A table without a mark is read as windows-1250.
bool has_code_page_mark(const Table& table);

}
