/*
 * Reads the start switch and the stored program settings, and decides whether the program may
 * start and which checks are due. Versions are compared as numbers from trverze, both to question
 * an older program and to record a newer one.
 */
#include "frame/start_up.h"

#include "dictionary/prg_nast.h"
#include "dictionary/soubory.h"
#include "frame/kh.h"

namespace vorn {
namespace {

// Reads at most three characters and stops at the first that is not a digit: "14w" gives 14, and
// "" or "w" gives 0.
int leading_digits(const QString& text) {
    int number = 0;
    for (const QChar character : text.trimmed().left(3)) {
        if (!character.isDigit())
            break;
        number = number * 10 + character.digitValue();
    }
    return number;
}

bool is_update_check_due(UpdateInterval interval, Date last, Date today) {
    // A check that was never recorded is due at once, for every interval that checks at all.
    const auto has_waited = [&](int days) { return last.is_empty() || today - last >= days; };
    switch (interval) {
    case UpdateInterval::Daily:
        return has_waited(1);
    case UpdateInterval::Weekly:
        return has_waited(7);
    case UpdateInterval::Monthly:
        return has_waited(30);
    // Also covers stored numbers that match no interval, since the value is cast from the table
    // unchecked.
    default:
        return false;
    }
}

bool accepts_older_version(const Kh& kh, const QString& stored) {
    return kh.ask("SPOUŠTÍTE STARŠÍ VERZI PROGRAMU!\n\nMůže dotít ke ztrátě některých dat.\nDříve spouštěná verze: " +
                      stored + "\nPrávě spouštěná verze: " + kh_verze,
                  true, "POZOR !!!");
}

}

// Only the first two characters count, in either case, so "/install" sets the folders just as "/I"
// does.
StartSwitch::StartSwitch(const QString& argument) {
    const QString beginning = argument.left(2).toUpper();
    sets_folders = beginning == "/I";
    if (beginning == "/N" || beginning == "/D")
        txjazyk = Language::German;
    if (beginning == "/A" || beginning == "/E")
        txjazyk = Language::English;
}

StartChecks apply_program_settings(Kh& kh) {
    using namespace PRG_NAST;
    Kh reader(kh.station());
    Table* settings = reader.session().exists(table) ? reader.use(table) : nullptr;
    auto stored = settings ? settings->first() : std::nullopt;
    if (!stored)
        return {};
    const Row row = Row(Schema::make(columns)).copy_from(*stored); // An older table lacks some fields.

    // The question comes before anything is written, so a refusal leaves the table and the
    // station's settings as they were.
    if (row[K_VERZI] && trverze(row[VERZE]) > trverze(kh_verze) && !accepts_older_version(kh, row[VERZE]))
        return {.may_start = false};
    // The stored version only rises: an accepted older program leaves it alone. The field is
    // checked on the stored row because the copy has VERZE even when the table lacks it.
    if (trverze(row[VERZE]) < trverze(kh_verze) && stored->has_field(VERZE))
        settings->update(stored->set(VERZE, kh_verze));

    kh.station().settings.nast_eml_prg = row[EML_PRG].trimmed();
    kh.station().settings.nast_eml_chyby = row[EML_CHYBY];
    return {.update_check_due = is_update_check_due(UpdateInterval(row[AKTUAL]), row[POSL_AKT], kh.today()),
            .settings_repair_due = row[STRU_NAST] < verze_nastaveni};
}

void record_update_check(Kh& kh) {
    if (!kh.ask("Zaznamenat datum provedení kontroly nové verze ?", true))
        return;
    Kh writer(kh.station());
    writer.save_only_row(PRG_NAST::table, writer.only_row(PRG_NAST::table).set(PRG_NAST::POSL_AKT, kh.today()));
}

// Each part has at most three digits and so cannot spill into the next: "2.15.3" gives 2015003.
// "1.10" gives 1010000 and ranks above "1.9" with 1009000, which comparing texts would reverse.
qint64 trverze(const QString& version) {
    const QStringList parts = version.split(u'.');
    return (leading_digits(parts.value(0)) * 1000LL + leading_digits(parts.value(1))) * 1000 +
           leading_digits(parts.value(2));
}

QString khtext(const Kh& kh, const Translator& language) {
    return language.jaz("Vytištěno programem VORN 2014w (v.", "Gedruckt mit VORN 2014w (v.",
                        "Printed: VORN 2014w (v.") +
           kh_verze + (kh.settings().maker.isEmpty() ? ")" : ")- " + kh.settings().maker);
}

}
