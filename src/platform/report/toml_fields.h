#pragma once

#include "platform/report/layout_keys.h"

#include <deque>
#include <span>
#include <toml++/toml.h>

namespace vorn::reports {

QString place_of(const toml::node& node);
QString text_of(const toml::node& node);
/// A length or a size that fits on paper.
double number_of(const toml::node& node);
const toml::array& list_of(const toml::node& node);
const toml::table& table_of(const toml::node& node);

/// The keys of one TOML table, taken one by one, so that a misspelt key is left over and reported.
class Fields {
public:
    Fields() = default;
    explicit Fields(const toml::node& table);

    /// Adds the keys of `base` that this table lacks.
    void inherit(const Fields& base);
    bool has(const char* key) const { return left_.contains(key); }
    const toml::node* take(const char* key);

    // These leave the target alone when the key is missing.
    void read(const char* key, QString& target);
    void read(const char* key, bool& target);
    void read(const char* key, double& target);
    template <class Owner, class T, std::size_t count>
    void read(const keys::Key<Owner, T> (&list)[count], Owner& owner) {
        for (const auto& key : list)
            read(key.name, owner.*key.member);
    }
    /// The position of the key's word among `words`.
    std::optional<int> choice(const char* key, std::span<const char* const> words);

    void expect_no_more() const;

private:
    std::map<std::string, const toml::node*> left_;
};

/// The files that one layout is read from. Their nodes live as long as this does.
class LayoutSources {
public:
    const toml::table& open(const QString& path);
    /// The file that `extends` or `include` names: beside the first file, or built in.
    const toml::table& open_named(const toml::node& name);

private:
    std::deque<toml::table> files_;
    QString folder_;
};

}
