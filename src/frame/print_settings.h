#pragma once

#include <QString>

namespace vorn {

class Paths;

enum class VoucherMode {
    Text = 1,       ///< "Traktor - 24 řádků"
    WithCopy = 2,   ///< "Laser A4 - s kopií"
    WithoutCopy = 3 ///< "Laser A5 - bez kopie"
};

/// How cash vouchers and routing sheets are printed, kept in "TISK.CFG". An empty printer is the default one.
struct PrintSettings {
    /// A missing file or setting gives the values below.
    static PrintSettings load(const Paths& paths);
    void save(const Paths& paths) const;

    QString cftdd;                             ///< The printer of cash vouchers.
    VoucherMode cftpd = VoucherMode::WithCopy; ///< Of receipts.
    VoucherMode cftvd = VoucherMode::WithCopy; ///< Of expenses.
    QString cftdk;                             ///< The printer of routing sheets.
    bool cftkj = false;                        ///< Routing sheets go to a dot-matrix printer as text.

    // Of printing as text.
    QString cftko = "K";        ///< "K" Kamenický, "L" Latin 2, "W" Windows, "N" without diacritics.
    QString cftdp = "27 67 24"; ///< The bytes sent before the text.
    QString cftds = "27 67 72"; ///< The bytes sent after it.
    /// Text is to bypass the printer driver. It is only kept: a raw job does that anyway.
    bool cft98 = false;
};

}
