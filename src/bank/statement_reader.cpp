#include "bank/statement_reader.h"

#include "bank/statement_parsing.h"
#include "platform/base/code_page.h"

namespace vorn::bank {
namespace {

struct Format {
    const char* caption;
    QStringList masks;
};

const Format& format_of(int number) {
    static const Format formats[] = {
        {"KB - kompatibilní médium (GPC)", {"*.GPC"}},
        {"ČSOB - HomeBanking (GPC)", {"*.GPC"}},
        {"Česká spořitelna - HomeBanking (DAT)", {"*.DAT"}},
        {"ReifeisenBank - Gemini (ACE)", {"*.ACE"}},
        {"Citibank (CSV)", {"*.CSV"}},
        {"ČSOB - MultiCash (STA)", {"*.STA"}},
        {"KB - formát BEST", {"*.KMO", "*.OKM"}},
        {"Živnostenská banka (RSA)", {"*.RSA"}},
        {"Interbanka - Gemini (ACE)", {"*.ACE"}},
        {"Česká spořitelna (CSV)", {"*.CSV"}},
        {"CitiDirect (DSK)", {"*.DSK"}},
        {"ČSOB - soubor XML", {"*.XML"}},
        {"PPL - souhrnná platba dobírek", {"*.TXT"}},
        {"Volks Bank (STA)", {"*.STA"}},
        {"Česká pošta - platba dobírek", {"*.*"}},
        {"Oberbank (STA)", {"*.STA"}},
        {"UniCredit Bank - MultiCash strukt. (STA)", {"*.STA"}},
        {"ERA - poštovní spořitelna (TXT)", {"*.TXT"}},
        {"FIO banka - GPC formát (GPC)", {"*.GPC"}},
    };
    static const Format none{"", {}};
    return number >= first_format && number <= last_format ? formats[number - 1] : none;
}

/// The windows-1250 code of a character written in UTF-8 as these two bytes, where the code page holds it.
std::optional<int> code_page_character(int first, int second) {
    QByteArray bytes;
    bytes.append(char(first)).append(char(second));
    const QString character = QString::fromUtf8(bytes);
    if (character.size() != 1 || character[0] == QChar::ReplacementCharacter)
        return {};
    const QByteArray encoded = encode(character);
    if (encoded.size() != 1 || decode(encoded) != character)
        return {};
    return static_cast<unsigned char>(encoded[0]);
}

}

QString format_caption(int format) {
    return QString::fromUtf8(format_of(format).caption);
}

QStringList format_masks(int format) {
    return format_of(format).masks;
}

bool is_direct_format(int format) {
    return format == 5 || format == 6 || format == 14 || format == 17;
}

ReadStatement read_statement(int format, const QByteArray& bytes, const QString& file, const ReaderQuestions& ask) {
    using namespace parsing;
    Context context(ask);
    context.out.direct = is_direct_format(format);
    try {
        if (format == 12) {
            read_xml(context, bytes);
            return std::move(context.out);
        }
        const Lines lines = split_lines(bytes);
        if (lines.isEmpty())
            return std::move(context.out);
        switch (format) {
        case 1:
        case 2:
        case 19:
            read_gpc(context, lines, format);
            break;
        case 3:
        case 4:
        case 8:
        case 9:
            read_fixed_line(context, lines, format);
            break;
        case 5:
            read_citibank(context, lines);
            break;
        case 6:
        case 14:
        case 17:
            read_multicash(context, lines, format);
            break;
        case 7:
            read_best(context, lines);
            break;
        case 10:
            read_cs_csv(context, lines);
            break;
        case 11:
            read_dsk(context, lines);
            break;
        case 13:
            read_ppl(context, lines);
            break;
        case 15:
            read_posta(context, lines);
            break;
        case 16:
            read_oberbank(context, lines);
            break;
        case 18:
            read_era(context, lines);
            break;
        default:
            throw StatementError(file, 0, "Nastavený typ souboru zatím nelze nahrát.");
        }
    } catch (const StatementError&) {
        throw;
    } catch (const Error& error) {
        throw StatementError(file, context.line, error.message());
    }
    return std::move(context.out);
}

QByteArray utf8_1250(const QByteArray& text) {
    // The thirty Czech letters with diacritics, small and capital, as UTF-8 and as windows-1250.
    static const QString letters = QString::fromUtf8("áéíóúýčďěňřšťůžÁÉÍÓÚÝČĎĚŇŘŠŤŮŽ");
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 195 || byte > 197) {
            result += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            result += '?';
            continue;
        }
        const QString character = QString::fromUtf8(text.mid(i, 2));
        ++i;
        result += character.size() == 1 && letters.contains(character[0]) ? encode(character) : QByteArray("?");
    }
    return result;
}

QByteArray utf8_1250_by_table(const QByteArray& text, const std::function<std::optional<int>(int, int)>& table) {
    const QByteArray plain = parsing::trimmed(text);
    const auto lookup = table ? table : code_page_character;
    QByteArray result;
    result.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const auto byte = static_cast<unsigned char>(plain[i]);
        if (byte >= 195 && byte <= 197) {
            const int second = i + 1 < plain.size() ? static_cast<unsigned char>(plain[i + 1]) : 0;
            const std::optional<int> code = lookup(byte, second);
            result += code ? char(*code) : '?';
            ++i;
        } else if (byte == 226) {
            result += '?';
            i += 2;
        } else {
            result += plain[i];
        }
    }
    return result;
}

std::vector<std::array<int, 3>> conversion_table() {
    std::vector<std::array<int, 3>> rows;
    for (int first = 195; first <= 197; ++first)
        for (int second = 128; second <= 191; ++second)
            if (const auto code = code_page_character(first, second))
                rows.push_back({first, second, *code});
    return rows;
}

}
