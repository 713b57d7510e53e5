#pragma once

#include <QString>

/// PAP is the auxiliary analytical overview that state-funded organisations report. A posting line may name one of the
/// firm's special operations in PAP_OPERACE for it.
namespace vorn {

class Kh;

bool is_pap_kept(Kh& kh);
/// What lists show for a line's PAP_ID: nothing, the operation's abbreviation, or "???" when it was deleted.
QString pap_abbreviation(Kh& kh, const QString& pap_id);

}
