#include "ui/logic/list_formats.h"

#include "platform/base/code_page.h"

namespace vorn {
namespace {

constexpr auto xml_declaration = R"(<?xml version="1.0" encoding="windows-1250"?>)";

using CellWriter = QString (*)(const Value&, const Column&);

QByteArray file_of(const QStringList& lines) {
    return encode(lines.join("\r\n") + "\r\n");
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

QByteArray csv_text(const RowSet& rows) {
    QStringList lines{cells_of(
        rows.blank(), [](const Value&, const Column& of) { return of.name.toLower(); }, ",")};
    rows.scan([&](const Row& row) { lines << cells_of(row, csv_cell, ","); });
    return file_of(lines);
}

QByteArray tab_separated_text(const RowSet& rows) {
    QStringList lines;
    rows.scan([&](const Row& row) { lines << cells_of(row, plain_cell, "\t"); });
    return file_of(lines);
}

QByteArray exp_htm(const RowSet& rows, const QString& title) {
    QStringList lines{R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">)"};
    // The page's bytes are windows-1250, and a reader that is not told so takes them for another code page.
    lines << "<html>"
          << "<head>"
          << R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1250">)"
          << "<title>" + escaped(title) + "</title>"
          << "</head>"
          << " ";
    lines << "<body>"
          << "<h1>" + escaped(title) + "</h1>"
          << R"(<table border="1">)"
          << " ";
    const auto add_row = [&](const Row& row, CellWriter write) {
        lines << "<tr>" << cells_of(row, write) << "</tr>"
              << " ";
    };
    add_row(rows.blank(), [](const Value&, const Column& column) { return "<td>" + column.name + "</td> "; });
    rows.scan([&](const Row& row) { add_row(row, html_cell); });
    return file_of(lines << "</table>"
                         << "</body>"
                         << "</html>");
}

QByteArray xml_text(const RowSet& rows, const QString& schema_file) {
    QStringList lines{xml_declaration,
                      R"(<data xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation=")" +
                          schema_file.toHtmlEscaped() + R"(">)"};
    rows.scan([&](const Row& row) { lines << "  <radek>" + cells_of(row, xml_cell) + "</radek>"; });
    return file_of(lines << "</data>");
}

QByteArray xml_schema_text(const RowSet& rows) {
    QStringList lines{xml_declaration, R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">)",
                      R"(<xsd:element name="data"><xsd:complexType><xsd:sequence>)",
                      R"(  <xsd:element name="radek" maxOccurs="unbounded"><xsd:complexType><xsd:sequence>)"};
    for (const Column& column : rows.schema()->columns())
        lines << QString(R"(    <xsd:element name="%1" type="xsd:%2" minOccurs="0"/>)")
                     .arg(column.name.toLower(), xml_type(column.type));
    const QString closing = "</xsd:sequence></xsd:complexType></xsd:element>";
    return file_of(lines << "  " + closing << closing << "</xsd:schema>");
}

}
