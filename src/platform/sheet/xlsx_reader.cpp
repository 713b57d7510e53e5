#include "platform/base/error.h"
#include "platform/sheet/sheet_cells.h"

#include <QXmlStreamReader>

#include <zip.h>

#include <map>

namespace vorn::sheet_cells {
namespace {

/// The ZIP archive of XML parts that an XLSX file is. A part is read only while its size stays within bounds, so that
/// a small file cannot unpack into gigabytes.
class Archive {
public:
    /// A sheet of this size holds far more rows than any import reads.
    static constexpr qint64 largest_part = 64 << 20;
    /// Above this size a part may unpack to at most `greatest_ratio` times what it takes in the archive; written XML
    /// stays well below.
    static constexpr qint64 small_part = 1 << 20;
    static constexpr qint64 greatest_ratio = 200;

    Archive(const QByteArray& content, const QString& path) : path_(path) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(content.constData(), content.size(), 0, &error);
        archive_ = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        zip_error_fini(&error);
        if (!archive_) {
            zip_source_free(source);
            throw FileError(path, not_a_workbook);
        }
    }
    ~Archive() { zip_discard(archive_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    /// The part, or none when the archive lacks it.
    std::optional<QByteArray> part(const QString& name) const {
        zip_stat_t stat;
        const QByteArray wanted = name.toUtf8();
        zip_stat_init(&stat);
        if (zip_stat(archive_, wanted.constData(), ZIP_FL_NOCASE, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        const qint64 packed = stat.valid & ZIP_STAT_COMP_SIZE ? qint64(stat.comp_size) : 0;
        if (stat.size > quint64(largest_part) ||
            (stat.size > quint64(small_part) && stat.size / greatest_ratio > quint64(packed)))
            throw FileError(path_, "část " + name + " by po rozbalení zabrala " + QString::number(stat.size) +
                                       " bajtů, víc než může sešit rozumně mít.");
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen(archive_, wanted.constData(), ZIP_FL_NOCASE), zip_fclose);
        if (!file)
            throw FileError(path_, not_a_workbook);
        QByteArray content(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file.get(), content.data(), stat.size);
        if (read != zip_int64_t(stat.size))
            throw FileError(path_, not_a_workbook);
        return content;
    }

    QByteArray required(const QString& name) const {
        auto content = part(name);
        if (!content)
            throw FileError(path_, not_a_workbook);
        return *std::move(content);
    }

    const QString& path() const { return path_; }

private:
    QString path_;
    zip_t* archive_ = nullptr;
};

QStringView attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name));
}

void check(const QXmlStreamReader& xml, const QString& path) {
    if (xml.hasError())
        throw FileError(path, not_a_workbook);
}

/// How each cell style shows its number.
std::vector<Shown> styles(const Archive& archive) {
    const auto content = archive.part("xl/styles.xml");
    if (!content)
        return {};
    QXmlStreamReader xml(*content);
    std::map<int, QString> codes;
    std::vector<Shown> shown;
    bool in_cell_formats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt")
            codes[attribute(xml, "numFmtId").toInt()] = attribute(xml, "formatCode").toString();
        else if (xml.isStartElement() && xml.name() == u"cellXfs")
            in_cell_formats = true;
        else if (xml.isEndElement() && xml.name() == u"cellXfs")
            in_cell_formats = false;
        else if (xml.isStartElement() && xml.name() == u"xf" && in_cell_formats) {
            const int id = attribute(xml, "numFmtId").toInt();
            const auto custom = codes.find(id);
            shown.push_back(custom != codes.end() ? shown_by_code(custom->second) : shown_by_builtin(id));
        }
    }
    check(xml, archive.path());
    return shown;
}

std::vector<QString> shared_strings(const Archive& archive) {
    const auto content = archive.part("xl/sharedStrings.xml");
    if (!content)
        return {};
    QXmlStreamReader xml(*content);
    std::vector<QString> strings;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            strings.emplace_back();
        else if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0 && !strings.empty())
            strings.back() += xml.readElementText();
    }
    check(xml, archive.path());
    return strings;
}

struct FirstSheet {
    QString part;
    QString name;
    bool from_1904 = false;
};

/// The part of the first sheet, by the workbook's list of sheets and its relationships; none without a sheet.
std::optional<FirstSheet> first_sheet(const Archive& archive) {
    QXmlStreamReader workbook(archive.required("xl/workbook.xml"));
    QString relation;
    QString name;
    bool from_1904 = false;
    while (!workbook.atEnd() && relation.isEmpty()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == u"workbookPr") {
            const QStringView flag = attribute(workbook, "date1904");
            from_1904 = flag == u"1" || flag == u"true";
        } else if (workbook.isStartElement() && workbook.name() == u"sheet") {
            name = attribute(workbook, "name").toString();
            for (const QXmlStreamAttribute& found : workbook.attributes())
                if (found.name() == u"id" && found.namespaceUri().contains(u"relationships"))
                    relation = found.value().toString();
        }
    }
    check(workbook, archive.path());
    if (relation.isEmpty())
        return std::nullopt;

    QXmlStreamReader relations(archive.required("xl/_rels/workbook.xml.rels"));
    while (!relations.atEnd()) {
        relations.readNext();
        if (relations.isStartElement() && relations.name() == u"Relationship" &&
            attribute(relations, "Id") == relation) {
            const QString target = attribute(relations, "Target").toString();
            return FirstSheet{target.startsWith(u'/') ? target.mid(1) : "xl/" + target, name, from_1904};
        }
    }
    check(relations, archive.path());
    throw FileError(archive.path(), not_a_workbook);
}

/// "C12" as column 2, counted from 0; -1 for a reference without letters. Refuses a column beyond the last one that a
/// sheet can have.
int column_of(QStringView reference, const CellPlace& place) {
    constexpr int last_column = 16383; // XFD
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'z' || (c > u'Z' && c < u'a'))
            break;
        column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
        if (column - 1 > last_column)
            place.refuse("odkaz na buňku je mimo list.");
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

}

std::optional<SheetRows> read_xlsx(const QByteArray& content, const QString& path, int rows, int columns) {
    const Archive archive(content, path);
    const auto sheet_part = first_sheet(archive);
    if (!sheet_part)
        return std::nullopt;
    const std::vector<Shown> shown = styles(archive);
    const std::vector<QString> strings = shared_strings(archive);

    SheetRows sheet = blank_rows(rows, columns);
    QXmlStreamReader xml(archive.required(sheet_part->part));
    int row = -1;
    int column = -1;
    QString type;
    int style = 0;
    CellPlace place{path, sheet_part->name, {}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            const int numbered = attribute(xml, "r").toInt();
            row = numbered > 0 ? numbered - 1 : row + 1;
            column = -1;
            if (row >= rows)
                break;
        } else if (xml.isStartElement() && xml.name() == u"c") {
            const QStringView reference = attribute(xml, "r");
            place.cell = reference.toString();
            const int referred = column_of(reference, place);
            column = referred >= 0 ? referred : column + 1;
            if (reference.isEmpty())
                place.cell = cell_name(std::max(row, 0), column);
            type = attribute(xml, "t").toString();
            style = attribute(xml, "s").toInt();
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"is") && row >= 0 && column >= 0) {
            const bool inline_text = xml.name() == u"is";
            QString text;
            if (inline_text) {
                while (!(xml.isEndElement() && xml.name() == u"is") && !xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == u"t")
                        text += xml.readElementText();
                }
            } else {
                text = xml.readElementText();
            }
            if (column >= columns)
                continue;
            Value& value = sheet[row][column];
            if (inline_text || type == u"str" || type == u"inlineStr") {
                value = text;
            } else if (type == u"s") {
                const int index = text.toInt();
                if (index < 0 || index >= int(strings.size()))
                    throw FileError(path, not_a_workbook);
                value = strings[index];
            } else if (type == u"b") {
                value = text.trimmed() == u"1";
            } else if (type == u"d") {
                value = Date(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
            } else if ((type.isEmpty() || type == u"n") && !text.trimmed().isEmpty()) {
                bool ok = false;
                const double parsed = text.toDouble(&ok);
                if (!ok)
                    place.refuse("číslo je příliš velké nebo neplatné.");
                const Shown how = style >= 0 && style < int(shown.size()) ? shown[style] : Shown::Number;
                value = how == Shown::Number ? number(parsed, place)
                                             : serial_date(parsed, how, sheet_part->from_1904, place);
            }
        }
    }
    check(xml, path);
    sheet.resize(size_t(std::clamp(row + 1, 0, rows)));
    return sheet;
}

}
