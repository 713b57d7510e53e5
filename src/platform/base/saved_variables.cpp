/*
 * Writes named lists of values as text and reads them back, refusing text that does not match its
 * checksum. On the way out to_text encodes each value through written and closes the lines with
 * checksum_line; on the way in from_text checks that last line first and only then decodes the
 * words with parsed. Both directions share type_letters and the percent encoding, so a change to
 * either side must be made to the other. The accessors look names up in capitals, the form in
 * which set_array stores them.
 */
#include "platform/base/saved_variables.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

#include <QCryptographicHash>
#include <QUrl>

// One line for each variable, its values behind it, each with a letter for its type:
//
//     CESTA_DATA CDATA%5C
//     PRAVA N2 N1 N3
//     #5d41402abc4b2a76

namespace vorn {
namespace {

/// In the order of Value::Type.
constexpr std::string_view type_letters = "ULNCDT";

// Covers the lines joined by a bare line feed, without the checksum itself. Text whose line ends
// were converted on the way therefore still matches, as split_lines has removed them.
QString checksum_line(const QStringList& lines) {
    constexpr int checksum_bytes = 8;
    return '#' + QCryptographicHash::hash(lines.join(u'\n').toUtf8(), QCryptographicHash::Sha256)
                     .left(checksum_bytes)
                     .toHex();
}

QString written(const Value& value) {
    const QString text = value.is_date_time() ? value.to_date_time().to_iso() : value.to_text();
    // The encoding turns blanks and line ends into %20 and %0A, which leaves the bare ones free to
    // separate words and lines. An empty text is still a word, namely its letter alone.
    return type_letters[static_cast<int>(value.type())] + QUrl::toPercentEncoding(text, ",:");
}

std::optional<Value> parsed(const QString& word) {
    const auto type = word.isEmpty() ? type_letters.npos : type_letters.find(word[0].toLatin1());
    if (type == type_letters.npos)
        return std::nullopt;
    // The letter's position is the number of the type, so reordering the letters or Value::Type
    // would change the meaning of files already saved.
    return Value(QUrl::fromPercentEncoding(word.mid(1).toLatin1())).converted(static_cast<Value::Type>(type));
}

}

std::optional<SavedVariables> SavedVariables::from_text(const QString& text) {
    SavedVariables saved;
    QStringList lines = split_lines(text.trimmed());
    if (lines.isEmpty())
        return saved;
    if (const QString checksum = lines.takeLast(); checksum != checksum_line(lines))
        return std::nullopt;
    for (const QString& line : lines) {
        QStringList words = line.split(u' ');
        // A line with a name alone still creates the entry, so an empty array survives saving. A
        // name that occurs twice gathers the values of both lines into one array.
        auto& values = saved.variables_[QUrl::fromPercentEncoding(words.takeFirst().toLatin1())];
        for (const QString& word : words) {
            const auto value = parsed(word);
            if (!value)
                return std::nullopt;
            values.push_back(*value);
        }
    }
    return saved;
}

std::optional<SavedVariables> SavedVariables::load(const QString& path) {
    try {
        const QString text = QString::fromLatin1(read_file(path));
        // A saved file holds at least its checksum, so a blank one has been cut.
        return is_blank(text) ? std::nullopt : from_text(text);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

QString SavedVariables::to_text() const {
    QStringList lines;
    for (const auto& [name, values] : variables_) {
        QString line = QUrl::toPercentEncoding(name);
        for (const Value& value : values)
            line += u' ' + written(value);
        lines << line;
    }
    lines << checksum_line(lines);
    return lines.join(u'\n') + u'\n';
}

void SavedVariables::save(const QString& path) const {
    write_file(path, to_text().toLatin1());
}

bool SavedVariables::contains(const QString& name) const {
    return variables_.contains(name.toUpper());
}

Value SavedVariables::get(const QString& name, const Value& fallback) const {
    // An empty array counts as no value here, so the fallback is returned although contains says
    // true.
    const auto values = array(name);
    return values.empty() ? fallback : values.front();
}

std::vector<Value> SavedVariables::array(const QString& name) const {
    const auto found = variables_.find(name.toUpper());
    return found == variables_.end() ? std::vector<Value>() : found->second;
}

QStringList SavedVariables::names() const {
    QStringList all;
    for (const auto& [name, values] : variables_)
        all << name;
    return all;
}

SavedVariables& SavedVariables::set(const QString& name, const Value& value) {
    return set_array(name, {value});
}

SavedVariables& SavedVariables::set_array(const QString& name, std::vector<Value> values) {
    // Replaces the whole array. As array hands out a copy, changing one element means setting the
    // array again.
    variables_[name.toUpper()] = std::move(values);
    return *this;
}

void SavedVariables::remove(const QString& name) {
    variables_.erase(name.toUpper());
}

}
