// The words of the merge's refusals and of what it took.

#include "admin/movements_merge.h"

#include "admin/transfer_sender.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vorn::movements_merge {

// Builds the texts, in Czech, that tell the user why an import was refused, what to ask before
// going on, and what was taken. The functions change no data: they receive lists of documents,
// registers or faults already put into words and join them with advice on what to do next. is_of()
// tells whether a file error arose in the unpacked package, and each of the two damage classes
// words its own case. Some texts pick their advice by the opening words of the register names
// passed in, so those words must match where the names are made.
bool DamagedPackage::is_of(const QString& folder, const FileError& error) {
    // Canonical paths resolve links and relative parts, so two spellings of one folder compare as
    // equal. The path of a folder that does not exist is empty, and without the check for it two
    // missing folders would pass as the same.
    const QString files = QDir(QFileInfo(error.path()).absolutePath()).canonicalPath();
    return !files.isEmpty() && files == QDir(folder).canonicalPath();
}

// The table is named by the file's base name in capitals. A damaged package can be replaced, so
// the advice is to have the branch send it again.
QString DamagedPackage::text() const {
    return "Pohyby nebyly nahrány: tabulku " + QFileInfo(error_.path()).baseName().toUpper() + " zálohy " +
           transfer_archive + " rozbalené ve složce " + folder_ + " nelze přečíst.\n" + error_.message() +
           "\nPožádejte pobočku, ať data odešle znovu.";
}

// Sending again would not help with a damaged table of this firm, so the advice is to repair it or
// restore a backup before repeating the import.
QString DamagedHere::text() const {
    return "Pohyby nebyly nahrány: tabulku " + QFileInfo(error_.path()).baseName().toUpper() +
           " této firmy nelze přečíst.\n" + error_.message() +
           "\nTabulku je třeba opravit (SPRÁVA - Oprava struktur a reindexace), nebo obnovit data firmy ze zálohy; "
           "pak pohyby z pobočky nahrajte znovu.";
}

namespace {

/// What a branch that went back to an older backup of its own does.
QString restored_older() {
    return "Obnovila-li pobočka svá data ze starší zálohy, nic nemažte: ať obnoví zálohu nejnovější (tu, z níž data "
           "odeslala naposledy), doklady pořízené od té doby do ní pořídí znovu a data odešle znovu.";
}

}

// For a package that does not know some documents already here. The entries of newer_here are set
// into the middle of a sentence, so they have to be phrases without a full stop.
QString older_package(const QStringList& newer_here) {
    return "Pohyby nebyly nahrány: záloha z pobočky je starší než data z pobočky, která zde už jsou.\nZde už je " +
           newer_here.join(", ") +
           ", a tato záloha je ještě nezná.\nPožádejte pobočku, ať data odešle znovu, a nahrajte zálohu nejnovější.";
}

// Differs from older_package() in that the package also brings documents not yet here, so age
// alone does not explain it. The text therefore offers two explanations, a copied installation and
// a restored backup, each with its own remedy.
QString parted_package(const QStringList& newer_here) {
    return "Pohyby nebyly nahrány: zde už je " + newer_here.join(", ") +
           ", co tato záloha z pobočky nezná, a ona přitom nese doklady, které zde ještě nejsou.\nJe-li jedna "
           "instalace pobočky kopií druhé i se složkou nastavení, posílají obě data pod jedním označením: na té, která "
           "je kopií, smažte soubor " +
           QString(installation_identity_file) +
           " ze složky nastavení (DATA_NAST) a data z ní odešlete znovu (zde se nahraje jako další pobočka), pak je "
           "odešlete znovu i z této.\n" +
           restored_older();
}

// Each of the three parts has a substitute, so a firm with nothing filled in reads "bez názvu, bez
// IČO, bez DIČ" and the sentence around it stays whole. The IČO is a number, and zero counts as
// missing.
QString firm_named(const Row& dod) {
    QStringList parts{dod[DOD::DNA1].trimmed().isEmpty() ? QString("bez názvu") : dod[DOD::DNA1].trimmed()};
    parts << (dod[DOD::DICO] != 0 ? "IČO " + QString::number(dod[DOD::DICO]) : QString("bez IČO"));
    parts << (dod[DOD::DDIC].trimmed().isEmpty() ? QString("bez DIČ") : "DIČ " + dod[DOD::DDIC].trimmed());
    return parts.join(", ");
}

// Their firm comes as finished text, while ours is worded here by firm_named().
QString of_another_firm(const Row& dod, const QString& theirs) {
    return "Pohyby nebyly nahrány: záloha je z jiné firmy (" + theirs + ") než tato firma (" + firm_named(dod) +
           ").\nPohyby z pobočky nahrajte do té firmy, ze které jsou, nebo ať pobočka odešle data té firmy, do "
           "které je nahráváte.";
}

// The pairs are printed one to a line and are not shortened. The text also covers a third cause, a
// number reused after a document was deleted at the branch, where the identity file must stay.
QString forked_package(const QStringList& pairs) {
    return "Pohyby nebyly nahrány: pod jedním označením instalace a jednotky posílají data dvě různé instalace, "
           "jedna zřejmě zkopírovaná z druhé i se složkou nastavení.\n" +
           pairs.join('\n') + "\nNa té instalaci, která je kopií, smažte soubor " +
           QString(installation_identity_file) +
           " ze složky nastavení (DATA_NAST) a data odešlete znovu: zde se pak nahraje jako další pobočka.\nPokud "
           "pobočka jen smazala doklad, který už zde byl, a jeho číslo dala jinému, opravte to na pobočce a data "
           "odešlete znovu.\n" +
           restored_older();
}

QString same_as_taken_question(const QStringList& documents) {
    // With 12 documents ten are listed and the total of 12 is added; with exactly ten there is no
    // such note.
    const qsizetype shown = 10;
    return "Tyto doklady ze zálohy jsou stejné (číslo, partner, datum a částka) jako doklady, které sem už byly "
           "nahrány z jiné instalace:\n" +
           documents.mid(0, shown).join('\n') +
           (documents.size() > shown ? "\na další (celkem " + QString::number(documents.size()) + ")" : QString()) +
           "\n\nJe to tatáž pobočka, jen nově nainstalovaná nebo na jiném počítači, a jsou to tytéž doklady?\n"
           "Ano: doklady se nenahrají znovu, jen se spojí s těmi, které tu jsou.\n"
           "Ne: jsou to jiné doklady jiné pobočky a nahrají se jako další.";
}

// Names the switch just for the kinds of register that occur in the list, so that the user is not
// sent to settings that do not matter. Kinds are told by the opening word and its space, as in
// "pokladna " and "bankovní účet ".
QString registers_of_another_branch(const QStringList& registers) {
    QStringList switches;
    if (!registers.filter(QRegularExpression("^pokladna ")).isEmpty())
        switches << "\"Povolit import pokladny z jiné instalace účetnictví\" (FINANCE - Pokladny - Nastavení pokladen)";
    if (!registers.filter(QRegularExpression("^bankovní účet ")).isEmpty())
        switches << "\"Povolit import banky z jiné instalace účetnictví\" (FINANCE - Banky - Nastavení bankovních "
                    "účtů)";
    return "Pohyby nebyly nahrány: záloha je z jiné pobočky než doklady, které zde už jsou v těchto pokladnách a "
           "bankovních účtech: " +
           registers.join(", ") +
           ".\nPobočka má pokladny a účty se stejným označením, a jejich nastavení z této zálohy by zde přepsalo "
           "zůstatky a číselné řady té pobočky, které patří.\nPokud je tato pobočka nepoužívá, vypněte zde u nich "
           "volbu " +
           switches.join(" a ") +
           ", nahrajte pohyby z této pobočky a volbu zase zapněte. Pokud je používá, ať jim na pobočce dá jiné "
           "označení, než mají u druhé pobočky.\nJe-li to tatáž pobočka, jen nově nainstalovaná nebo na jiném "
           "počítači, nic nevypínejte: ať na novou instalaci přenese soubor " +
           QString(installation_identity_file) + " ze složky nastavení (DATA_NAST) té původní a data odešle znovu.";
}

QString unreadable_sender(const QString& folder) {
    return "Pohyby nebyly nahrány: soubor " + QString(transfer_sender) + " zálohy " + transfer_archive +
           " rozbalené ve složce " + folder +
           " neuvádí, z které instalace a jednotky záloha je.\nPožádejte pobočku, ať data odešle znovu.";
}

// The year is given from its first to its last period, written as 2024/01 for 202401. At most ten
// documents are listed, and a shorter list is shown whole.
QString of_other_year(const Row& dod, const QStringList& documents) {
    return "Pohyby nebyly nahrány: tyto doklady z pobočky jsou zaúčtovány v jiném hospodářském roce, než je rok " +
           format(dod[DOD::DOBDU1], "9999/99") + " až " + format(dod[DOD::DOBDU2], "9999/99") + " této firmy:\n" +
           documents.mid(0, 10).join('\n') + "\nAť pobočka data odešle z firmy toho roku, do kterého doklady patří.";
}

// The faults come already worded; the first ten are shown, enough to begin the comparison with the
// branch.
QString disagreeing_package(const QStringList& faults) {
    return "Pohyby nebyly nahrány: data z pobočky nesouhlasí a po nahrání by nesouhlasilo účetnictví.\n" +
           faults.mid(0, 10).join('\n') +
           "\nUvedené doklady porovnejte s pobočkou a chybu opravte tam, kde je: na pobočce, nebo zde u dokladu "
           "nahraného dříve. Pak ať pobočka data odešle znovu.";
}

// Identifies the invoice by kind, number, partner and total amount, as a question to be answered
// yes or no.
QString drop_question(const Row& invoice) {
    return "Vyřadit ze saldokonta fakturu:\n" + invoice[FAKTURY::DRUFA] + "-" +
           QString::number(invoice[FAKTURY::SBOFA]) + " " + invoice[FAKTURY::AD1FA].trimmed() + " na " +
           format(invoice[FAKTURY::CASFA], "999999999.99") + "\nuhrazenou v minulém roce?";
}

// Collects each switch once, in the order of this table, however many registers need it. The
// prefixes have to stay the same as the names in document_registers, or the advice comes out
// without its switch.
QString where_to_allow(const QStringList& registers) {
    const struct {
        const char* named;
        const char* where;
    } switches[] = {
        {"pokladna ",
         "\"Povolit import pokladny z jiné instalace účetnictví\" (FINANCE - Pokladny - Nastavení pokladen)"},
        {"bankovní účet ", "\"Povolit import banky z jiné instalace účetnictví\" (FINANCE - Banky - Nastavení "
                           "bankovních účtů)"},
        {"druh faktur ", "\"Povolit import faktur z jiné instalace účetnictví\" (FAKTURY - Druhy faktur)"},
        {"druh ostatních dokladů ", "\"Povolit import dokladů z jiné instalace účetnictví\" (HL.KNIHA - Vstupy - Druhy "
                                    "ost.úč. dokladů)"},
    };
    QStringList found;
    for (const auto& [named, where] : switches)
        if (std::ranges::any_of(registers, [&](const QString& each) { return each.startsWith(named); }))
            found << where;
    return found.join(" a ");
}

// Starts with an empty line because it is meant to follow another message.
QString nothing_importable(const QStringList& registers) {
    return "\n\nZáloha nese doklady, jejichž import zde není povolen: " + registers.join(", ") +
           ".\nMá-li je centrála převzít, povolte u nich volbu " + where_to_allow(registers) +
           " a pohyby nahrajte znovu. Pokladnu, účet nebo druh, který zde chybí, nejdříve založte se stejným "
           "označením jako na pobočce.";
}

// Ties the refused registers to the invoices that would not agree without their payments. The list
// of registers is whole, as each may need its switch, while the faults stop at ten.
QString paid_through_not_importable(const QStringList& registers, const QStringList& faults) {
    return "Pohyby nebyly nahrány: faktury ze zálohy pobočka platila v pokladnách a na bankovních účtech, jejichž "
           "import zde není povolen: " +
           registers.join(", ") +
           ".\nBez těchto plateb by zde faktury nesouhlasily s tím, co z nich pobočce zbývá uhradit:\n" +
           faults.mid(0, 10).join('\n') + "\nPovolte zde u nich volbu " + where_to_allow(registers) +
           " (pokladnu nebo účet, který zde chybí, nejdříve založte se stejným označením jako na pobočce) a pohyby "
           "nahrajte znovu.";
}

// Kinds with nothing taken are shown as zero, so the user sees that they were considered.
QString taken_counts(const MergeCounts& counts) {
    return "Byly nahrány nové pohyby.\n\nPokladní doklady: " + QString::number(counts.cash) +
           "\nPohyby v bance: " + QString::number(counts.bank) +
           "\nDodavatelské faktury: " + QString::number(counts.received) +
           "\nOdběratelské faktury: " + QString::number(counts.issued) +
           "\nOstatní doklady: " + QString::number(counts.other);
}

}
