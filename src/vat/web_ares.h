#pragma once

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// A firm as the business register knows it, made ready for the address book.
struct RegisteredFirm {
    QString nazev;
    QString nazev1; ///< The name in two parts of at most 40 characters.
    QString nazev2;
    QString ico;
    QString obec;
    QString ulice;
    QString psc;
};

/// Fetches a firm's name and registered address from the public register ARES by its company number.
/// A query that gives nothing has told the user why.
class WebAres {
public:
    explicit WebAres(Kh& kh) : kh_(kh) {}

    /// From the register's main records.
    std::optional<RegisteredFirm> dotaz_or(int ico);
    /// From the trade-licence register.
    std::optional<RegisteredFirm> dotaz_ziv(int ico);

private:
    struct AnswerNames;

    std::optional<RegisteredFirm> query(QString request, const AnswerNames& names);

    Kh& kh_;
};

}
