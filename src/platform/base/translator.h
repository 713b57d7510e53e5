#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vorn {

enum class Language { Czech = 0, German = 1, English = 2 };

/// Turns the Czech texts of windows and reports into the chosen language, by the table in data/translations.tsv.
class Translator {
public:
    explicit Translator(Language txjazyk = Language::Czech) : txjazyk_(txjazyk) {}

    Language language() const { return txjazyk_; }
    /// A copy for one report with its "Anglicky" switch. German still wins over the switch.
    Translator for_report(bool sest_en) const;
    /// Who is told of each text that the table lacks.
    void on_unknown_text(std::function<void(const QString&)> log) { log_ = std::move(log); }

    /// Case, outer blanks and a closing colon do not matter. The caller's own translations win over the table.
    QString tx(const QString& text, const std::optional<QString>& german = {},
               const std::optional<QString>& english = {}) const;
    /// The one for the language, or the Czech one where that is blank. It also picks the names of accounts.
    QString jaz(const QString& czech, const QString& german, const QString& english) const;

private:
    bool wants_english() const { return sest_en_ || txjazyk_ == Language::English; }

    Language txjazyk_;
    bool sest_en_ = false;
    std::function<void(const QString&)> log_;
};

}
