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
        // The archive compares a part's checksum only once it is read past its end, and tells a failure only to the
        // read after the one that reached the end.
        char beyond = 0;
        const zip_int64_t more = zip_fread(file.get(), &beyond, 1);
        if (more < 0 && zip_error_code_zip(zip_file_get_error(file.get())) == ZIP_ER_CRC)
            throw FileError(path_, "část " + name + " je poškozena: nesouhlasí její kontrolní součet (CRC-32).");
        if (more != 0)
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
std::vector<Shown> styles(const Archive& archive, Budget& budget) {
    const auto content = archive.part("xl/styles.xml");
    if (!content)
        return {};
    QXmlStreamReader xml(*content);
    std::map<int, QString> codes;
    std::vector<Shown> shown;
    bool in_cell_formats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            const QStringView code = attribute(xml, "formatCode");
            budget.take(code.size());
            codes[attribute(xml, "numFmtId").toInt()] = code.toString();
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            in_cell_formats = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            in_cell_formats = false;
        } else if (xml.isStartElement() && xml.name() == u"xf" && in_cell_formats) {
            budget.take();
            const int id = attribute(xml, "numFmtId").toInt();
            const auto custom = codes.find(id);
            shown.push_back(custom != codes.end() ? shown_by_code(custom->second) : shown_by_builtin(id));
        }
    }
    check(xml, archive.path());
    return shown;
}

/// The text of the element that the reader stands at, which it leaves at the element's end: the characters of its
/// `t` elements, but not of those that spell out how East Asian text is read.
QString element_text(QXmlStreamReader& xml) {
    QString text;
    int depth = 0;
    int phonetic = 0;
    bool in_text = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            phonetic += xml.name() == u"rPh";
            in_text = xml.name() == u"t" && phonetic == 0;
        } else if (xml.isEndElement()) {
            if (depth-- == 0)
                break;
            phonetic -= xml.name() == u"rPh";
            in_text = false;
        } else if (xml.isCharacters() && in_text) {
            text += xml.text();
        }
    }
    return text;
}

/// The shared texts of the indices asked for, counted in the budget with those passed over. The table is read only as
/// far as the last of them, and the texts between are passed over unread, so that a table of millions of texts takes
/// little time when the sheet names its first few. An index that the table lacks stays without its text.
void read_shared_texts(const Archive& archive, Budget& budget, std::map<qint64, std::optional<QString>>& wanted) {
    if (wanted.empty())
        return;
    const auto content = archive.part("xl/sharedStrings.xml");
    if (!content)
        return;
    static constexpr QStringView table_name = u"sst", text_name = u"si";
    QXmlStreamReader xml(*content);
    auto next = wanted.begin();
    for (qint64 index = 0; !xml.atEnd() && next != wanted.end();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == table_name) {
            budget.expect(attribute(xml, "uniqueCount").toLongLong());
        } else if (name == text_name) {
            if (index++ != next->first) {
                budget.take();
                xml.skipCurrentElement();
                continue;
            }
            QString text = element_text(xml);
            budget.take(text.size());
            (next++)->second = std::move(text);
        }
    }
    check(xml, archive.path());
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

/// The row of the number that a row element gives, counted from 0, or of the one after `previous` where it gives none.
/// Refuses a row beyond the last one that a sheet can have.
int row_of(QStringView number, int previous, CellPlace& place) {
    constexpr qint64 last_row = 1'048'575;
    bool ok = true;
    const qint64 row = number.isEmpty() ? previous + 1 : number.toLongLong(&ok) - 1;
    if (!ok || row < 0 || row > last_row) {
        place.cell = "A" + (number.isEmpty() ? QString::number(row + 1) : number.toString());
        place.refuse("odkaz na řádek je mimo list.");
    }
    return int(row);
}

/// Reads the cells of the first sheet into their rows, placing each row by its number; of the rows below those asked
/// for, only the first cell is kept.
class SheetReader {
public:
    SheetReader(const QString& path, const FirstSheet& sheet, int rows, int columns, Budget& budget)
        : place_{path, sheet.name, {}}, from_1904_(sheet.from_1904), rows_(rows), columns_(columns),
          budget_(budget), sheet_{blank_rows(rows, columns), {}} {}

    /// The cells, with the shared texts that they name taken from the archive's table once the sheet is read.
    Sheet read(const QByteArray& content, const std::vector<Shown>& shown, const Archive& archive) {
        QXmlStreamReader xml(content);
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"row") {
                row = row_of(attribute(xml, "r"), row, place_);
                column = -1;
            } else if (xml.name() == u"c" && row >= 0) {
                const QStringView reference = attribute(xml, "r");
                place_.cell = reference.toString();
                const int referred = column_of(reference, place_);
                column = referred >= 0 ? referred : column + 1;
                if (reference.isEmpty())
                    place_.cell = cell_name(row, column);
                Value* cell = row < rows_ ? (column < columns_ ? &sheet_.rows[row][column] : nullptr)
                                          : (column == 0 ? &below(row) : nullptr);
                if (!cell) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QString type = attribute(xml, "t").toString();
                const int style = attribute(xml, "s").toInt();
                const Shown how = style >= 0 && style < int(shown.size()) ? shown[style] : Shown::Number;
                shared_.erase({row, column});
                read_cell(xml, type, how, row, column, *cell);
            }
        }
        check(xml, place_.path);
        take_shared(archive);
        return std::move(sheet_);
    }

private:
    Value& below(int row) {
        const size_t index = size_t(row - rows_);
        if (index >= sheet_.first_cells_below.size())
            sheet_.first_cells_below.resize(index + 1);
        return sheet_.first_cells_below[index];
    }

    Value& cell_at(int row, int column) { return row < rows_ ? sheet_.rows[row][column] : below(row); }

    void take_shared(const Archive& archive) {
        std::map<qint64, std::optional<QString>> texts;
        for (const auto& [cell, index] : shared_)
            texts[index];
        read_shared_texts(archive, budget_, texts);
        for (const auto& [cell, index] : shared_) {
            const std::optional<QString>& text = texts.at(index);
            if (!text)
                throw FileError(place_.path, not_a_workbook);
            cell_at(cell.first, cell.second) = *text;
        }
    }

    /// The value of the cell element that the reader stands at, which it leaves at the element's end. A shared text is
    /// noted by its index, to be taken once the sheet is read.
    void read_cell(QXmlStreamReader& xml, const QString& type, Shown how, int row, int column, Value& value) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement())
                return;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"is") {
                value = counted(element_text(xml));
                continue;
            }
            if (xml.name() != u"v") {
                xml.skipCurrentElement();
                continue;
            }
            const QString text = xml.readElementText();
            if (type == u"str" || type == u"inlineStr") {
                value = counted(text);
            } else if (type == u"s") {
                bool ok = false;
                const qint64 index = text.trimmed().toLongLong(&ok);
                if (!ok || index < 0)
                    throw FileError(place_.path, not_a_workbook);
                shared_[{row, column}] = index;
            } else if (type == u"b") {
                value = text.trimmed() == u"1";
            } else if (type == u"d") {
                value = text_date(text, from_1904_, place_);
            } else if ((type.isEmpty() || type == u"n") && !text.trimmed().isEmpty()) {
                bool ok = false;
                const double parsed = text.toDouble(&ok);
                if (!ok)
                    place_.refuse("číslo je příliš velké nebo neplatné.");
                value = how == Shown::Number ? number(parsed, place_) : serial_date(parsed, how, from_1904_, place_);
            }
        }
    }

    QString counted(QString text) {
        budget_.take(text.size());
        return text;
    }

    CellPlace place_;
    bool from_1904_;
    int rows_;
    int columns_;
    Budget& budget_;
    Sheet sheet_;
    /// The cells that take a shared text, by row and column, and the text's index.
    std::map<std::pair<int, int>, qint64> shared_;
};

}

std::optional<Sheet> read_xlsx(const QByteArray& content, const QString& path, int rows, int columns) {
    const Archive archive(content, path);
    const auto sheet_part = first_sheet(archive);
    if (!sheet_part)
        return std::nullopt;
    Budget budget(path);
    const std::vector<Shown> shown = styles(archive, budget);
    return SheetReader(path, *sheet_part, rows, columns, budget)
        .read(archive.required(sheet_part->part), shown, archive);
}

}
