/*
 * Turns parsed TOML nodes into plain values, and a value of the wrong kind into a `LayoutError`
 * that names the file and line. `Fields` works through one table: each read takes its key out of
 * `left_`, and `expect_no_more` refuses whatever remains, so it has to be called after the reads.
 * `Fields` keeps pointers to the nodes, so the tables that `LayoutSources` holds in `files_` must
 * outlive it.
 */
#include "platform/report/toml_fields.h"

namespace vorn::reports {
namespace {

QString place_of(const toml::source_region& source) {
    return QString("%1, řádek %2").arg(QString::fromStdString(source.path ? *source.path : "")).arg(source.begin.line);
}

}

QString place_of(const toml::node& node) {
    return place_of(node.source());
}

QString text_of(const toml::node& node) {
    if (!node.is_string())
        throw LayoutError(place_of(node), "očekává se text v uvozovkách.");
    return QString::fromStdString(node.as_string()->get());
}

double number_of(const toml::node& node) {
    constexpr double longest = 1000;
    // Anything but a number becomes -1 and fails the range check with it; the negated condition
    // also refuses NaN, for which both comparisons are false.
    const double number = node.is_number() ? node.value_or(-1.0) : -1;
    if (!(number >= 0 && number <= longest))
        throw LayoutError(place_of(node), "očekává se číslo od 0 do 1000.");
    return number;
}

const toml::array& list_of(const toml::node& node) {
    if (!node.is_array())
        throw LayoutError(place_of(node), "očekává se seznam v hranatých závorkách.");
    return *node.as_array();
}

const toml::table& table_of(const toml::node& node) {
    if (!node.is_table())
        throw LayoutError(place_of(node), "očekávají se údaje ve složených závorkách.");
    return *node.as_table();
}

Fields::Fields(const toml::node& table) {
    for (const auto& [key, node] : table_of(table))
        left_.emplace(key.str(), &node);
}

// Keys already present stay, so a table's own value wins over the base's. Inherit before reading,
// or a key already taken would come back from the base.
void Fields::inherit(const Fields& base) {
    left_.insert(base.left_.begin(), base.left_.end());
}

const toml::node* Fields::take(const char* key) {
    const auto taken = left_.extract(key);
    return taken ? taken.mapped() : nullptr;
}

// An absent key leaves `target` as it was, so the caller's default stands.
void Fields::read(const char* key, QString& target) {
    if (const toml::node* node = take(key))
        target = text_of(*node);
}

void Fields::read(const char* key, bool& target) {
    const toml::node* node = take(key);
    if (node && !node->is_boolean())
        throw LayoutError(place_of(*node), "očekává se true nebo false.");
    if (node)
        target = node->as_boolean()->get();
}

void Fields::read(const char* key, double& target) {
    if (const toml::node* node = take(key))
        target = number_of(*node);
}

std::optional<int> Fields::choice(const char* key, std::span<const char* const> words) {
    const toml::node* node = take(key);
    if (!node)
        return {};
    const QStringList known(words.begin(), words.end());
    const int index = int(known.indexOf(text_of(*node)));
    if (index < 0)
        throw LayoutError(place_of(*node), QString("%1 může být jen: %2.").arg(key, known.join(", ")));
    return index;
}

void Fields::expect_no_more() const {
    if (!left_.empty())
        throw LayoutError(place_of(*left_.begin()->second),
                          "neznámý údaj " + QString::fromStdString(left_.begin()->first) + ".");
}

const toml::table& LayoutSources::open(const QString& path) {
    constexpr std::size_t most_files = 64;
    const QFileInfo info(path);
    // A file that includes itself is stopped by the count of files opened, repeats included: 64
    // may be held, and the next one fails.
    if (files_.size() == most_files)
        throw LayoutError(info.fileName(), "soubor vkládá sám sebe.");
    // The first file fixes the folder in which `open_named` looks before the built-in one.
    if (files_.empty())
        folder_ = info.path();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(info.fileName(), "soubor nelze otevřít.");
    try {
        return files_.emplace_back(toml::parse(file.readAll().toStdString(), info.fileName().toStdString()));
    } catch (const toml::parse_error& error) {
        throw LayoutError(place_of(error.source()),
                          QString("soubor je poškozený nebo pochází z jiného programu (%1).").arg(error.what()));
    }
}

const toml::table& LayoutSources::open_named(const toml::node& name) {
    // Only the last part of the name counts, in lower case: "Sub/Head" becomes "head.toml".
    const QString file = QFileInfo(text_of(name)).fileName().toLower() + ".toml";
    for (const QString& folder : {folder_, QString(":/reports")})
        if (QFile::exists(folder + "/" + file))
            return open(folder + "/" + file);
    throw LayoutError(place_of(name), "soubor " + file + " neexistuje.");
}

}
