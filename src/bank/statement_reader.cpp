/*
 * Picks a statement format from one fixed table and runs its reader over a file's bytes. The
 * number of a format is its place in that table, and its row holds the reader and the options by
 * which one reader serves several banks. Reading goes from the row to a context, which collects
 * the output and the current line, then through the reader and last to the check of the figures.
 * Failures leave as errors that carry the file. The functions at the end turn UTF-8 text into
 * windows-1250, either for a fixed set of letters or by a lookup of byte pairs.
 */
#include "bank/statement_reader.h"

#include "bank/statement_parsing.h"
#include "platform/base/code_page.h"

namespace vorn::bank {
namespace {

/// The windows-1250 code of a character written in UTF-8 as these two bytes, where the code page holds it.
std::optional<int> code_page_character(int first, int second) {
    // The bytes 196 and 141 make "č", which comes back as 232. A pair that is no valid UTF-8
    // decodes to a replacement character or to more than one character, and gives none.
    QByteArray bytes;
    bytes.append(char(first)).append(char(second));
    const QString character = QString::fromUtf8(bytes);
    if (character.size() != 1 || character[0] == QChar::ReplacementCharacter)
        return {};
    // Decoding the byte back must give the same character, so whatever `encode` puts in place of a
    // character that the code page lacks is not taken for its code.
    const QByteArray encoded = encode(character);
    if (encoded.size() != 1 || decode(encoded) != character)
        return {};
    // Through unsigned char, since a code above 127 would turn negative where char is signed.
    return static_cast<unsigned char>(encoded[0]);
}

}

namespace parsing {

// The rows are static, so the pointer stays valid for the whole run; the check of the figures
// relies on this, as it keeps a reference to the row's `stated`.
const FormatRow* format_row(int format) {
    // What the formats state of their statements, which the check of the figures compares.
    static constexpr Stated gpc_stated{
        .header = "záhlaví výpisu (záznam 074)", .balances = Stated::Balances::in_header, .turnovers = true};
    static constexpr Stated tagged_stated{.balances = Stated::Balances::in_records};
    // The order is the numbering: a row put in between would renumber all those behind it. The
    // braces of `gpc` follow the field order of `GpcLayout`: own bank, internal order, movement
    // dates.
    static const FormatRow formats[] = {
        {.caption = "KB - kompatibilní médium (GPC)",
         .masks = {"*.GPC"},
         .read = read_gpc,
         .stated = gpc_stated,
         .gpc = {100, true, false}},
        {.caption = "ČSOB - HomeBanking (GPC)",
         .masks = {"*.GPC"},
         .read = read_gpc,
         .stated = gpc_stated,
         .gpc = {300, false, false}},
        {.caption = "Česká spořitelna - HomeBanking (DAT)",
         .masks = {"*.DAT"},
         .read = read_fixed_line,
         .line_reader = cs_dat},
        {.caption = "ReifeisenBank - Gemini (ACE)",
         .masks = {"*.ACE"},
         .read = read_fixed_line,
         .line_reader = gem_rf,
         .whole_line = gem_rf_whole},
        {.caption = "Citibank (CSV)",
         .masks = {"*.CSV"},
         .read = read_citibank,
         .direct = true,
         .stated = {.header = "záznam účtu (1)", .balances = Stated::Balances::in_header, .called = "účtu"}},
        {.caption = "ČSOB - MultiCash (STA)",
         .masks = {"*.STA"},
         .read = read_multicash,
         .direct = true,
         .stated = tagged_stated,
         .multicash = {.number_needs_account = true, .csob_information = true}},
        {.caption = "KB - formát BEST",
         .masks = {"*.KMO", "*.OKM"},
         .read = read_best,
         .stated = {.header = "záhlaví výpisu (záznam 51)", .balances = Stated::Balances::in_header}},
        {.caption = "Živnostenská banka (RSA)", .masks = {"*.RSA"}, .read = read_fixed_line, .line_reader = ziba},
        {.caption = "Interbanka - Gemini (ACE)",
         .masks = {"*.ACE"},
         .read = read_fixed_line,
         .line_reader = gem_intb,
         .whole_line = [](const QByteArray& line) { return line.size() >= 426; }},
        {.caption = "Česká spořitelna (CSV)",
         .masks = {"*.CSV"},
         .read = read_cs_csv,
         .stated = {.balances = Stated::Balances::in_header, .called = ""}},
        {.caption = "CitiDirect (DSK)",
         .masks = {"*.DSK"},
         .read = read_dsk,
         .stated = {.header = "záhlaví výpisu (záznam 01)", .balances = Stated::Balances::in_header}},
        {.caption = "ČSOB - soubor XML",
         .masks = {"*.XML"},
         .read = read_xml,
         .whole_text = true,
         .stated = {.header = "prvek výpisu <FINSTA03>", .balances = Stated::Balances::where_given}},
        {.caption = "PPL - souhrnná platba dobírek", .masks = {"*.TXT"}, .read = read_ppl},
        {.caption = "Volks Bank (STA)",
         .masks = {"*.STA"},
         .read = read_multicash,
         .direct = true,
         .stated = tagged_stated,
         .multicash = {.statement_tag = ":21:", .statement_from = 5}},
        {.caption = "Česká pošta - platba dobírek",
         .masks = {"*.*"},
         .read = read_posta,
         .stated = {.header = "záhlaví seznamu (záznam 1)"}},
        {.caption = "Oberbank (STA)", .masks = {"*.STA"}, .read = read_oberbank, .stated = tagged_stated},
        {.caption = "UniCredit Bank - MultiCash strukt. (STA)",
         .masks = {"*.STA"},
         .read = read_multicash,
         .direct = true,
         .converts_by_table = true,
         .stated = tagged_stated,
         .multicash = {.balances = true, .unicredit_description = true}},
        {.caption = "ERA - poštovní spořitelna (TXT)", .masks = {"*.TXT"}, .read = read_era},
        {.caption = "FIO banka - GPC formát (GPC)",
         .masks = {"*.GPC"},
         .read = read_gpc,
         .stated = gpc_stated,
         .gpc = {2010, false, true}},
    };
    // Catches a row added or dropped without the limits being moved, but not two rows that changed
    // places.
    static_assert(std::size(formats) == last_format - first_format + 1);
    return format >= first_format && format <= last_format ? &formats[format - first_format] : nullptr;
}

}

QString format_caption(int format) {
    const parsing::FormatRow* row = parsing::format_row(format);
    return row ? QString::fromUtf8(row->caption) : QString();
}

QStringList format_masks(int format) {
    const parsing::FormatRow* row = parsing::format_row(format);
    return row ? row->masks : QStringList();
}

// An unknown number gives false, as does a row that leaves the flag out.
bool is_direct_format(int format) {
    const parsing::FormatRow* row = parsing::format_row(format);
    return row && row->direct;
}

bool converts_by_table(int format) {
    const parsing::FormatRow* row = parsing::format_row(format);
    return row && row->converts_by_table;
}

ReadStatement read_statement(int format, const QByteArray& bytes, const QString& file, const ReaderQuestions& ask) {
    using namespace parsing;
    const FormatRow* row = format_row(format);
    if (!row)
        throw StatementError(file, 0, "Nastavený typ souboru zatím nelze nahrát.");
    // Stands outside the try block so that the handlers can still read the line reached.
    Context context(ask, row->stated);
    context.out.direct = row->direct;
    try {
        // `Input` refers to `bytes` without copying them. A format that takes the file whole gets
        // an empty list of lines.
        const Input input{bytes, row->whole_text ? Lines() : split_lines(bytes)};
        // A file without lines skips the reader but still goes through `finish` below.
        if (row->whole_text || !input.lines.isEmpty())
            row->read(context, input, *row);
        // Abandoned on the user's word, the reading keeps what it read so far unchecked.
        if (!(ask.cancelled && ask.cancelled()))
            context.figures.finish(context.line, QString::fromUtf8(row->caption));
    } catch (const StatementError&) {
        // Passed on unchanged, with the file and line it already carries; only other errors are
        // wrapped below.
        throw;
    } catch (const Error& error) {
        throw StatementError(file, context.line, error.message());
    }
    // A member of a local object is not moved by a plain return, so without the move it would be
    // copied.
    return std::move(context.out);
}

QByteArray utf8_1250(const QByteArray& text) {
    // The thirty Czech letters with diacritics, small and capital, as UTF-8 and as windows-1250.
    static const QString letters = QString::fromUtf8("áéíóúýčďěňřšťůžÁÉÍÓÚÝČĎĚŇŘŠŤŮŽ");
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead bytes 195 to 197 cover U+00C0 to U+017F, where all the letters above lie. Any
        // other byte is copied as it stands.
        if (byte < 195 || byte > 197) {
            result += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            result += '?';
            continue;
        }
        const QString character = QString::fromUtf8(text.mid(i, 2));
        // The second byte is consumed whether or not the pair is known, so an unlisted letter such
        // as "ä" gives a single "?".
        ++i;
        result += character.size() == 1 && letters.contains(character[0]) ? encode(character) : QByteArray("?");
    }
    return result;
}

QByteArray utf8_1250_by_table(const QByteArray& text, const std::function<std::optional<int>(int, int)>& table) {
    const QByteArray plain = parsing::trimmed(text);
    // An empty `table` falls back to the code page itself, which also knows letters outside the
    // Czech thirty: "ä" gives 228 here.
    const auto lookup = table ? table : code_page_character;
    QByteArray result;
    result.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const auto byte = static_cast<unsigned char>(plain[i]);
        if (byte >= 195 && byte <= 197) {
            // A lead byte at the very end is looked up with 0 as its second byte; the code page
            // has nothing for that, so it becomes "?".
            const int second = i + 1 < plain.size() ? static_cast<unsigned char>(plain[i + 1]) : 0;
            const std::optional<int> code = lookup(byte, second);
            result += code ? char(*code) : '?';
            ++i;
        } else if (byte == 226) {
            // 226 leads a sequence of three bytes, as dashes and typographic quotes have: "–" is
            // 226, 128, 147 and gives one "?". Skipping past the end merely ends the loop.
            result += '?';
            i += 2;
        } else {
            result += plain[i];
        }
    }
    return result;
}

// Tries the 192 pairs of the three lead bytes with the continuation bytes 128 to 191, and leaves
// out those without a code. The rows come sorted by first, then second byte, such as 196, 141, 232
// for "č".
std::vector<std::array<int, 3>> conversion_table() {
    std::vector<std::array<int, 3>> rows;
    for (int first = 195; first <= 197; ++first)
        for (int second = 128; second <= 191; ++second)
            if (const auto code = code_page_character(first, second))
                rows.push_back({first, second, *code});
    return rows;
}

}
