/*
 * Runs prevod() from a sample firm's old year into an empty program folder, then checks the new
 * tables, the messages shown and the files of both folders. The YearTransition fixture holds both
 * installations and the scripted answers; a test changes the old firm, closes its tables, queues
 * the answers and starts the run. Results are read from the fixture's own kh or, to see what
 * another program start would find, from a second station on the same folder. The last two tests
 * need no run: they check the proposed choice and the conversion of account numbers.
 */
#include "yeartransition/year_transition.h"

#include "dictionary/ccenik.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/drudokl.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/mrcesty.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/syucty.h"
#include "dictionary/uctyb.h"
#include "dictionary/uzivatel.h"
#include "frame/account_numbers.h"
#include "frame/error_log.h"
#include "frame/login.h"
#include "platform/base/files.h"
#include "platform/base/saved_variables.h"
#include "platform/base/secrets.h"
#include "support/books_check.h"
#include "support/sample_firm.h"
#include "support/unwritable_folders.h"
#include "yeartransition/transition_run.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace vorn {
namespace {

/// Every file below a folder with a digest of its bytes.
std::map<QString, QByteArray> digests(const QString& folder) {
    std::map<QString, QByteArray> files;
    // Hidden files are asked for because the iterator leaves them out by default. Folders are not
    // listed, so a new empty folder makes no difference to a comparison.
    QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        files[path] = QCryptographicHash::hash(read_file(path), QCryptographicHash::Sha256);
    }
    return files;
}

// Stands in for the windows in which the user edits a table during the run: it notes the alias and
// returns at once, leaving the table as it was.
struct ShownTables final : TransitionViews {
    void edit_table(Kh&, Table& table, const QStringList&) override {
        shown << table.alias();
        if (on_show)
            on_show();
    }
    QStringList shown;
    std::function<void()> on_show; ///< In the middle of the run, with tables of both years open.
};

/// The names of the files below a folder, one a line.
std::string names_below(const QString& folder) {
    // The map is sorted by path, so two calls over the same files give equal text whatever order
    // the disk lists them in.
    std::string names;
    for (const auto& [path, digest] : digests(folder))
        names += QDir(folder).relativeFilePath(path).toStdString() + "\n";
    return names;
}

/// The old year: the sample firm, with a password of each kind. The new year: an empty program folder.
struct YearTransition : testing::Test {
    YearTransition() {
        fill_sample_firm(old_year);
        Table& users = old_year.kh.table(UZIVATEL::table);
        Row user = *users.find(UZIVATEL::JM_CISLO, 1);
        set_password(user, "Leden 2015");
        users.update(user);
        // The FTP password is protected with the old station's secrets, so a test can show that a
        // station on the new folder still reveals it.
        old_year.kh.save_only_row(
            DODN::table, old_year.kh.dodn().set(DODN::FTP_PSW, old_year.station.secrets().protect("ftp heslo")));
        // The old tables must be closed before a run, since a table of the old year that is still
        // held makes prevod() stop.
        old_year.station.database().close_all();
        station.plug<TransitionViews>(views);
        prepare_installation(station);
    }

    // The old year's last period is the one before `nobdobi`. January steps back over the year's
    // end, 201501 - 89 = 201412, while another month just loses one, 201507 - 1 = 201506.
    TransitionChoice choice(int nobdobi) const {
        TransitionChoice chosen;
        chosen.dir_s_uz = old_year.path("DATA_NAST");
        chosen.dir_s = old_year.path("DATA");
        chosen.uobdobi = nobdobi % 100 == 1 ? nobdobi - 89 : nobdobi - 1;
        chosen.nobdobi = nobdobi;
        return chosen;
    }

    // Queues the answers of a full run: two repairs of structures, one reindexing and the typed
    // text that the new year's DOD then holds in FMTEXT. They must be queued before prevod() is
    // called.
    void answer_repairs() {
        prompts.will_answer(Answer::Yes, "opravit struktury").will_answer(Answer::Yes, "opravit struktury");
        prompts.will_answer(Answer::Yes, "reindexaci");
        prompts.will_type("Nový rok");
    }

    // The order of these members matters: the station is built from the folder's path and the
    // prompts, and kh from the station. Destruction goes the other way, so the station is gone
    // before the temporary folder is removed.
    TestInstallation old_year;
    QTemporaryDir new_folder;
    ScriptedPrompts prompts;
    Station station{new_folder.path(), prompts, Clock(DateTime(Date(2015, 1, 5), 9)), "PREVOD"};
    std::shared_ptr<ShownTables> views = std::make_shared<ShownTables>();
    Kh kh{station};
};

// Both periods are written as year * 100 + month and both belong to the year, so adding 100 gives
// the same month a year later.
struct FiscalYear {
    int first;
    int last;
};

class CarriedYear : public YearTransition, public testing::WithParamInterface<FiscalYear> {};

TEST_P(CarriedYear, OpensInTheMainProgramWithItsSettingsOpenInvoicesAndPasswords) {
    const auto [first, last] = GetParam();
    old_year.change_firm(old_year.kh.dod().set(DOD::DOBDU1, first).set(DOD::DOBDU2, last));
    // The rows are taken now as a copy to compare with later, because the old year is closed
    // before the run.
    const std::vector<Row> old_invoices = old_year.kh.table(FAKTURY::table).rows();
    const int old_accounts = old_year.kh.table(SYUCTY::table).count();
    // Closing comes before the digests, so that they describe the files as the run finds them and
    // no table is left held.
    old_year.station.database().close_all();
    const auto old_files = digests(old_year.path());
    std::string names_while_carried;
    // Catches a file that exists in the old year just while the run lasts, which the digests taken
    // afterwards would miss. Should the view not be shown at all, the text stays empty and the
    // comparison below fails.
    views->on_show = [&] { names_while_carried = names_below(old_year.path()); };

    answer_repairs();
    // For the year 201407 to 201506 this is 201507, from which choice() derives 201506, the year's
    // own last period.
    const int nobdobi = first + 100;
    prevod(kh, choice(nobdobi));
    station.database().close_all();

    EXPECT_EQ(digests(old_year.path()), old_files) << "the old year is only read";
    EXPECT_EQ(names_while_carried, names_below(old_year.path())) << "nothing of ours lies there meanwhile";
    EXPECT_TRUE(prompts.has_shown("Účty byly převedeny."));
    EXPECT_FALSE(prompts.has_shown("nazdařil"));

    // The folder held nothing but the program, so what its first start lays is there too: the desktop's tax calendar,
    // the lines of the statements and the template firm.
    for (const char* file : {"REP/TERMINY.DBF", "REP/VR_R1.DBF", "REP/VR_V1.DBF", "DATA_DEF/ANUCTY.DBF"})
        EXPECT_TRUE(QFileInfo::exists(new_folder.filePath(file))) << file;

    // A second station with another name opens the folder, so the checks below rest on what was
    // written to disk and not on tables that the run still has in memory.
    TestStation new_year(new_folder.path(), Clock(DateTime(Date(2015, 1, 5), 9)), "PC1 # jana");
    Kh& opened = new_year.kh;
    const Row dod = opened.dod();
    EXPECT_EQ(dod[DOD::DOBD], nobdobi);
    // The integer division drops the month: 201507 / 100 * 100 = 201500.
    EXPECT_EQ(dod[DOD::DOBDZP], nobdobi / 100 * 100);
    EXPECT_EQ(dod[DOD::DOBDS1], first);
    EXPECT_EQ(dod[DOD::DOBDS2], last);
    EXPECT_EQ(dod[DOD::DOBDU1], first + 100);
    EXPECT_EQ(dod[DOD::DOBDU2], last + 100);
    EXPECT_EQ(dod[DOD::FMTEXT], "Nový rok");
    EXPECT_TRUE(dod[DOD::KONV_UCTB]);
    EXPECT_EQ(opened.firm().urok1, first + 100);
    // Both sides are resolved before they are compared, so the test does not depend on how the
    // folder is spelled in the field.
    EXPECT_EQ(opened.paths().resolve(dod[DOD::DCKNIHAS]), opened.paths().resolve(old_year.path("DATA") + "/"));
    const Row past = *opened.table(MRCESTY::table).find(MRCESTY::MROK, first / 100);
    EXPECT_EQ(past[MRCESTY::DOBDU1], first);
    EXPECT_EQ(opened.table(SYUCTY::table).count(), old_accounts);

    int open_invoices = 0;
    for (const Row& old : old_invoices) {
        // An invoice is expected in the new year when ZRUFA is not set, something is left in ZBYFA
        // and its period lies before the new year. One of period 201501 is passed over when the
        // new year starts with 201501.
        if (old[FAKTURY::ZRUFA] || old[FAKTURY::ZBYFA] == 0 || old[FAKTURY::OBDFA] >= nobdobi)
            continue;
        ++open_invoices;
        const auto carried = opened.table(FAKTURY::table).find(FAKTURY::ID, old[FAKTURY::ID]);
        ASSERT_TRUE(carried) << old[FAKTURY::ID].toStdString();
        EXPECT_EQ((*carried)[FAKTURY::ZBYFAR], old[FAKTURY::ZBYFA]);
        EXPECT_EQ((*carried)[FAKTURY::ZBYFA], old[FAKTURY::ZBYFA]);
        EXPECT_TRUE((*carried)[FAKTURY::ZUCFA]);
    }
    // Without this the loop would prove nothing if the sample firm had no open invoice.
    EXPECT_GT(open_invoices, 0);
    EXPECT_TRUE(books_are_true(opened));

    Table& users = opened.table(UZIVATEL::table);
    // The user's password is checked against the stored one, while the FTP password has to come
    // back in clear text through the new station's secrets.
    Row user = *users.find(UZIVATEL::JM_CISLO, 1);
    EXPECT_TRUE(is_password_of(users, user, "Leden 2015"));
    EXPECT_EQ(new_year.station.secrets().reveal(opened.dodn()[DODN::FTP_PSW]), "ftp heslo");
}

// A calendar year and one from July to June: they start the new year at 201501 and 201507 and so
// take both branches of choice().
INSTANTIATE_TEST_SUITE_P(YearTransitions, CarriedYear,
                         testing::Values(FiscalYear{201401, 201412}, FiscalYear{201407, 201506}));

TEST_F(YearTransition, CarriesAnOldYearThatItCannotWrite) {
    const auto old_files = digests(old_year.path());
    answer_repairs();
    {
        // The folders stay unwritable until the end of this block, so the closing of the tables is
        // covered as well as the run. The digests are compared after it, once the folders are
        // writable again.
        const UnwritableFolders share({old_year.path("DATA"), old_year.path("DATA_NAST")});
        prevod(kh, choice(201501));
        station.database().close_all();
    }
    EXPECT_EQ(digests(old_year.path()), old_files);
    ASSERT_TRUE(prompts.has_shown("Účty byly převedeny.")) << prompts.texts().join('\n').toStdString();
    EXPECT_FALSE(prompts.has_shown("nazdařil"));
    // The message alone would not show that rows arrived, so the invoices are counted too.
    EXPECT_GT(kh.table(FAKTURY::table).count(), 0);
}

TEST_F(YearTransition, StopsBeforeWritingWhenSomebodyStillWorksInTheOldYear) {
    Kh& somebody = old_year.kh;
    // Opening DOD and leaving it open is all that plays the other user here; this test must not
    // close the old year as the others do.
    somebody.table(DOD::table);
    const auto new_files = digests(new_folder.path());
    prevod(kh, choice(201501));
    EXPECT_TRUE(prompts.has_shown("Soubor DOD - Převod se nazdařil."));
    auto written = digests(new_folder.path());
    // The error log may change although the run is refused, so it is taken out before the rest is
    // compared.
    written.erase(QDir(new_folder.path()).filePath(error_log_file)); // which names the table that was held
    EXPECT_EQ(written, new_files);
}

TEST_F(YearTransition, KeepsTheOldYearsFolderWholeOrIsRefusedBeforeWritingWhereItsFieldCannotKeepIt) {
    // The old year reached by a longer path, as on a mounted share: its stored folder is the link and "/DATA/".
    const QTemporaryDir share;
    const QString base = share.path() + "/";
    // Builds a link whose name is filled with x until link plus "/DATA/", six letters, has the
    // wanted length. With a base of 20 letters and a length of 61 that is 35 times x: 20 + 35 + 6
    // = 61. One letter is the least, so a long base gives a path longer than asked.
    const auto reached_at = [&](int stored_length) {
        const QString link = base + QString(std::max<qsizetype>(stored_length - 6 - base.size(), 1), u'x');
        EXPECT_TRUE(QFileInfo::exists(link) || QFile::link(old_year.path(), link));
        TransitionChoice chosen = choice(201501);
        chosen.dir_s_uz = link + "/DATA_NAST";
        chosen.dir_s = link + "/DATA";
        return chosen;
    };
    const auto new_files = digests(new_folder.path());
    // A base too long for 61 letters does no harm here, as the path then only exceeds the limit by
    // more. The refusal must leave the new folder as it was, which lets the same fixture run again
    // below.
    prevod(kh, reached_at(61));
    EXPECT_TRUE(prompts.has_shown("je příliš dlouhá. Může mít nejvýše 60 znaků."))
        << prompts.texts().join('\n').toStdString();
    EXPECT_FALSE(prompts.has_shown("Účty byly převedeny."));
    EXPECT_EQ(digests(new_folder.path()), new_files);

    // The shortest link needs one letter and the six of "/DATA/", hence 7. A base of 53 letters
    // still reaches exactly 60.
    if (base.size() + 7 > 60)
        GTEST_SKIP() << "the temporary folder is too long for an old year at 60 letters";
    answer_repairs();
    // The limit is met by `dir_s` with its closing slash. `dir_s_uz` is longer, 54 + 10 = 64
    // letters, and the run must still succeed.
    const TransitionChoice at_60 = reached_at(60);
    prevod(kh, at_60);
    station.database().close_all();
    ASSERT_TRUE(prompts.has_shown("Účty byly převedeny.")) << prompts.texts().join('\n').toStdString();
    TestStation new_year(new_folder.path(), Clock(DateTime(Date(2015, 1, 5), 9)), "PC1 # jana");
    EXPECT_EQ(new_year.kh.dod()[DOD::DCKNIHAS].trimmed(), at_60.dir_s + "/");
    const Row past = *new_year.kh.table(MRCESTY::table).find(MRCESTY::MROK, 2014);
    EXPECT_EQ(past[MRCESTY::MCESTA].trimmed(), at_60.dir_s + "/");
}

TEST_F(YearTransition, ChangesTheCodeListsForTheNewYear) {
    Kh& old = old_year.kh;
    Table& prices = old.table(CCENIK::table);
    // The seven rates cover those that change, 14 to 15, 20 to 21 and 10 to 15, and those that
    // must stay: 0, 15, 21 and 25.
    for (const int rate : {14, 20, 10, 0, 15, 21, 25})
        prices.append(prices.blank().set(CCENIK::CSAZ, Decimal(rate)));
    // AP is present under the firm's own name and must be neither renamed nor doubled; BP is
    // missing and must be added with the standard name.
    Table& kinds = old.table(DANDOK::table);
    if (const auto ap = kinds.find(DANDOK::DRUDD, "AP"))
        kinds.remove(*ap);
    kinds.append(kinds.blank().set(DANDOK::DRUDD, "AP").set(DANDOK::NAZDD, "Vlastní AP"));
    if (const auto bp = kinds.find(DANDOK::DRUDD, "BP"))
        kinds.remove(*bp);
    Table& documents = old.table(DRUDOKL::table);
    // Each kind gets a number other than zero, so that the later check for zeros shows a reset and
    // not a value that was there before.
    documents.scan([&](const Row& kind) { documents.update(Row(kind).set(DRUDOKL::CISLO, qint64(12))); });
    Table& accounts = old.table(UCTYB::table);
    // The account is split over two fields, which the run must join into the first: 35117 and 482
    // become 35117482, and the second field becomes 0.
    accounts.append(accounts.blank().set(UCTYB::DRUUC, "X9").set(UCTYB::UCETB2, qint64(35117)).set(UCTYB::UCETB3, 482));
    old_year.station.database().close_all();

    answer_repairs();
    prevod(kh, choice(201501));
    station.database().close_all();

    std::vector<int> rates;
    kh.table(CCENIK::table).scan([&](const Row& item) { rates.push_back(item[CCENIK::CSAZ].to_int()); });
    // Keeps the seven rates appended above, which come last; the items before them belong to the
    // sample firm.
    rates.erase(rates.begin(), rates.end() - 7);
    EXPECT_EQ(rates, (std::vector<int>{15, 21, 15, 0, 15, 21, 25}));
    EXPECT_EQ(kh.table(DANDOK::table).count([](const Row& kind) { return kind[DANDOK::DRUDD] == "AP"; }), 1);
    EXPECT_EQ(kh.table(DANDOK::table).find(DANDOK::DRUDD, "AP")->value(DANDOK::NAZDD).to_text().trimmed(),
              "Vlastní AP");
    EXPECT_EQ(kh.table(DANDOK::table).find(DANDOK::DRUDD, "BP")->value(DANDOK::NAZDD).to_text().trimmed(),
              "Prod.-režim PDP");
    EXPECT_FALSE(kh.table(DRUDOKL::table).first([](const Row& kind) { return kind[DRUDOKL::CISLO] != 0; }));
    const Row converted = *kh.table(UCTYB::table).find(UCTYB::DRUUC, "X9");
    EXPECT_EQ(converted[UCTYB::UCETB2], 35117482);
    EXPECT_EQ(converted[UCTYB::UCETB3], 0);
}

TEST_F(YearTransition, CarriesTheNewYearsDocumentsAndRelinksTheirPostings) {
    Kh& old = old_year.kh;
    Table& cash = old.table(POKLADNA::table);
    const QString paid = "P0000000001";
    // A document of the new year that is already settled in the old one. It must arrive open
    // again, with its full amount of 1210 in ZBYPO and ZRUPO cleared.
    cash.append(cash.blank()
                    .set(POKLADNA::ID, paid)
                    .set(POKLADNA::OBDPO, 201502)
                    .set(POKLADNA::OZNPO, "01")
                    .set(POKLADNA::CVUPO, qint64(7))
                    .set(POKLADNA::TYPPO, "F")
                    .set(POKLADNA::CASPOP, Decimal(1210))
                    .set(POKLADNA::ZRUPO, true)
                    .set(POKLADNA::STAPO, true));
    // This one is of period 201412, before the new year, and must stay behind.
    cash.append(cash.blank().set(POKLADNA::OBDPO, 201412).set(POKLADNA::ZRUPO, true).set(POKLADNA::CVUPO, qint64(8)));
    Table& bank = old.table(PLATBY::table);
    // No ID is set here; the carried item is expected to have one that starts with B.
    bank.append(bank.blank().set(PLATBY::OBDPL, 201501).set(PLATBY::CASPL, Decimal(-500)).set(PLATBY::ZRUPL, true));
    Table& journal = old.table(HLAKNIF::table);
    const auto line = [&](int period, const QString& type, const QString& counter) {
        journal.append(journal.blank()
                           .set(HLAKNIF::OBDOBI, period)
                           .set(HLAKNIF::DTYP, type)
                           .set(HLAKNIF::DID, paid)
                           .set(HLAKNIF::STYP, counter)
                           .set(HLAKNIF::MD, Decimal(1210)));
    };
    // All four lines bear the document's ID but just the first may be carried. Each of the others
    // differs from it in one thing: the counter type FO, the old period 201412 or the document
    // type BA.
    line(201502, "PO", "");
    line(201502, "PO", "FO");
    line(201412, "PO", "");
    line(201502, "BA", "");
    old_year.station.database().close_all();

    TransitionChoice chosen = choice(201501);
    chosen.iq_cis = chosen.iq_fa = false;
    // The queue differs from answer_repairs(): reindexing is refused and no text is typed.
    prompts.will_answer(Answer::Yes, "opravit struktury").will_answer(Answer::Yes, "opravit struktury");
    prompts.will_answer(Answer::No, "reindexaci");
    prevod(kh, chosen);
    station.database().close_all();

    const Row carried = *kh.table(POKLADNA::table).find(POKLADNA::ID, paid);
    EXPECT_EQ(carried[POKLADNA::ZBYPO], Decimal(1210)) << "paid again in the new year";
    EXPECT_FALSE(carried[POKLADNA::ZRUPO]);
    EXPECT_FALSE(kh.table(POKLADNA::table).first([](const Row& row) { return row[POKLADNA::OBDPO] < 201501; }));
    const Row item = *kh.table(PLATBY::table).first([](const Row& row) { return row[PLATBY::OBDPL] == 201501; });
    EXPECT_EQ(item[PLATBY::ZBYPL], Decimal(-500));
    EXPECT_FALSE(item[PLATBY::ZRUPL]);
    EXPECT_TRUE(item[PLATBY::ID].startsWith('B'));
    const std::vector<Row> lines =
        kh.table(HLAKNIF::table).rows([&](const Row& row) { return row[HLAKNIF::DID] == paid; });
    ASSERT_EQ(lines.size(), 1u) << "only the cash document's own posting of the new year";
    EXPECT_EQ(lines.front()[HLAKNIF::STYP], "");
    EXPECT_TRUE(prompts.has_shown("Počet chyb při doplnění ID v zaúčtování v pokladně     0."));
}

TEST(ProposedTransition, TakesTheYearsFromTheWorkingDateAndTheOldFoldersFromTheInstallationBeside) {
    const QTemporaryDir parent;
    QDir(parent.path()).mkpath("UCTO2027");
    QDir(parent.path()).mkpath("UCTO2026/DATA_NAST");
    QDir(parent.path()).mkpath("UCTO2026/FIRMA_A");
    // The old firm's folder comes from this saved variable, which is why FIRMA_A is expected below
    // and not DATA.
    SavedVariables().set("ccfcis", "FIRMA_A\\").save(parent.path() + "/UCTO2026/ICESTY.CFG");
    QDir(parent.path()).mkpath("UCTO");
    struct Case {
        QString program;
        Date today;
        QString s_rok;
        int uobdobi, nobdobi;
        QString dir_s_uz, dir_s;
    };
    const QString old = parent.path() + "/UCTO2026/";
    // A date at the end of December 2026 proposes the same years as one in January 2027. The last
    // two cases have no matching old installation, so the years are still proposed but both
    // folders stay empty.
    for (const auto& [program, today, s_rok, uobdobi, nobdobi, dir_s_uz, dir_s] : {
             Case{"UCTO2027", Date(2027, 1, 12), "2026", 202612, 202701, old + "DATA_NAST", old + "FIRMA_A"},
             Case{"UCTO2027", Date(2026, 12, 30), "2026", 202612, 202701, old + "DATA_NAST", old + "FIRMA_A"},
             Case{"UCTO2027", Date(2028, 2, 1), "2027", 202712, 202801, {}, {}},
             Case{"UCTO", Date(2027, 1, 12), "2026", 202612, 202701, {}, {}},
         }) {
        ScriptedPrompts prompts;
        const Station station(parent.path() + "/" + program, prompts, Clock(DateTime(today, 9)), "PREVOD");
        const TransitionChoice proposed = default_choice(station);
        // Brings separators to one form and drops a closing one, so that "FIRMA_A\" equals
        // "FIRMA_A".
        const auto shown = [&](const QString& folder) {
            return folder.isEmpty() ? folder : QDir::cleanPath(QDir::fromNativeSeparators(folder));
        };
        SCOPED_TRACE(program.toStdString() + " " + std::to_string(today.month()) + "/" + std::to_string(today.year()));
        EXPECT_EQ(proposed.s_rok, s_rok);
        EXPECT_EQ(proposed.uobdobi, uobdobi);
        EXPECT_EQ(proposed.nobdobi, nobdobi);
        EXPECT_EQ(shown(proposed.dir_s_uz), QDir::cleanPath(dir_s_uz));
        EXPECT_EQ(shown(proposed.dir_s), QDir::cleanPath(dir_s));
    }
}

TEST(AccountNumbers, LoseOnlyTheSecondHyphen) {
    // The hyphen before the last three digits goes, and the one after a prefix such as 19 stays.
    // Outer spaces are dropped, and a number whose bank code has three digits instead of four is
    // left as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"35117-482/0100", "35117482/0100"},   {"19-35117-482/0100", "19-35117482/0100"},
        {"  35117482/0100 ", "35117482/0100"}, {"", ""},
        {"35117-482/100", "35117-482/100"},    {"19-2000145399/0800", "19-2000145399/0800"},
    };
    for (const auto& [stored, converted] : cases)
        EXPECT_EQ(uprav_ucet(stored), converted) << stored;
}

}
}
