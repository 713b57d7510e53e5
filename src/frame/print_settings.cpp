/*
 * Loads and saves the printing choices as named variables in TISK.CFG. The names must match in
 * both directions.
 */
#include "frame/print_settings.h"

#include "platform/base/paths.h"
#include "platform/base/saved_variables.h"

namespace vorn {
namespace {

constexpr auto settings_file = "TISK.CFG";

SavedVariables read_variables(const Paths& paths) {
    return SavedVariables::load(paths.resolve(settings_file)).value_or(SavedVariables());
}

}

PrintSettings PrintSettings::load(const Paths& paths) {
    const SavedVariables saved = read_variables(paths);
    // The fallbacks come from the defaults of the struct, so they are set in one place only.
    const PrintSettings usual;
    const auto mode = [&](const char* name, VoucherMode fallback) {
        // The mode is stored as its number: 2 is WithCopy.
        return static_cast<VoucherMode>(saved.get(name, static_cast<int>(fallback)).to_int());
    };
    return {.cftdd = saved.get("cftdd").to_text(),
            .cftpd = mode("cftpd", usual.cftpd),
            .cftvd = mode("cftvd", usual.cftvd),
            .cftdk = saved.get("cftdk").to_text(),
            .cftkj = saved.get("cftkj").to_bool(),
            .cftko = saved.get("cftko", usual.cftko).to_text(),
            .cftdp = saved.get("cftdp", usual.cftdp).to_text(),
            .cftds = saved.get("cftds", usual.cftds).to_text(),
            .cft98 = saved.get("cft98").to_bool()};
}

void PrintSettings::save(const Paths& paths) const {
    // Starts from what the file holds, so variables that are not set here are written back
    // unchanged. A missing file starts from none.
    read_variables(paths)
        .set("cftdd", cftdd)
        .set("cftpd", static_cast<int>(cftpd))
        .set("cftvd", static_cast<int>(cftvd))
        .set("cftdk", cftdk)
        .set("cftkj", cftkj)
        .set("cftko", cftko)
        .set("cftdp", cftdp)
        .set("cftds", cftds)
        .set("cft98", cft98)
        .save(paths.resolve(settings_file));
}

}
