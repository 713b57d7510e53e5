#include "platform/sheet/sheet_reader.h"

#include "platform/base/error.h"

#include <QFile>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <cmath>
#include <map>
#include <memory>

namespace vorn {
namespace {

constexpr auto not_a_workbook = "není sešit XLS ani XLSX, nebo je poškozený.";

SheetRows blank_rows(int rows, int columns) {
    return SheetRows(size_t(std::max(rows, 0)), std::vector<Value>(size_t(std::max(columns, 0))));
}

/// Drops the rows below the last one that holds anything.
void trim(SheetRows& rows) {
    while (!rows.empty() && std::ranges::all_of(rows.back(), &Value::is_empty))
        rows.pop_back();
}

Date date_of(QStringView iso) {
    return Date(iso.mid(0, 4).toInt(), iso.mid(5, 2).toInt(), iso.mid(8, 2).toInt());
}

Value number(double value) {
    return Decimal::from_double(value, 9).normalized();
}

// XLS, through FreeXL.

std::optional<SheetRows> read_xls(const QString& path, int rows, int columns) {
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        throw FileError(path, not_a_workbook);
    }
    const std::unique_ptr<const void, int (*)(const void*)> closer(handle, freexl_close);
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return std::nullopt;
    unsigned int height = 0;
    unsigned short width = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &height, &width) != FREEXL_OK)
        throw FileError(path, not_a_workbook);

    SheetRows sheet = blank_rows(std::min(int(height), rows), columns);
    for (unsigned int row = 0; row < sheet.size(); ++row)
        for (unsigned short column = 0; column < std::min(int(width), columns); ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
                throw FileError(path, not_a_workbook);
            Value& value = sheet[row][column];
            switch (cell.type) {
            case FREEXL_CELL_INT:
                value = Decimal(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                value = number(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                value = QString::fromUtf8(cell.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                value = date_of(QString::fromUtf8(cell.value.text_value));
                break;
            case FREEXL_CELL_DATETIME: {
                const QString text = QString::fromUtf8(cell.value.text_value);
                value =
                    DateTime(date_of(text), text.mid(11, 2).toInt(), text.mid(14, 2).toInt(), text.mid(17, 2).toInt());
                break;
            }
            default: // a time of day alone, or nothing
                break;
            }
        }
    return sheet;
}

// XLSX, a ZIP archive of XML parts.

class Archive {
public:
    explicit Archive(const QString& path) : path_(path) {
        int error = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive_)
            throw FileError(path, not_a_workbook);
    }
    ~Archive() { zip_discard(archive_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    /// The part, or none when the archive lacks it.
    std::optional<QByteArray> part(const QString& name) const {
        zip_stat_t stat;
        const QByteArray wanted = name.toUtf8();
        if (zip_stat(archive_, wanted.constData(), ZIP_FL_NOCASE, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        zip_file_t* file = zip_fopen(archive_, wanted.constData(), ZIP_FL_NOCASE);
        if (!file)
            throw FileError(path_, not_a_workbook);
        QByteArray content(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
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

/// Whether a number format shows a date, a date with time, or neither.
enum class Shown { Number, Date, DateTime, Time };

Shown shown_by_code(const QString& code) {
    QString letters;
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown or padded as it stands
        } else if (c == u'[') {
            const int end = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                letters += inside[0];
            i = end < 0 ? int(code.size()) : end;
        } else if (c == u';') {
            break; // the first section decides
        } else {
            letters += c.toLower();
        }
    }
    const bool date = letters.contains(u'y') || letters.contains(u'd') ||
                      (letters.contains(u'm') && !letters.contains(u'h') && !letters.contains(u's'));
    const bool time = letters.contains(u'h') || letters.contains(u's');
    return date && time ? Shown::DateTime : date ? Shown::Date : time ? Shown::Time : Shown::Number;
}

Shown shown_by_builtin(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return Shown::Date;
    if (id == 22)
        return Shown::DateTime;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return Shown::Time;
    return Shown::Number;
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
    bool from_1904 = false;
};

/// The part of the first sheet, by the workbook's list of sheets and its relationships; none without a sheet.
std::optional<FirstSheet> first_sheet(const Archive& archive) {
    QXmlStreamReader workbook(archive.required("xl/workbook.xml"));
    QString relation;
    bool from_1904 = false;
    while (!workbook.atEnd() && relation.isEmpty()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == u"workbookPr") {
            const QStringView flag = attribute(workbook, "date1904");
            from_1904 = flag == u"1" || flag == u"true";
        } else if (workbook.isStartElement() && workbook.name() == u"sheet") {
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
            return FirstSheet{target.startsWith(u'/') ? target.mid(1) : "xl/" + target, from_1904};
        }
    }
    check(relations, archive.path());
    throw FileError(archive.path(), not_a_workbook);
}

/// "C12" as column 2, counted from 0; -1 for a reference without letters.
int column_of(QStringView reference) {
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

Value serial_date(double serial, Shown shown, bool from_1904) {
    if (shown == Shown::Time || serial < 0)
        return {};
    const double days = std::floor(serial);
    // The 1900 system counts a 29th of February 1900 that never was.
    const Date base = from_1904 ? Date(1904, 1, 1) : serial < 60 ? Date(1899, 12, 31) : Date(1899, 12, 30);
    const Date day = base.add_days(int(days));
    if (shown == Shown::Date)
        return day;
    return DateTime::from_milliseconds(day, std::llround((serial - days) * 86'400) * 1000);
}

std::optional<SheetRows> read_xlsx(const QString& path, int rows, int columns) {
    const Archive archive(path);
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
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            const int numbered = attribute(xml, "r").toInt();
            row = numbered > 0 ? numbered - 1 : row + 1;
            column = -1;
            if (row >= rows)
                break;
        } else if (xml.isStartElement() && xml.name() == u"c") {
            const int referred = column_of(attribute(xml, "r"));
            column = referred >= 0 ? referred : column + 1;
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
                value = date_of(text);
            } else if (type.isEmpty() || type == u"n") {
                bool ok = false;
                const double parsed = text.toDouble(&ok);
                if (!ok)
                    throw FileError(path, not_a_workbook);
                const Shown how = style >= 0 && style < int(shown.size()) ? shown[style] : Shown::Number;
                value = how == Shown::Number ? number(parsed) : serial_date(parsed, how, sheet_part->from_1904);
            }
        }
    }
    check(xml, path);
    sheet.resize(size_t(std::clamp(row + 1, 0, rows)));
    return sheet;
}

}

std::optional<SheetRows> read_first_sheet(const QString& path, int rows, int columns) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, "nelze otevřít.");
    const QByteArray start = file.read(4);
    file.close();
    auto sheet = start.startsWith("PK") ? read_xlsx(path, rows, columns) : read_xls(path, rows, columns);
    if (sheet)
        trim(*sheet);
    return sheet;
}

}
