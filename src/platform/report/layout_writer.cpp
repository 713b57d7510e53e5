/*
 * Writes a layout as a pair of TOML files, one with the bands and one with the pictures. Columns
 * are first turned into placed cells, then text is built from the inside out: literals, cells,
 * bands, sections, the whole file. Members equal to their defaults are mostly left out.
 */
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/report/columns.h"
#include "platform/report/layout_files.h"
#include "platform/report/layout_keys.h"

namespace vorn::reports {
namespace {

QString literal(const QString& text) {
    QString quoted = "\"";
    for (const QChar letter : text) {
        if (letter == '"' || letter == '\\')
            quoted += '\\';
        if (letter.category() == QChar::Other_Control)
            quoted += letter == '\n' ? QString("\\n") : QString("\\u%1").arg(int(letter.unicode()), 4, 16, QChar('0'));
        else
            quoted += letter;
    }
    return quoted + '"';
}

// A plain `const char*` would choose this overload, since a pointer turns into a bool before a
// QString. That is why names from the key tables are wrapped in QString first.
QString literal(bool flag) {
    return flag ? "true" : "false";
}

// Negative numbers become 0 and others keep three decimals: 12.34567 gives 12.346. A whole number
// has no decimal point, so 5.0 is written as 5.
QString literal(double number) {
    return QString::number(std::round(std::max(0.0, number) * 1000) / 1000, 'g', 10);
}

/// The keys whose values are not the usual ones.
template <class Owner, class T, std::size_t count>
QStringList assignments(const keys::Key<Owner, T> (&list)[count], const Owner& owner) {
    // A key left out means the default, so changing a default in the struct can change what
    // existing copies say.
    const Owner usual{};
    QStringList result;
    for (const auto& key : list)
        if (owner.*key.member != usual.*key.member)
            result << QString(key.name) + " = " + literal(owner.*key.member);
    return result;
}

QString cell(const Item& item) {
    const QRectF& rect = item.rect;
    QStringList parts{QString("at = [%1, %2, %3, %4]")
                          .arg(literal(rect.x()), literal(rect.y()), literal(rect.width()), literal(rect.height()))};
    // The size is written even when usual, because `layout_text` writes no common size for the
    // cells to fall back on.
    parts << assignments(keys::item_texts, item) << assignments(keys::item_flags, item)
          << assignments(keys::font_flags, item.font) << "size = " + literal(item.font.size);
    if (item.align != Align::Automatic)
        parts << "align = " + literal(QString(keys::alignments[int(item.align)]));
    if (item.font.face != Typeface::Sans)
        parts << "font = " + literal(QString(keys::typefaces[int(item.font.face)]));
    return "{ " + parts.join(", ") + " }";
}

QString section(const char* key, const Section& bands) {
    QString text = QString(key) + " = [\n";
    for (const Band& band : bands) {
        QStringList parts = assignments(keys::band_flags, band) << "height = " + literal(band.height);
        if (!band.when.isEmpty())
            parts << "when = " + literal(band.when);
        // An inline table takes no trailing comma, hence the join; the arrays inside it may have
        // one and may span lines.
        text += "  { " + parts.join(", ") + ", cells = [\n";
        for (const Item& item : band.items)
            text += "    " + cell(item) + ",\n";
        text += "  ] },\n";
    }
    return text + "]";
}

QString layout_text(const Layout& layout) {
    QStringList lines = assignments(keys::layout_texts, layout);
    lines << QString("page = \"%1%2\"").arg(layout.a5 ? "A5" : "A4", layout.landscape ? " landscape" : "")
          << "twice = " + literal(layout.twice) << "margin = " + literal(layout.margin);
    for (const auto& key : keys::sections)
        lines << section(key.name, layout.*key.member);
    // Whatever follows a table heading belongs to that table, so all keys of the layout itself
    // must come before `[define]`.
    lines << section("summary", layout.summary) << "[define]";
    for (const auto& [name, expression] : layout.defines)
        lines << literal(name) + " = " + literal(expression);
    for (const Group& group : layout.groups)
        lines << "[[groups]]" << assignments(keys::group_texts, group) << assignments(keys::group_flags, group)
              << section("header", group.header) << section("continued", group.continued)
              << section("footer", group.footer);
    return lines.join('\n') + '\n';
}

QString memo_text(Layout& layout) {
    // Pictures that no cell names are left out of the file. Repeated names do no harm, as only
    // membership is asked.
    QStringList used;
    for (const auto& [caption, bands] : layout.sections())
        for (const Band& band : *bands)
            for (const Item& item : band.items)
                used << item.image;
    QString text = "[images]\n";
    for (const auto& [name, bytes] : layout.images)
        if (used.contains(name))
            text += literal(name) + " = \"" + bytes.toBase64() + "\"\n";
    return text;
}

}

QString memo_file_of(const QString& path) {
    return Paths(QFileInfo(path).absolutePath()).resolve(with_extension(file_name(path), "FRT"));
}

void write_user_layout(Layout layout, const QString& path) {
    // `layout_text` writes no columns, so they must become cells here or they would be lost.
    layout = place_columns(std::move(layout), nullptr);
    write_file(memo_file_of(path), memo_text(layout).toUtf8());
    write_file(path, layout_text(layout).toUtf8());
}

}
