/*
 * Turns Czech texts into German or English with a table that is read from the program's resources
 * on the first lookup and then shared by all translators. The language, the report switch and the
 * log belong to each Translator. Translator::tx tries the caller's own wording, then the table,
 * and leaves the choice between the columns to jaz.
 */
#include "platform/base/translator.h"

#include "platform/base/files.h"
#include "platform/base/text.h"

#include <QHash>

namespace vorn {
namespace {

struct Translation {
    QString german;
    QString english;
};

QString key_of(const QString& czech) {
    return trim_right(czech).toLower();
}

const QHash<QString, Translation>& translations() {
    static const auto table = [] {
        // The empty text is known from the start, so tx returns it without telling the log.
        QHash<QString, Translation> read{{QString(), {}}};
        QStringList lines = split_lines(QString::fromUtf8(read_file(":/data/translations.tsv")));
        lines.removeIf([](const QString& line) { return line.startsWith("# "); });
        lines.removeFirst(); // The heading.
        for (const QString& line : lines) {
            const QStringList cells = line.split(u'\t');
            // The first of several rows with one key wins. A missing column reads as empty, and
            // jaz then gives the Czech text.
            if (!read.contains(key_of(cells[0])))
                read.insert(key_of(cells[0]), {cells.value(1), cells.value(2)});
        }
        return read;
    }();
    return table;
}

}

Translator Translator::for_report(bool sest_en) const {
    Translator copy = *this;
    copy.sest_en_ = sest_en;
    return copy;
}

QString Translator::tx(const QString& text, const std::optional<QString>& german,
                       const std::optional<QString>& english) const {
    if (txjazyk_ == Language::Czech && !sest_en_)
        return text;
    if (txjazyk_ == Language::German && german)
        return *german;
    if (wants_english() && english)
        return *english;

    QString czech = text.trimmed();
    // A lone colon is the text itself. "Datum: " is looked up as "datum" and gets its colon back.
    const QString colon = czech.size() > 1 && czech.endsWith(u':') ? ":" : "";
    czech.chop(colon.size());
    if (const auto found = translations().find(key_of(czech)); found != translations().end())
        return jaz(czech, found->german, found->english) + colon;
    if (log_)
        log_(czech);
    return czech + colon;
}

QString Translator::jaz(const QString& czech, const QString& german, const QString& english) const {
    const QString& wanted = txjazyk_ == Language::German ? german : wants_english() ? english : czech;
    return is_blank(wanted) ? czech : wanted;
}

}
