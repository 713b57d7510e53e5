#pragma once

#include <QString>

#include <string>
#include <string_view>

/// The Czech order of texts: blank, punctuation, digits, then letters, with Č, CH, Ř, Š and Ž as letters of their own.
/// Other accents, and then case, only break ties, so only identical texts are equal. Trailing blanks never count.
namespace vorn::collation {

/// Negative, zero or positive.
int compare(const QString& a, const QString& b);
/// The same for windows-1250 bytes.
int compare_bytes(std::string_view a, std::string_view b);

/// Bytes whose plain order (memcmp, std::string's <) is the order of the texts. No key is the beginning of another, so
/// keys can be joined into a compound key. A key takes at most 2 × length + 2 bytes.
std::string sort_key(const QString& text);
void append_sort_key(std::string& key, std::string_view windows1250);

/// For std::sort and std::map.
struct Less {
    bool operator()(const QString& a, const QString& b) const { return compare(a, b) < 0; }
};

}
