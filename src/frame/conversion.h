#pragma once

namespace vorn {

class Kh;

/// The menu's "Konverze dat na verzi 9": moves the firm's data and the users from the forms of the previous major
/// version into the present ones, once and as one save.
void konverze_na9(Kh& kh);

/// Gives a users table of the previous version the fields that this one needs, and converts the users' rights.
/// While another station has the table open it stays as it is, until a later login.
void oprav_uzivatele(Kh& kh);

}
