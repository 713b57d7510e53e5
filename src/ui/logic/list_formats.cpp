#include "ui/logic/list_formats.h"

#include "platform/base/code_page.h"
#include "platform/base/files.h"

namespace vorn {
namespace {

constexpr auto xml_declaration = R"(<?xml version="1.0" encoding="windows-1250"?>)";

using CellWriter = QString (*)(const Value&, const Column&);

/// Lines written to a file a piece at a time.
class TextFile {
public:
    explicit TextFile(const QString& path) : file_(path) {}

    TextFile& operator<<(const QString& line) {
        bytes_ += encode(line);
        bytes_ += "\r\n";
        if (bytes_.size() >= piece)
            flush();
        return *this;
    }
    void commit() {
        flush();
        file_.commit();
    }

private:
    static constexpr qsizetype piece = 256 * 1024;

    void flush() {
        file_.write(bytes_);
        bytes_.clear();
    }

    FileWriter file_;
    QByteArray bytes_;
};

/// A row of the field names.
QString names_of(const SchemaPointer& schema, const std::function<QString(const Column&)>& write,
                 const QString& separator = {}) {
    QStringList cells;
    for (const Column& column : schema->columns())
        cells << write(column);
    return cells.join(separator);
}

QString cells_of(const Row& row, CellWriter write, const QString& separator = {}) {
    QStringList cells;
    for (int index = 0; const Column& column : row.schema()->columns())
        cells << write(row.value(index++), column);
    return cells.join(separator);
}

QString escaped(QString text) {
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

QString on_one_line(QString text) {
    std::ranges::replace_if(
        text, [](QChar character) { return character < u' '; }, QChar(u' '));
    return text;
}

Decimal number_of(const Value& value, const Column& column) {
    constexpr int currency_decimals = 3;
    return value.to_decimal().rounded(column.type == FieldType::Currency ? currency_decimals : column.decimals);
}

QString plain_cell(const Value& value, const Column& column) {
    if (value.is_logical())
        return value.to_bool() ? "ANO" : "NE";
    return value.is_number() ? number_of(value, column).to_text() : on_one_line(value.to_text().trimmed());
}

QString csv_cell(const Value& value, const Column& column) {
    if (value.is_text())
        return '"' + value.to_text().replace('"', "\"\"") + '"';
    return value.is_number() ? number_of(value, column).to_string() : plain_cell(value, column);
}

QString html_cell(const Value& value, const Column& column) {
    if (column.type == FieldType::Memo || value.is_date_time())
        return R"(<td>???</td> )";
    return (value.is_number() ? R"(<td align="right">)" : "<td>") + escaped(plain_cell(value, column)) + "</td> ";
}

QString xml_cell(const Value& value, const Column& column) {
    QString text = escaped(on_one_line(value.to_text()));
    if (value.is_number())
        text = number_of(value, column).to_string();
    else if (value.is_logical())
        text = value.to_bool() ? "true" : "false";
    else if (value.is_date())
        text = value.to_date().to_iso();
    else if (value.is_date_time())
        text = value.to_date_time().to_iso();
    // An empty date has no form in XML.
    if (text.isEmpty() && !value.is_text())
        return {};
    return QString("<%1>%2</%1>").arg(column.name.toLower(), text);
}

const char* xml_type(FieldType type) {
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return "string";
    case FieldType::Logical:
        return "boolean";
    case FieldType::Date:
        return "date";
    case FieldType::DateTime:
        return "dateTime";
    default:
        return "decimal";
    }
}

}

void write_csv(const QString& resolved_path, const ExportRows& rows) {
    TextFile file(resolved_path);
    file << names_of(
        rows.schema, [](const Column& column) { return column.name.toLower(); }, ",");
    rows.scan([&](const Row& row) { file << cells_of(row, csv_cell, ","); });
    file.commit();
}

void write_tab_separated(const QString& resolved_path, const ExportRows& rows) {
    TextFile file(resolved_path);
    rows.scan([&](const Row& row) { file << cells_of(row, plain_cell, "\t"); });
    file.commit();
}

void write_htm(const QString& resolved_path, const ExportRows& rows, const QString& title) {
    TextFile file(resolved_path);
    file << R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">)";
    // The page's bytes are windows-1250, and a reader that is not told so takes them for another code page.
    file << "<html>"
         << "<head>"
         << R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1250">)"
         << "<title>" + escaped(title) + "</title>"
         << "</head>"
         << " ";
    file << "<body>"
         << "<h1>" + escaped(title) + "</h1>"
         << R"(<table border="1">)"
         << " ";
    const auto add_row = [&](const QString& cells) {
        file << "<tr>" << cells << "</tr>"
             << " ";
    };
    add_row(names_of(rows.schema, [](const Column& column) { return "<td>" + column.name + "</td> "; }));
    rows.scan([&](const Row& row) { add_row(cells_of(row, html_cell)); });
    file << "</table>"
         << "</body>"
         << "</html>";
    file.commit();
}

void write_xml(const QString& resolved_path, const ExportRows& rows, const QString& schema_file) {
    TextFile file(resolved_path);
    file << xml_declaration
         << R"(<data xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation=")" +
                schema_file.toHtmlEscaped() + R"(">)";
    rows.scan([&](const Row& row) { file << "  <radek>" + cells_of(row, xml_cell) + "</radek>"; });
    file << "</data>";
    file.commit();
}

void write_xml_schema(const QString& resolved_path, const SchemaPointer& schema) {
    TextFile file(resolved_path);
    file << xml_declaration << R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">)"
         << R"(<xsd:element name="data"><xsd:complexType><xsd:sequence>)"
         << R"(  <xsd:element name="radek" maxOccurs="unbounded"><xsd:complexType><xsd:sequence>)";
    for (const Column& column : schema->columns())
        file << QString(R"(    <xsd:element name="%1" type="xsd:%2" minOccurs="0"/>)")
                    .arg(column.name.toLower(), xml_type(column.type));
    const QString closing = "</xsd:sequence></xsd:complexType></xsd:element>";
    file << "  " + closing << closing << "</xsd:schema>";
    file.commit();
}

}
