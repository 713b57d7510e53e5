/*
 * Writes what a list shows to a file that the user picks. export_list asks for the name, checks
 * that there is something to write, builds a schema from the captions and hands the rows to the
 * writer that fits the extension. The rows are never gathered in memory here: the writer pulls
 * them through a callback that filters and computes each one in turn.
 */
#include "ui/logic/list_export.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/sheet/xls_export.h"
#include "ui/logic/list_formats.h"

#include <QRegularExpression>

namespace vorn {
namespace {

constexpr auto file_types = "XLS (*.xls);;XML (*.xml);;HTM (*.htm);;HTML (*.html);;TXT (*.txt)";

/// Columns with the same caption are told apart by a number.
SchemaPointer export_schema(const std::vector<ExportColumn>& columns) {
    // Two columns headed "Datum" become datum and datum_2, and a third datum_3. A blank caption
    // gives x, then x_2.
    std::vector<Column> named;
    QStringList taken;
    for (const ExportColumn& column : columns) {
        const QString stem = is_blank(column.caption) ? "x" : uprav_head(column.caption);
        QString name = stem;
        for (int number = 2; taken.contains(name); ++number)
            name = stem + "_" + QString::number(number);
        taken << name;
        const Column& shape = column.value.shape();
        // Type, width and decimals come from the column's value, so writers can format without
        // knowing the source.
        named.emplace_back(name, shape.type, shape.width, shape.decimals);
    }
    return Schema::make(named);
}

/// The rows that pass, each computed as it is written.
ExportRows gathered(const ListExport& list, SchemaPointer schema) {
    // The count is that of the source before filtering, so fewer rows may follow. The list is
    // captured by reference and has to outlive the returned object.
    return {schema, list.rows.record_count(), [&list, schema](const RowVisitor& visit) {
                list.rows.scan([&](const Row& row) {
                    if (list.filter && !list.filter(row))
                        return;
                    Row values(schema);
                    // The index matches the schema because export_schema walks the same columns in
                    // the same order.
                    for (int index = 0; const ExportColumn& column : list.columns)
                        values.set_value(index++, column.value(row));
                    visit(values);
                });
            }};
}

bool write(Kh& kh, const ExportRows& rows, const QString& file, const QString& title) {
    // The extension alone decides, in either case of letters. CSV is accepted here although the
    // dialog's types do not name it.
    const QString type = file_extension(file).toUpper();
    if (type == "XLS") {
        write_xls(file, rows, XlsStyle::Plain);
    } else if (type == "CSV") {
        write_csv(file, rows);
    } else if (type == "TXT") {
        write_tab_separated(file, rows);
    } else if (type == "HTM" || type == "HTML") {
        write_htm(file, rows, title);
    } else if (type == "XML") {
        // The schema goes beside the data under the same name, and the XML refers to it by file
        // name without a folder.
        const QString schema_file = with_extension(file, "XSD");
        write_xml_schema(schema_file, rows.schema);
        write_xml(file, rows, file_name(schema_file));
    } else {
        return kh.refuse("Neznámý typ souboru.");
    }
    return true;
}

}

void export_list(Kh& kh, const ListExport& list) {
    const auto file = kh.prompts().choose_file({"Exportní soubor", kh.paths().resolve(kh.folders().ccfexp, "EXPORT"),
                                                file_types, FileRequest::Purpose::SaveUnasked});
    if (!file)
        return kh.notice("Export nebyl proveden");

    kh.notice("Připravuji data");
    // Tested before a writer is started, so an empty result leaves no file behind and an old one
    // untouched.
    if (list.columns.empty() || !list.rows.first(list.filter))
        return kh.notice("Žádná data nebyla exportována");

    kh.notice("Exportuji data");
    // The writers report failure by throwing; the message of success is then skipped.
    try {
        if (write(kh, gathered(list, export_schema(list.columns)), *file, list.title))
            kh.inform("Export byl uložen do souboru:" + *file);
    } catch (const FileError& error) {
        kh.stop(error.message());
    }
}

// Accents are removed before the replacement, otherwise those letters would turn into underscores.
// "2. splátka" becomes 2__splatka, and the leading digit then brings one more underscore:
// _2__splatka.
QString uprav_head(const QString& caption) {
    const QString name = winnic(caption.trimmed().toLower()).replace(QRegularExpression("[^0-9a-z]"), "_");
    return !name.isEmpty() && name.front().isDigit() ? "_" + name : name;
}

}
