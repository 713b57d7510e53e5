/*
 * Registers the gallery scenes for importing bank statements and for the rules on bank items. The
 * import scenes share a small delivery list written to the temporary folder, and the rule scenes
 * share one stored rule. Each scene first prepares its data in the sample firm, then opens the
 * window or prints.
 */
#include "bank/forms/statement_forms.h"
#include "bank/import_settings.h"
#include "bank/rule_editing.h"
#include "bank/statement_import.h"
#include "dictionary/nastimp.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "frame/tiskw.h"
#include "gallery.h"
#include "platform/base/files.h"
#include "support/scripted_prompts.h"

#include <QDir>

namespace vorn {
namespace {

/// A PPL list of cash on delivery: the sample firm's account B1 stands for its account.
QString write_sample_list(Kh& kh) {
    // The account B1 must exist, as the result of the search is used unchecked. The file is left
    // for the caller to remove once it has been read.
    Table& accounts = kh.table(UCTYB::table);
    Row account = *accounts.find(UCTYB::DRUUC, "B1");
    accounts.update(account.set(UCTYB::UCETB1, 0).set(UCTYB::UCETB2, 999999).set(UCTYB::UCETB3, 0));
    const QString path = QDir::temp().filePath("gallery_ppl.txt");
    write_file(path, "PPL;x;x;x;x;x;15.01.2014;celkem\r\n48151623;1250,00;x;20140007;\r\n48151624;830,50;x;20140008;");
    return path;
}

void read_sample_list(Kh& kh, bank::StatementImport& import) {
    const QString path = write_sample_list(kh);
    import.nahrat({"PPL", 13, {}, false}, path);
    remove_file(path);
}

void add_rule(Kh& kh) {
    // The rule goes into the firm's table here, so the window and its printed list opened
    // afterwards find it there.
    Row rule = bank::new_rule(kh);
    bank::store_rule(kh, rule.set(PREDKB::UCETPK, "19-1234/0100")
                             .set(PREDKB::NAZEVPK, "Nájem kanceláře")
                             .set(PREDKB::CASPL, -12'100)
                             .set(PREDKB::AUCETPK, 51800));
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("r0vbank", [](Kh& kh) {
        bank::StatementImport import(kh, {});
        read_sample_list(kh, import);
        tiskw(kh, PrintJob("r0vbank", import.platbyd));
    });
    gallery.add("FMIBANK", [](Kh& kh, WindowDriver& windows) {
        const QString path = write_sample_list(kh);
        // The setting is added first, which gives the record to read, and is then filled in. This
        // comes before the window opens, so the setting is there for it.
        bank::store_bank_setting(kh, kh.table(NASTIMP::table).read(bank::add_bank_setting(kh)),
                                 {"Dobírky PPL", 13, {}, false});
        FormDriver form = windows.open("FMIBANK");
        // The cast to a reference throws std::bad_cast if the station runs with other prompts than
        // the scripted ones.
        auto& prompts = dynamic_cast<ScriptedPrompts&>(kh.station().own_prompts());
        // The answer is queued before Ctrl+O asks for a file, and the file is removed only after
        // the key has been handled.
        prompts.will_pick(path);
        form.press("Ctrl+O");
        remove_file(path);
    });
    gallery.add("FMPREDK_BA", [](Kh& kh, WindowDriver& windows) {
        add_rule(kh);
        windows.open("FMPREDK_BA");
    });
    gallery.add("r_predkb", [](Kh& kh, WindowDriver& windows) {
        add_rule(kh);
        windows.open("FMPREDK_BA").click("Opis").close();
    });
    gallery.add("fmpredk_ba1", [](Kh& kh) {
        Row rule = bank::new_rule(kh);
        rule.set(PREDKB::UCETPK, "19-1234/0100").set(PREDKB::NAZEVPK, "Nájem kanceláře").set(PREDKB::AUCETPK, 51800);
        // CASPL2 and DANPL2 add up to the size of CASPL, 10,000 + 2,100 = 12,100, but carry the
        // opposite sign. This rule is handed straight to the dialog without being stored first.
        rule.set(PREDKB::TYPPL, "D").set(PREDKB::CASPL, -12'100).set(PREDKB::CASPL2, 10'000).set(PREDKB::DANPL2, 2'100);
        bank::fmpredk_ba1(kh, rule);
    });
});

}
}
