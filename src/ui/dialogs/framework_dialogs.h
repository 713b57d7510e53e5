#pragma once

#include <QString>

namespace vorn {

class Kh;

/// A question of two lines, always on top and without a caption: true for "OK", false for "Zrušit".
bool fm_jistota(Kh& kh, const QString& radek1, const QString& radek2);
/// A message of two lines with the one button "O K".
void fm_oznam(Kh& kh, const QString& radek1, const QString& radek2);

/// "Novinky a změny v programu": the program's news, newest first, with the full text of the chosen one beside them.
void fmzmeny(Kh& kh);

}
