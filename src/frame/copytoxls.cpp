/*
 * Exports rows to XLS files and settles the name to write to. A given or chosen name is completed
 * and resolved to a path, then the writer pulls rows one by one through a visitor while a progress
 * box offers to cancel. A cancelled choice of file, or a file error once shown, ends as false.
 */
#include "frame/copytoxls.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

QString xls_path(const Kh& kh, const QString& name) {
    // A name without an extension gets one, so "EXPORT" becomes "EXPORT.XLS"; a name that has an
    // extension keeps it.
    return kh.paths().resolve(file_extension(name).isEmpty() ? with_extension(name.trimmed(), "XLS") : name);
}

std::optional<QString> choose_xls(Kh& kh, const QString& title, FileRequest::Purpose purpose) {
    const auto chosen = kh.prompts().choose_file(
        {title, kh.paths().resolve(kh.folders().ccfexp, "EXPORT.XLS"), "XLS (*.xls *.XLS)", purpose});
    return chosen ? std::optional(xls_path(kh, *chosen)) : std::nullopt;
}

}

ExportRows source_rows(SchemaPointer schema, std::shared_ptr<const RowSource> source) {
    // The size is taken before the source is moved into the closure below. The closure shares
    // ownership, so the source lives as long as the export rows that use it.
    const int count = source->size();
    return {std::move(schema), count, [source = std::move(source)](const RowVisitor& visit) {
                for (int index = 0; index < source->size(); ++index)
                    visit(source->row(index));
            }};
}

bool copytoxls(Kh& kh, const ExportRows& rows, const QString& file, XlsStyle style) {
    // Only the formatted style warns about types it cannot export, one message for each such
    // column; the export then goes on.
    if (style == XlsStyle::Formatted)
        for (const Column& column : rows.schema->columns())
            if (!is_exportable(column))
                kh.inform(QString("Neznamý typ ") + static_cast<char>(column.type));

    const auto path = is_blank(file) ? choose_xls(kh, "Zadejte název exportního souboru", FileRequest::Purpose::Save)
                                     : xls_path(kh, file);
    if (!path)
        return false;
    try {
        const auto progress = kh.prompts().progress("Exportuji data do MS EXCELu ... ", rows.count, Cancel::Offered);
        return write_xls(*path, rows, style, progress.get());
    } catch (const FileError& fault) {
        return kh.refuse(fault.message());
    }
}

bool copytoxls_asking(Kh& kh, const ExportRows& rows, const QString& file) {
    const bool formatted = kh.ask("Exportovat položky pomocí programu MS EXCEL ?\n"
                                  "Export bude trvat déle, ale soubor bude v přehlednějším tvaru.\n"
                                  "Pokud odpovíte ano, musíte mít nainstalovaný program MS Excel.",
                                  true);
    return copytoxls(kh, rows, file, formatted ? XlsStyle::Formatted : XlsStyle::Plain);
}

std::optional<QString> ulozxls(Kh& kh, const QString& prompt) {
    for (;;) {
        // SaveUnasked leaves the question about overwriting to this function, which puts it itself
        // below.
        const auto path = choose_xls(kh, kh.tx(prompt), FileRequest::Purpose::SaveUnasked);
        if (!path || !kh.paths().file_exists(*path))
            return path;
        const Answer answer =
            kh.prompts().show({kh.tx("Soubor") + ' ' + *path + '\n' + kh.tx("již existuje. Přepsat ?"),
                               {},
                               Icon::Warning,
                               Buttons::YesNoCancel,
                               Answer::No});
        // Yes gives the path and No gives nothing, while Cancel goes round the loop to choose
        // another name.
        if (answer != Answer::Cancel)
            return answer == Answer::Yes ? path : std::nullopt;
    }
}

}
