#pragma once

#include <QString>

namespace vorn {

class Control;
class Kh;
struct Folders;

/// Edits the station's folders in place; true when the user wants them kept for later starts too.
bool fmcesty(Kh& kh);
/// The boxes of an installation's folders and of the variant of its list of firms, as both programs edit them.
Control& installation_folders(Folders& folders);

/// Shows a text for that long, or until the user clicks it away, and waits meanwhile.
void oznameni(const QString& text, int milliseconds);

/// Asks for the certificate's password, which stays in the user's session and is stored nowhere.
void zadej_heslo(Kh& kh, const QString& prompt);

}
