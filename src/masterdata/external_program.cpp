/*
 * Runs other programs behind a progress message, either by a given path or from a stored action
 * that the user confirms first.
 */
#include "masterdata/external_program.h"

#include "dictionary/ost_akce.h"
#include "frame/kh.h"
#include "platform/system/programs.h"

namespace vorn {

bool run_external_program(Kh& kh, const QString& path, const QStringList& arguments, const QString& folder) {
    auto progress = kh.prompts().progress("Běží program " + file_name(path));
    const QString working_folder = folder.isEmpty() ? kh.paths().start_folder() : folder;
    const bool started = run_program({path, arguments, working_folder}, progress.get()).started;
    // The progress message goes away before a refusal can show its own.
    progress.reset();
    return started || kh.refuse("Program " + path + " se nepodařilo spustit.");
}

bool run_action(Kh& kh, const Row& action) {
    const QString path = action[OST_AKCE::PRG].trimmed();
    // An empty or unknown path leaves no program, and then the question is not asked.
    const auto program = path.isEmpty() ? std::nullopt : kh.paths().find(path);
    return program && kh.ask("Spustit akci " + action[OST_AKCE::NAZEV].trimmed() + " ?") &&
           run_external_program(kh, *program);
}

}
