#include "platform/base/collation.h"

#include "platform/base/code_page.h"
#include "platform/base/code_page_tables.h"
#include "platform/base/text.h"

#include <array>

namespace vorn::collation {
namespace {

/// A character's place in the alphabet, and its place among the variants of that letter.
struct Weight {
    unsigned char letter = 0;
    unsigned char variant = 0;
};

constexpr std::u16string_view alphabet[] = {u"0",
                                            u"1",
                                            u"2",
                                            u"3",
                                            u"4",
                                            u"5",
                                            u"6",
                                            u"7",
                                            u"8",
                                            u"9",
                                            u"aAáÁâÂăĂäÄąĄ",
                                            u"bB",
                                            u"cCćĆçÇ",
                                            u"čČ",
                                            u"dDďĎđĐ",
                                            u"eEéÉěĚëËęĘ",
                                            u"fF",
                                            u"gG",
                                            u"hH",
                                            u"" /* ch */,
                                            u"iIíÍîÎ",
                                            u"jJ",
                                            u"kK",
                                            u"lLĺĹľĽłŁ",
                                            u"mM",
                                            u"nNńŃňŇ",
                                            u"oOóÓôÔöÖőŐ",
                                            u"pP",
                                            u"qQ",
                                            u"rRŕŔ",
                                            u"řŘ",
                                            u"sSśŚşŞß",
                                            u"šŠ",
                                            u"tTťŤţŢ",
                                            u"uUúÚůŮüÜűŰ",
                                            u"vV",
                                            u"wW",
                                            u"xX",
                                            u"yYýÝ",
                                            u"zZźŹżŻ",
                                            u"žŽ"};

/// Indexed by the windows-1250 byte. No weight is 0, which ends the letters of a key.
constexpr auto weights = [] {
    using namespace code_page_tables;
    constexpr int first_alphabet_weight = 200;
    std::array<Weight, 256> table{};
    unsigned char letter = first_alphabet_weight;
    for (const auto variants : alphabet) {
        unsigned char variant = 0;
        for (const char16_t character : variants)
            table[character < first_upper_byte ? character : first_upper_byte + windows_1250.find(character)] = {
                letter, ++variant};
        ++letter;
    }
    table[' '] = {letter = 1, 1};
    for (Weight& weight : table)
        if (weight.letter == 0)
            weight = {++letter, 1};
    return table;
}();

/// Reads a text letter by letter, CH as one.
class Letters {
public:
    explicit Letters(std::string_view bytes) : at_(bytes.data()), end_(at_ + bytes.size()) {
        while (end_ != at_ && end_[-1] == ' ')
            --end_;
    }

    /// The zero weight at the end.
    Weight next() {
        if (at_ == end_)
            return {};
        const unsigned char byte = *at_++;
        if ((byte != 'c' && byte != 'C') || at_ == end_ || (*at_ != 'h' && *at_ != 'H'))
            return weights[byte];
        const bool upper_h = *at_++ == 'H';
        return {static_cast<unsigned char>(weights['h'].letter + 1),
                static_cast<unsigned char>(1 + 2 * (byte == 'C') + upper_h)};
    }

private:
    const char* at_;
    const char* end_;
};

std::string_view view_of(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}

int compare_bytes(std::string_view a, std::string_view b) {
    Letters left(a);
    Letters right(b);
    int tie_break = 0;
    for (;;) {
        const Weight x = left.next();
        const Weight y = right.next();
        if (x.letter != y.letter)
            return x.letter - y.letter;
        if (x.letter == 0)
            return tie_break;
        if (tie_break == 0)
            tie_break = x.variant - y.variant;
    }
}

int compare(const QString& a, const QString& b) {
    if (a == b)
        return 0;
    const int order = compare_bytes(view_of(encode(a)), view_of(encode(b)));
    // Characters outside the code page all weigh the same.
    return order != 0 ? order : trim_right(a).compare(trim_right(b));
}

std::string sort_key(const QString& text) {
    std::string key;
    append_sort_key(key, view_of(encode(text)));
    return key;
}

void append_sort_key(std::string& key, std::string_view windows1250) {
    const std::size_t start = key.size();
    key.resize(start + 2 * windows1250.size() + 1);
    char* const letters = key.data() + start;
    char* const variants = letters + windows1250.size() + 1;
    Letters text(windows1250);
    std::size_t count = 0;
    for (Weight weight = text.next(); weight.letter != 0; weight = text.next(), ++count) {
        letters[count] = static_cast<char>(weight.letter);
        variants[count] = static_cast<char>(weight.variant);
    }
    std::char_traits<char>::move(letters + count + 1, variants, count);
    key.resize(start + 2 * count + 1);
}

}
