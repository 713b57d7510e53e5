/*
 * Changes rows of the user table: one function empties a user's password after a question, the
 * other stores an edited user with rights and certificate password.
 */
#include "admin/users.h"

#include "dictionary/uzivatel.h"
#include "frame/kh.h"
#include "frame/login.h"
#include "frame/user_rights.h"
#include "platform/base/secrets.h"

namespace vorn {

using namespace UZIVATEL;

void clear_password(Kh& kh, const Row& user) {
    if (!kh.ask("Vymazat heslo uživateli " + QString::number(user[JM_CISLO]) + " " + user[JM_UZIV].trimmed() + " ?"))
        return kh.inform("Bylo ponecháno původní heslo.");
    Table& users = kh.table(table);
    Lock lock = kh.rlock(users, user.number());
    if (!lock)
        return;
    // The row is read again under the lock, so that the update does not put back older values from
    // the caller's row.
    Row cleared = users.read(user.number());
    set_password(cleared, {});
    users.update(cleared);
    // Released before the message, which would otherwise keep the record locked until the user
    // closes it.
    lock = {};
    kh.inform("Heslo bylo vymazáno.");
}

bool save_user(Kh& kh, Row user, const Security& rights, const QString& certificate_password) {
    const QString password = kh.station().secrets().protect(certificate_password);
    // Reading the field back shows whether the protected text fitted; if not, nothing is stored.
    if (user.set(CERT_PSW, password)[CERT_PSW] != password) // The field of an older table is too narrow.
        return kh.refuse("Proveďte OPRAVU STRUKTUR NASTAVENÍ PROGRAMU\nv nabídce SPRÁVA.");
    kh.table(table).update(user.set(VORN, rights_memo(rights)));
    return true;
}

}
