#pragma once

#include "dictionary/place.h"

#include <QStringList>

/// The days on which taxes and returns fall due. The program only reads it.
namespace vorn::TERMINY {

#define VORN_LIST(F)                                                                                                   \
    F(TERMIN, date)                                                                                                    \
    F(POPIS, text, 60)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"TERMINY", "TERMINY", search_path, columns};

}

namespace vorn {

class Kh;

/// What the desktop reminds of.
struct DueDates {
    QStringList lines; ///< From the working date on, in stored order.
    QString highlight; ///< What falls due within two days; empty when nothing does.
};

DueDates due_dates(Kh& kh);
/// "Pondělí" to "Neděle"; nothing for the empty date.
QString den_v_tydnu(Date date);

}
