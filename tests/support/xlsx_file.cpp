/*
 * Builds small workbooks with libzip for the tests. write_xlsx turns values into the XML of rows
 * and hands it, with the texts it gathered, to write_xlsx_sheet, which wraps both in the parts
 * that a workbook needs. Cells name their texts and styles by index, so the order of the string
 * list and of the cell formats must agree with the cells. The ASSERT macros return from the
 * function they stand in, which is why the functions that use them return void.
 */
#include "support/xlsx_file.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

namespace vorn {
namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Takes a column counted from 0. Letters have no zero digit, hence the shift by one before each
// division: 25 becomes 26 and gives "Z"; 26 becomes 27 and gives "A", then 26 / 26 = 1 gives
// another "A", so "AA".
QString column_name(int column) {
    QString name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

// The time of day is the fraction of the day number: noon on 1 March 1900 gives "61.50000000".
// Eight decimals still tell milliseconds apart, as one is about 0.0000000116 of a day.
QString serial(const DateTime& moment) {
    const int days = moment.date() - Date(1899, 12, 30);
    return QString::number(days + moment.milliseconds() / 86'400'000.0, 'f', 8);
}

void add_bytes(zip_t* archive, const char* name, const QByteArray& bytes, bool packed = true) {
    // libzip reads the buffer only in zip_close, when the caller's bytes may be gone, so it gets a
    // copy. The last argument of zip_source_buffer makes libzip release it with free(), so it has
    // to come from malloc.
    void* copy = malloc(size_t(bytes.size()));
    memcpy(copy, bytes.constData(), size_t(bytes.size()));
    zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0) << name;
    if (!packed)
        ASSERT_EQ(zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0), 0) << name;
}

void add(zip_t* archive, const char* name, const QString& content) {
    add_bytes(archive, name, content.toUtf8());
}

}

void write_xlsx(const QString& path, const std::vector<std::vector<Value>>& rows) {
    QStringList strings;
    QString cells;
    for (size_t row = 0; row < rows.size(); ++row) {
        cells += QString("<row r=\"%1\">").arg(row + 1);
        for (size_t column = 0; column < rows[row].size(); ++column) {
            const Value& value = rows[row][column];
            // The reference comes from the indexes, so a value that leaves no cell doesn't shift
            // the ones after it.
            const QString reference = column_name(int(column)) + QString::number(row + 1);
            if (value.is_text()) {
                strings << value.to_text();
                // A repeated text is listed again, so the index is always that of the last text:
                // the first one gets 0.
                cells += QString("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(reference).arg(strings.size() - 1);
            } else if (value.is_number()) {
                cells += QString("<c r=\"%1\"><v>%2</v></c>").arg(reference, value.to_decimal().to_string());
            } else if (value.is_date()) {
                cells += QString("<c r=\"%1\" s=\"1\"><v>%2</v></c>")
                             .arg(reference)
                             .arg(value.to_date() - Date(1899, 12, 30));
            } else if (value.is_date_time()) {
                cells += QString("<c r=\"%1\" s=\"2\"><v>%2</v></c>").arg(reference, serial(value.to_date_time()));
            } else if (value.is_logical()) {
                cells += QString("<c r=\"%1\" t=\"b\"><v>%2</v></c>").arg(reference).arg(value.to_bool() ? 1 : 0);
            }
        }
        cells += "</row>";
    }
    write_xlsx_sheet(path, cells, strings);
}

void write_xlsx_sheet(const QString& path, const QString& cells, const QStringList& strings) {
    QString shared;
    for (const QString& text : strings)
        shared += "<si><t>" + escaped(text) + "</t></si>";

    const QString main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QString relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    add(archive, "[Content_Types].xml",
        "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    // The sheet is found by way of rId7: the workbook names it, and the relationships part maps it
    // to worksheets/list1.xml, relative to "xl/".
    add(archive, "xl/workbook.xml",
        "<?xml version=\"1.0\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + relations +
            "\"><workbookPr/><sheets><sheet name=\"Pokladna\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>");
    add(archive, "xl/_rels/workbook.xml.rels",
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId7\" Type=\"" +
            relations + "/worksheet\" Target=\"worksheets/list1.xml\"/></Relationships>");
    // A cell's s="1" or s="2" is a position in cellXfs: 1 is the built-in date format 14, 2 the
    // custom format 164 with a time.
    add(archive, "xl/styles.xml",
        "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + main +
            "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"d/m/yyyy\\ h:mm\"/></numFmts>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs>"
            "</styleSheet>");
    add(archive, "xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst xmlns=\"" + main + "\">" + shared + "</sst>");
    add(archive, "xl/worksheets/list1.xml",
        "<?xml version=\"1.0\"?><worksheet xmlns=\"" + main + "\"><sheetData>" + cells + "</sheetData></worksheet>");
    ASSERT_EQ(zip_close(archive), 0);
}

void replace_xlsx_part(const QString& path, const char* name, const QByteArray& content) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, &error);
    ASSERT_NE(archive, nullptr);
    // Stored without compression, so the bytes of the content stand in the file as given.
    add_bytes(archive, name, content, false);
    ASSERT_EQ(zip_close(archive), 0);
}

}
