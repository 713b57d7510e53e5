#pragma once

#include "platform/base/value.h"

#include <QStringList>

#include <map>
#include <vector>

namespace vorn {

/// Named values and arrays kept in a settings file or a memo. Names ignore case. The saved form is lines of plain
/// ASCII closed by a checksum, so it survives any code page and damage is noticed.
class SavedVariables {
public:
    /// Nothing when the text is damaged; a blank text holds no variables.
    static std::optional<SavedVariables> from_text(const QString& text);
    /// Nothing when the file is missing, unreadable or damaged.
    static std::optional<SavedVariables> load(const QString& path);
    QString to_text() const;
    /// Throws FileError.
    void save(const QString& path) const;

    bool contains(const QString& name) const;
    Value get(const QString& name, const Value& fallback = {}) const;
    /// Empty when there is none.
    std::vector<Value> array(const QString& name) const;
    /// In capitals, sorted.
    QStringList names() const;

    SavedVariables& set(const QString& name, const Value& value);
    SavedVariables& set_array(const QString& name, std::vector<Value> values);
    void remove(const QString& name);

private:
    /// A single value is an array of one.
    std::map<QString, std::vector<Value>> variables_;
};

}
