#pragma once

#include <QString>
#include <optional>

namespace vorn {

class Kh;

// Each gives the edited text, or nothing when the user backs out.

/// A note that fills its window.
std::optional<QString> fmpozn(Kh& kh, const QString& caption, QString note);
/// A text of several lines. The prompt is given without its colon.
std::optional<QString> fmedit_tx(Kh& kh, const QString& prompt, QString text);

/// What an offset document says around its list of invoices.
struct OffsetTexts {
    QString nadpis;
    QString hlavicka;
    QString paticka;
};
std::optional<OffsetTexts> edit_zap(Kh& kh, OffsetTexts texts);

}
