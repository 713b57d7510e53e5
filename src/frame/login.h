#pragma once

#include "frame/kh.h"
#include "platform/base/password_digest.h"

namespace vorn {

/// One login: who was recognised so far and how many attempts are left. The dialog shows it and calls the checks.
class Login {
public:
    static constexpr int attempts = 5;

    explicit Login(Kh& kh) : uz_datum(kh.today()), kh_(kh) {}

    /// Opens the users table and proposes the last user. False when there is no such table, which the user is told.
    bool prepare();
    /// Recognises `ujmeno`, which may also be a user's number. A failed check uses up an attempt.
    bool kontrola_hesla();
    bool kontrola_hesla(const QString& heslo);
    bool has_attempts() const { return upokusy_ > 0; }
    /// After a successful check of the password: remembers the login and begins the user's session.
    void complete();

    QString ujmeno;
    int ucislo = 0;
    Date uz_datum;

private:
    std::optional<Row> recognise();
    bool counted(bool passed);

    Kh& kh_;
    int upokusy_ = attempts;
    /// The name that the number in `ucislo` was turned into. Names need not be unique, so the number still decides.
    std::optional<QString> name_from_number_;
};

/// Makes a verified user the station's: logs the login, loads the rights and enters the station in the registry.
void begin_user_session(Kh& kh, int number, const QString& name, Date working_date);
/// At the end of the program.
void end_user_session(Kh& kh);

enum class PasswordChange { Saved, NoUsersTable, UserNotFound, WrongPassword, NotRepeated };

PasswordChange ulozeni_hesla(Kh& kh, const QString& heslo, const QString& heslo1, const QString& heslo2);
void show_outcome(const Kh& kh, PasswordChange outcome);

/// Checks a typed password, as typed: blanks count. A password that the row still holds in an older form (in the clear
/// or as an MD5 digest) is accepted once more and replaced by a salted digest on the way.
bool is_password_of(Table& users, Row& user, const QString& password);
/// Stores the salted digest of a new password, and empties the older forms. The empty password is no password. Throws
/// Error for another password in a table of an older layout, which has no fields for the digest.
void set_password(Row& user, const QString& password);
PasswordDigest stored_digest(const Row& user);
/// Replaces a password that older data hold in the clear by its digest, where the table has the fields for it.
void hash_plain_password(Row& user);
}
