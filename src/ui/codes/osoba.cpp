/*
 * Confirms a person by name and password, with cislo_ as the outcome. Checking the name can only
 * clear it; a new number is set by a matching password alone.
 */
#include "ui/codes/osoba.h"

#include "dictionary/uzivatel.h"
#include "frame/login.h"
#include "platform/base/text.h"
#include "ui/forms.h"

namespace vorn {

Osoba::Osoba(QString caption, int cislo, QString jmeno) : cislo_(cislo), jmeno_(std::move(jmeno)) {
    add({row({
        text(std::move(caption), &jmeno_).length(UZIVATEL::JM_UZIV.width).named("jmeno").on_leave([this] {
            return check_name();
        }),
        password("heslo:", &heslo_).width(UZIVATEL::JM_HESLO.width).named("heslo").on_leave([this] {
            return check_password();
        }),
    })});
}

std::optional<Row> Osoba::named_user() const {
    // Both sides are trimmed because padding must not count; upper and lower case still do.
    return kh().table(UZIVATEL::table).first([this](const Row& user) {
        return user[UZIVATEL::JM_UZIV].trimmed() == jmeno_.trimmed();
    });
}

bool Osoba::check_name() {
    // A leading digit means a user number: typing 12 puts the name of user 12 into the box, if
    // there is one.
    if (is_digits(jmeno_.left(1)))
        if (const auto numbered = kh().table(UZIVATEL::table).find(UZIVATEL::JM_CISLO, number_from_text(jmeno_)))
            jmeno_ = (*numbered)[UZIVATEL::JM_UZIV];
    const auto user = named_user();
    if (!user || (*user)[UZIVATEL::JM_CISLO] != cislo_)
        cislo_ = 0;
    return user || kh().refuse(kh().tx("Chybný uživatel !"));
}

bool Osoba::check_password() {
    auto user = named_user();
    // An unknown name is left for check_name to report.
    if (!user)
        return true;
    // A wrong password also clears a person taken over from the document.
    const bool matches = is_password_of(kh().table(UZIVATEL::table), *user, heslo_);
    cislo_ = matches ? (*user)[UZIVATEL::JM_CISLO] : 0;
    return matches || kh().refuse(kh().tx("Chybné heslo !"));
}

Osoba& osoba(QString caption, int cislo, QString jmeno) {
    return *new Osoba(std::move(caption), cislo, std::move(jmeno));
}

}
