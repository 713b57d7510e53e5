/*
 * Collects texts without a translation in preklad.dbf, if that table is found. The handler it
 * registers refers to the station and shares one set of texts already seen.
 */
#include "frame/preklad.h"

#include "frame/error_log.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"

#include <QSet>

namespace vorn {
namespace {

constexpr auto file = "preklad.dbf";
constexpr auto TEXT = fields::text("TEXT", 0);

void append_once(Station& station, const QString& text) {
    DataSession session(station.database());
    const auto log = session.open_file(file, {.outside_transactions = true});
    const Row row = log->blank().set(TEXT, text);
    // Compares the text as the row holds it, not as it was passed.
    if (!log->first([&](const Row& logged) { return logged[TEXT] == row[TEXT]; }))
        log->append(row);
}

}

void log_untranslated_texts(Station& station) {
    // Forms translate their changing captions after every key, so the disk is asked only once for each text.
    station.translator.on_unknown_text([&station, seen = std::make_shared<QSet<QString>>()](const QString& text) {
        if (seen->contains(text))
            return;
        // Marked before the disk is tried, so a missing table or an error is not met again for the
        // same text.
        seen->insert(text);
        try {
            if (station.paths().find(file))
                append_once(station, text);
        } catch (const Error& error) {
            log_error(station, {error_code(error), error.message(), "tx"});
        }
    });
}

}
