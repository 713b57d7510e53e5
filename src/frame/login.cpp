/*
 * Takes a user from a typed name or number to a running session, and keeps the stored passwords. A
 * login starts with `prepare`, which opens the users table, repairing an older layout where
 * needed, and proposes the last user; the password check then recognises the row, and `complete`
 * remembers the login and begins the session. Recognition leaves its result in `ucislo` and
 * `ujmeno`, so `complete` relies on a check that passed just before. Both login and password
 * change go through `is_password_of`, which also moves older password forms to the salted digest.
 */
#include "frame/login.h"

#include "dictionary/uzivatel.h"
#include "frame/conversion.h"
#include "frame/error_log.h"
#include "frame/stations_registry.h"
#include "frame/structure_repair.h"
#include "frame/user_rights.h"
#include "platform/base/error.h"
#include "platform/base/password_digest.h"
#include "platform/base/saved_variables.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"

#include <QCryptographicHash>

namespace vorn {
namespace {

using namespace UZIVATEL;

constexpr const char* last_login_file = "LOGIN.CFG";
constexpr const char* not_connected = "Pravděpodobně nejste správně připojeni na síť";

/// A table of an older version lacks some fields, which then read as blank.
Row with_all_fields(const Row& user) {
    // The copy has each declared field, so callers may read one that the stored row lacks. It
    // serves for reading; changes go to the original row.
    return Row(Schema::make(columns)).copy_from(user);
}

// An empty name matches a user whose name is blank, which `prepare` uses to find the nameless
// user.
bool has_name(const Row& user, const QString& name) {
    return user[JM_UZIV].trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

Table* open_users(Kh& kh) {
    const QString path = kh.station().path_of(table);
    Table* users = kh.use(table);
    if (!users) {
        kh.oznam(not_connected + QString(" (1)#Soubor: ") + path);
        return nullptr;
    }
    // Without a numeric user number no user can be looked up, so such a table goes to the
    // structure repair below.
    if (users->has_field(JM_CISLO) && users->blank().value(JM_CISLO).is_number()) {
        if (users->has_field(JM_DIGEST))
            return users;
        oprav_uzivatele(kh); // Passwords in an older form are replaced at login, which needs the fields for it.
        return kh.use(table);
    }

    kh.session().close_all();
    users = oprstru(kh, table, path) ? kh.use(table) : nullptr;
    if (!users)
        kh.oznam(not_connected + QString(" (2)"));
    return users;
}

bool has_digest_fields(const Row& user) {
    return user.has_field(JM_DIGEST) && user.has_field(JM_SALT) && user.has_field(JM_ITER);
}

/// What older versions stored: the password in the clear, or an unsalted MD5 of it without its blanks.
bool matches_older_form(const Row& stored, const QString& password) {
    const Row user = with_all_fields(stored);
    if (!is_blank(user[JM_HESLO]))
        return password.trimmed() == user[JM_HESLO].trimmed();
    // The clear form is tested first, so the MD5 counts only where the clear field is blank.
    if (!is_blank(user[JM_HASH]))
        return QString::fromLatin1(
                   QCryptographicHash::hash(encode(password.trimmed()), QCryptographicHash::Md5).toHex()) ==
               user[JM_HASH].trimmed();
    // With nothing stored only the empty password fits: a single typed blank is refused here.
    return password.isEmpty();
}

/// What is only a convenience must not keep a user from working.
void logging_failure(Kh& kh, const std::function<void()>& action) {
    // Only an `Error` is logged and passed over; any other exception goes on to the caller.
    try {
        action();
    } catch (const Error& error) {
        kh.chyba(error_code(error), error.message());
    }
}

}

bool Login::prepare() {
    const Table* users = open_users(kh_);
    if (!users)
        return false;
    if (const auto last = SavedVariables::load(kh_.paths().resolve(last_login_file))) {
        ujmeno = last->get("uz_jmeno").to_text().trimmed();
        ucislo = last->get("uz_cislo").to_int();
        // The remembered number counts only while its row still bears the remembered name.
        // Otherwise the name is merely proposed, and `recognise` searches for it as typed text.
        if (const auto user = users->find(JM_CISLO, ucislo); user && has_name(*user, ujmeno))
            name_from_number_ = ujmeno;
    }

    const auto nameless = users->first([](const Row& user) { return has_name(user, {}) && is_blank(user[JM_HESLO]); });
    if (ujmeno.isEmpty() && nameless && is_blank(with_all_fields(*nameless)[JM_HASH]))
        kh_.inform("Jméno ani heslo není vyplněno, jen potvrďte klávesou ENTER.\n\n\n"
                   "Pokud nechcete, aby se toto hlášení zobrazovalo,\n"
                   "vyplňte v nastavení uživatelů a právech přístupu jméno\n"
                   "nebo zadejte heslo v nabídce SPRÁVA / Změna hesla.",
                   "Upozornění");
    return true;
}

std::optional<Row> Login::recognise() {
    const Table& users = kh_.table(table);
    // Typing 12 finds user 12 and puts that user's name in `ujmeno`. At the next check the name
    // equals `name_from_number_`, so 12 is used again, even if another user has the same name.
    // Once the name is edited the two differ and the text decides anew; text that gives zero is
    // searched as a name.
    const Decimal number = name_from_number_ == ujmeno ? Decimal(ucislo) : number_from_text(ujmeno);
    const auto user = number.is_zero() ? users.first([&](const Row& row) { return has_name(row, ujmeno); })
                                       : users.find(JM_CISLO, number);
    if (!user || with_all_fields(*user)[JM_ZRUSEN])
        return std::nullopt;

    // Reached only for a user who exists and is not cancelled, so a failed recognition leaves the
    // number and name as they were.
    ucislo = (*user)[JM_CISLO];
    name_from_number_.reset();
    if (!number.is_zero())
        name_from_number_ = ujmeno = (*user)[JM_UZIV];
    return user;
}

// Five failures bring the count from 5 to 0; after that the checks fail without looking at the
// table.
bool Login::counted(bool passed) {
    if (!passed)
        --upokusy_;
    return passed;
}

bool Login::kontrola_hesla() {
    return counted(has_attempts() && recognise());
}

bool Login::kontrola_hesla(const QString& heslo) {
    auto user = has_attempts() ? recognise() : std::nullopt;
    return counted(user && is_password_of(kh_.table(table), *user, heslo));
}

void Login::complete() {
    logging_failure(kh_, [&] {
        SavedVariables()
            .set("uz_jmeno", pad_right(ujmeno, JM_UZIV.width))
            .set("uz_cislo", ucislo)
            .set("uz_datum", uz_datum)
            .save(kh_.paths().resolve(last_login_file));
    });
    // An emptied date is saved as it is, but the session then works with today's.
    begin_user_session(kh_, ucislo, ujmeno.trimmed(), uz_datum.is_empty() ? kh_.today() : uz_datum);
}

void begin_user_session(Kh& kh, int number, const QString& name, Date working_date) {
    Station& station = kh.station();
    // Assigning the whole structure also resets the administrator flag and the certificate
    // password, so nothing of a previous user remains if the row is not found below.
    station.user = {.uz_cislo = number, .uz_jmeno = name, .uz_datum = working_date};
    if (!kh.table(table).has_field(VERZE9))
        oprav_uzivatele(kh);
    kh.chyba(0, "Přihlášení uživatele " + QString::number(number) + " " + pad_right(name, JM_UZIV.width), "RUZIz");

    reload_rights(kh);
    if (const auto stored = kh.table(table).find(JM_CISLO, number)) {
        const Row user = with_all_fields(*stored);
        station.user.pr_admin = user[ADMIN];
        station.user.uz_cert_psw = station.secrets().reveal(user[CERT_PSW].trimmed());
    }
    logging_failure(kh, [&] { register_station(kh); });
    kh.session().close_all();
}

void end_user_session(Kh& kh) {
    // A failure to leave the registry is logged, and the logout is still recorded.
    logging_failure(kh, [&] { unregister_station(kh); });
    kh.chyba(0, "Odhlášen uživatel: " + QString::number(kh.user().uz_cislo) + " " + kh.user().uz_jmeno);
}

PasswordChange ulozeni_hesla(Kh& kh, const QString& heslo, const QString& heslo1, const QString& heslo2) {
    Table* users = kh.use(table);
    if (!users)
        return PasswordChange::NoUsersTable;
    auto user = users->first(
        [&](const Row& row) { return row[JM_CISLO] == kh.user().uz_cislo && has_name(row, kh.user().uz_jmeno); });
    if (!user)
        return PasswordChange::UserNotFound;
    // This may already rewrite the row, replacing an older form of the current password, even when
    // the new one is then refused as not repeated.
    if (!is_password_of(*users, *user, heslo))
        return PasswordChange::WrongPassword;
    if (heslo1 != heslo2)
        return PasswordChange::NotRepeated;
    set_password(*user, heslo1);
    users->update(*user);
    return PasswordChange::Saved;
}

void show_outcome(const Kh& kh, PasswordChange outcome) {
    const QString title = "Změna hesla";
    const auto refuse = [&](const QString& reason) { kh.stop(reason + "\n\nHeslo nebylo změněno.", title); };
    switch (outcome) {
    case PasswordChange::Saved:
        return kh.inform("Bylo uloženo nové heslo.", title);
    case PasswordChange::NoUsersTable:
        return refuse("Soubor 'UZIVATEL' není otevřen.");
    case PasswordChange::UserNotFound:
        return refuse("Aktuální uživatel nebyl nalezen v souboru 'UZIVATEL'.");
    case PasswordChange::WrongPassword:
        return refuse("Nesprávně zadané původní heslo.");
    case PasswordChange::NotRepeated:
        return refuse("Nové heslo nebylo zadáno 2x stejně.");
    }
}

// A table without the digest fields is only compared with and never written. Where they exist, a
// filled digest alone decides; a blank one lets the older form pass once, and the row is then
// converted and stored.
bool is_password_of(Table& users, Row& user, const QString& password) {
    if (!has_digest_fields(user))
        return matches_older_form(user, password);
    if (!is_blank(user[JM_DIGEST]))
        return stored_digest(user).matches(password);
    if (!matches_older_form(user, password))
        return false;
    set_password(user, password);
    // A user without a password has no digest to store, so an unchanged row is not written again.
    if (user.is_changed())
        users.update(user);
    return true;
}

void set_password(Row& user, const QString& password) {
    if (!has_digest_fields(user)) {
        // Thrown before any field is set, so the row stays as it was. An empty password needs no
        // digest and goes on to clear the older forms.
        if (!password.isEmpty())
            throw Error("Proveďte OPRAVU STRUKTUR NASTAVENÍ PROGRAMU\nv nabídce SPRÁVA.");
    } else {
        const PasswordDigest digest = password.isEmpty() ? PasswordDigest() : PasswordDigest::of(password);
        user.set(JM_SALT, digest.salt).set(JM_ITER, digest.iterations).set(JM_DIGEST, digest.digest);
    }
    // Left filled, the clear password would stay readable beside its digest. The row is changed in
    // memory only; the caller writes it.
    user.set(JM_HESLO, {});
    if (user.has_field(JM_HASH))
        user.set(JM_HASH, {});
}

PasswordDigest stored_digest(const Row& user) {
    return {.salt = user[JM_SALT].trimmed(), .iterations = user[JM_ITER], .digest = user[JM_DIGEST].trimmed()};
}

void hash_plain_password(Row& user) {
    // The field test keeps `set_password` from throwing on an older layout. A second call finds
    // the clear field blank and changes nothing.
    if (!is_blank(user[JM_HESLO]) && has_digest_fields(user))
        set_password(user, user[JM_HESLO].trimmed());
}

}
