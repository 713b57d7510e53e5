/*
 * Reads the first and last period of an earlier year's firm from the DOD in its folder. Each
 * obstacle stops with a message and gives nothing.
 */
#include "frame/past_years.h"

#include "dictionary/dod.h"
#include "dictionary/mrcesty.h"
#include "frame/firm_values.h"
#include "frame/kh.h"
#include "platform/base/error.h"

namespace vorn {

std::optional<PastYear> read_past_year(Kh& kh, const QString& folder) {
    const QString stored = kh.paths().stored_folder(folder);
    const QString file = kh.paths().resolve(folder, "DOD.DBF");
    if (!kh.paths().file_exists(file)) {
        kh.stop("Soubor " + stored + "DOD nebyl nalezen.");
        return std::nullopt;
    }
    // Checked here, so that the stored path fits MCESTA uncut.
    if (stored.size() > MRCESTY::MCESTA.width) {
        kh.stop("Cesta " + stored + " je příliš dlouhá.");
        return std::nullopt;
    }
    try {
        const auto table = kh.session().open_file(file, {.read_only = true});
        // A DOD without rows gives a blank row's periods instead of failing.
        const Row dod = in_declared_layout(table->first().value_or(table->blank()));
        return PastYear{stored, dod[DOD::DOBDU1], dod[DOD::DOBDU2]};
    } catch (const Error&) {
        kh.stop("NEpodařilo se otevřít soubor:\n" + stored + "DOD");
        return std::nullopt;
    }
}

}
