#include "platform/base/code_page.h"

#include "platform/base/code_page_tables.h"

#include <array>

namespace vorn {
namespace {

using code_page_tables::first_upper_byte;

/// A code page in both directions.
struct Mapping {
    constexpr explicit Mapping(std::u16string_view upper_half) : upper_half(upper_half) {
        for (std::size_t index = 0; index < upper_half.size(); ++index)
            if (upper_half[index] < latin_bytes.size())
                latin_bytes[upper_half[index]] = static_cast<char>(first_upper_byte + index);
    }

    char byte_of(char16_t character) const {
        if (character < first_upper_byte)
            return static_cast<char>(character);
        if (character < latin_bytes.size() && latin_bytes[character])
            return latin_bytes[character];
        if (const auto index = upper_half.find(character); index != upper_half.npos)
            return static_cast<char>(first_upper_byte + index);
        const QString parts = QChar(character).decomposition();
        return parts.isEmpty() ? '?' : byte_of(parts[0].unicode());
    }

    std::u16string_view upper_half;
    /// A short cut for the Latin letters, which are nearly all that is ever looked up.
    std::array<char, 0x180> latin_bytes{};
};

const Mapping& mapping_of(CodePage code_page) {
    static constexpr Mapping mappings[] = {Mapping(code_page_tables::windows_1250), Mapping(code_page_tables::dos_852),
                                           Mapping(code_page_tables::kamenicky_895)};
    return mappings[static_cast<int>(code_page)];
}

}

QByteArray encode(const QString& text, CodePage code_page) {
    const Mapping& mapping = mapping_of(code_page);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text)
        *out++ = mapping.byte_of(character.unicode());
    return bytes;
}

QString decode(QByteArrayView bytes, CodePage code_page) {
    const char16_t* upper_half = mapping_of(code_page).upper_half.data();
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (const unsigned char byte : bytes)
        *out++ = byte < first_upper_byte ? byte : upper_half[byte - first_upper_byte];
    return text;
}

}
