/*
 * Turns the words, values and conditions of a layout's items into expressions once, so that a
 * job's rows only have to evaluate them. A text is first read into runs of words and raw
 * expressions, a result that depends on no job and is therefore kept for later texts, and then
 * compiled line by line through a LayoutScope into a closure. Content bundles the compiled parts
 * of one item; its queries take the row and page from the JobScope's position, which the caller
 * sets beforehand. A draft has no rows to go by, so it drops pictures and judges a condition by
 * its wording.
 */
#include "platform/report/content.h"

#include "platform/base/text.h"

#include <QHash>
#include <mutex>

namespace vorn::reports {
namespace {

std::optional<Picture> picture_named(const QString& picture, const QString& place, LayoutScope& scope) {
    if (picture.isEmpty())
        return {};
    if (picture == "amount")
        return Picture("999 999 999 999 999.99");
    if (!is_handed_picture(picture) || scope.is_draft())
        return Picture(picture);
    // The name is looked up in upper case, so "money" asks for MONEY.
    const std::optional<Value> named = scope.handed_value(picture.toUpper());
    if (!named)
        throw LayoutError(place, "neznámá maska " + picture + ".");
    return Picture(named->to_text());
}

QString formatted(const Value& value, const std::optional<Picture>& picture) {
    if (picture)
        return format(value, *picture).trimmed();
    if (!value.is_number() || value.to_decimal().decimals() == 0)
        return trim_right(value.to_text());
    // Rates and quantities keep their decimals; more than any field holds come from a division.
    constexpr int most_stored_decimals = 6;
    // One stored decimal is shown as two, four as four, and seven as two again.
    const int decimals = value.to_decimal().decimals();
    return format_amount(value.to_decimal(), decimals > most_stored_decimals ? 2 : std::max(2, decimals));
}

QString translated(const QString& run, LayoutScope& scope) {
    // Leading digits and signs stay out of the lookup, and so do the blanks at the end: of "1.
    // Total " the scope is asked for "Total", and "1. " and the last blank are put back around the
    // answer.
    const auto first = std::ranges::find_if(run, [](QChar letter) { return letter.isLetter(); });
    if (first == run.end())
        return run;
    const qsizetype start = first - run.begin();
    const QString words = run.mid(start).trimmed();
    return run.left(start) + scope.translated(words) + run.mid(start + words.size());
}

/// One line of a text: runs of words, each but the last followed by an expression.
struct Line {
    struct Part {
        QString words;
        Expression value;
        std::optional<Picture> picture;
    };
    std::vector<Part> parts;

    QString fill(const Row& row, Evaluation* evaluation) const {
        QString line;
        for (const Part& part : parts) {
            line += part.words;
            if (!part.value)
                continue;
            const Value value = part.value(row, evaluation);
            QString text = formatted(value, part.picture);
            line += value.is_number() ? text.replace(' ', QChar::Nbsp) : text;
        }
        return line;
    }
};

/// The position of `wanted` outside quotes, or -1.
qsizetype find_unquoted(const QString& text, QChar wanted, qsizetype from) {
    // A quote is closed by its own kind alone, so the apostrophe in "it's" ends nothing. A quote
    // left open hides the rest of the text, which gives -1.
    QChar quote;
    for (qsizetype at = from; at < text.size(); ++at) {
        if (quote.isNull() && text[at] == wanted)
            return at;
        if (quote.isNull() && (text[at] == '"' || text[at] == '\''))
            quote = text[at];
        else if (text[at] == quote)
            quote = {};
    }
    return -1;
}

/// A run of words and the expression after it, as a text is read before it is compiled for a job.
struct TextPart {
    QString words;
    bool has_value = false;
    QString value;
    QString picture;
};
using TextLines = std::vector<std::vector<TextPart>>;

/// Throws a message without the place, which the caller adds.
TextLines read_text(const QString& text) {
    TextLines lines;
    for (const QString& line : split_lines(text)) {
        std::vector<TextPart>& parts = lines.emplace_back();
        QString words;
        for (qsizetype at = 0; at < line.size(); ++at) {
            // A doubled { stands for one: the first is added and the second skipped. A } met here
            // is an ordinary character.
            if (line[at] != '{' || line.mid(at, 2) == "{{") {
                words += line[at];
                at += line[at] == '{';
                continue;
            }
            const qsizetype end = find_unquoted(line, '}', at);
            if (end < 0)
                throw Error("chybí } v textu „" + line + "“.");
            const QString inside = line.mid(at + 1, end - at - 1);
            const qsizetype bar = find_unquoted(inside, '|', 0);
            // Taking the words leaves the run empty for what follows the expression. "Total {a|b}
            // pcs" gives "Total " with the value a and the picture b, and then " pcs" without a
            // value.
            parts.push_back({std::exchange(words, {}), true, bar < 0 ? inside : inside.left(bar),
                             bar < 0 ? QString() : inside.mid(bar + 1)});
            at = end;
        }
        // Added even when the words are empty, so that exactly one part means a line without
        // expressions. compile_text() relies on this.
        parts.push_back({words});
    }
    return lines;
}

/// Each text is read once, however many documents of however many layouts hold it.
TextLines read_text_once(const QString& text) {
    static std::mutex guard;
    static QHash<QString, TextLines> read;
    {
        const std::scoped_lock lock(guard);
        if (const auto found = read.constFind(text); found != read.constEnd())
            return *found;
    }
    // Read outside the lock, so that a long text holds up no other thread. Two threads may read
    // the same text at once; the later insert then replaces an equal result. A text that throws is
    // not kept.
    TextLines lines = read_text(text);
    const std::scoped_lock lock(guard);
    constexpr qsizetype most_texts = 20'000;
    // Callers hold copies, so emptying the store costs no more than reading the texts again.
    if (read.size() >= most_texts)
        read.clear();
    read.insert(text, lines);
    return lines;
}

/// Whether the expression is one call of the function, from its name to the parenthesis that closes its arguments.
bool is_call_of(const QString& expression, const std::initializer_list<const char*>& functions) {
    const QString text = expression.trimmed();
    const qsizetype open = text.indexOf('(');
    const QString name = text.left(std::max<qsizetype>(open, 0)).trimmed();
    if (open < 0 ||
        std::ranges::none_of(functions, [&](const char* f) { return name.compare(f, Qt::CaseInsensitive) == 0; }))
        return false;
    // "sum(a)" closes at its last character and passes; in "sum(a) + 1" the depth is back at 0 too
    // early, so the whole is not one call. Parentheses inside quotes are not counted.
    int depth = 0;
    QChar quote;
    for (qsizetype at = open; at < text.size(); ++at) {
        const QChar letter = text[at];
        if (!quote.isNull())
            quote = letter == quote ? QChar() : quote;
        else if (letter == '"' || letter == '\'')
            quote = letter;
        else if (letter == '(')
            ++depth;
        else if (letter == ')' && --depth == 0)
            return at == text.size() - 1;
    }
    return false;
}

Line compile_line(const std::vector<TextPart>& parts, const QString& place, LayoutScope& scope) {
    Line line;
    for (const TextPart& part : parts) {
        if (!part.has_value) {
            line.parts.push_back({translated(part.words, scope)});
            continue;
        }
        Expression value = scope.compile(part.value, place);
        const auto picture = picture_named(scope.is_draft() ? QString() : part.picture, place, scope);
        line.parts.push_back({translated(part.words, scope), std::move(value), picture});
    }
    return line;
}

}

bool is_handed_picture(const QString& picture) {
    // The first character decides: a lower-case letter begins a name, anything else a picture.
    return !picture.isEmpty() && picture.front().isLower() && picture != "amount";
}

Expression compile_text(const QString& text, const QString& place, LayoutScope& scope) {
    if (text.isEmpty()) {
        static const Expression nothing = constant_expression(QString());
        return nothing;
    }
    TextLines read;
    try {
        read = read_text_once(text);
    } catch (const Error& error) {
        throw LayoutError(place, error.message());
    }
    std::vector<Line> lines;
    lines.reserve(read.size());
    for (const std::vector<TextPart>& parts : read)
        lines.push_back(compile_line(parts, place, scope));
    return [lines = std::move(lines)](const Row& row, Evaluation* evaluation) {
        QStringList filled;
        // A line with expressions that comes out blank is dropped, so an empty phone number leaves
        // no gap in an address. A blank line written as such has a single part and stays.
        for (const Line& line : lines)
            if (const QString text = line.fill(row, evaluation); line.parts.size() == 1 || !is_blank(text))
                filled << text;
        return filled.join('\n');
    };
}

// Keeps a pointer to the item, which must outlive the content and stay where it is. A value takes
// precedence over a text. A sum, count or running counts as a number only if the scope has no
// function of that name, whose result could be anything. draft_ is read by the initializer after
// it and must stay declared before it.
Content::Content(const Item& item, LayoutScope& scope)
    : item_(&item), draft_(scope.is_draft()),
      always_number_(!draft_ && is_call_of(item.value, {"sum", "count", "running"}) &&
                     !scope.has_function(item.value.section('(', 0, 0).trimmed().toUpper())),
      value_(item.value.isEmpty() ? compile_text(item.text, item.place, scope) : scope.compile(item.value, item.place)),
      label_(compile_text(item.label, item.place, scope)), image_(compile_text(item.image, item.place, scope)),
      when_(scope.compile_condition(item.when, item.place)),
      bold_when_(scope.compile_condition(item.bold_when, item.place)),
      picture_(picture_named(scope.is_draft() ? QString() : item.picture, item.place, scope)) {}

bool Content::is_shown(JobScope& job) const {
    // Of two alternatives in one place a draft shows one.
    return draft_ ? !item_->when.startsWith("not ") : job.holds(when_);
}

QString Content::text(const Value& value) const {
    return item_->blank_zero && value.is_blank() ? QString() : formatted(value, picture_).replace('\t', ' ');
}

bool Content::repeats(JobScope& job, const Value& value) const {
    // The first row of a page and the first row of a group say their value again, so that neither
    // depends on what stands above it. The test of the page comes first and also keeps row - 1
    // within the page. The binary search needs the group starts in ascending order.
    const int row = job.position.row;
    return item_->once && row > job.position.first_row_of_page &&
           !std::ranges::binary_search(job.group_starts(job.position.level), row) &&
           value_(job.row(row - 1), &job) == value;
}

Font Content::font(JobScope& job) const {
    Font font = item_->font;
    // The condition can add bold but not take away what the item's own font has.
    font.bold |= bold_when_ && job.holds(bold_when_);
    return font;
}

}
