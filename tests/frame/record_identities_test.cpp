#include "frame/record_identities.h"

#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/plafa.h"
#include "dictionary/pokladna.h"
#include "platform/base/error.h"
#include "platform/xbase/memory_rows.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using testing::ElementsAre;

TEST(NaturalKey, NamesADocumentByItsPlaceInTheBook) {
    const MemoryRows documents(Schema::make(POKLADNA::columns));
    Row cash = documents.blank();
    cash.set(POKLADNA::OBDPO, 201403).set(POKLADNA::OZNPO, "01").set(POKLADNA::CVUPO, 57);
    EXPECT_EQ(cash_key(cash), "PV20140301000057");
    EXPECT_EQ(cash_key(cash.set(POKLADNA::CASPOP, 1)), "PP20140301000057");
    EXPECT_EQ(natural_key("FO", 0, "", 0), "FO     0  000000");
}

TEST(Alltstr, GivesEachTypeAsTrimmedText) {
    const std::pair<Value, QString> cases[] = {
        {10.5_d, "10,50"},
        {15, "15"},
        {-0.25_d, "-0,25"},
        {1234567.125_d, "1234567,13"},
        {" Lopata ", "Lopata"},
        {Date(), ".  ."},
        {Date(2014, 3, 5), "05.03.2014"},
        {true, "ANO"},
        {false, "NE"},
        {Value(), " "},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(alltstr(value), text) << value.to_text().toStdString();
}

/// A firm whose journal and pairings still name documents by their books.
struct FillingIdentities : testing::Test, TestInstallation {
    FillingIdentities() {
        create_table(
            path("DATA/HLAKNIF.DBF"),
            Schema::make(HLAKNIF::columns)
                ->extended({fields::number("DOBDOBI", 6), fields::text("DDRUH", 2), fields::number("DINTCIS", 6),
                            fields::number("SOBDOBI", 6), fields::text("SDRUH", 2), fields::number("SINTCIS", 6)}));
        create_table(path("DATA/PLAFA.DBF"), Schema::make(PLAFA::columns)
                                                 ->extended({fields::number("ZOBDPL", 6), fields::text("ZOZNPL", 2),
                                                             fields::number("ZCVUPL", 6), fields::number("ZOBDFA", 6),
                                                             fields::text("ZDRUFA", 2), fields::number("ZSBOFA", 6)}));
        add_cash(57);
        Table& invoices = kh.table(FAKTURY::table);
        invoices.append(invoices.blank()
                            .set(FAKTURY::SMEFA, "O")
                            .set(FAKTURY::OBDFA, 201403)
                            .set(FAKTURY::DRUFA, "OF")
                            .set(FAKTURY::SBOFA, 12));
    }

    void add_cash(int number) {
        Table& cash = kh.table(POKLADNA::table);
        cash.append(cash.blank()
                        .set(POKLADNA::OBDPO, 201403)
                        .set(POKLADNA::OZNPO, "01")
                        .set(POKLADNA::CVUPO, number)
                        .set(POKLADNA::CASPOP, 100));
    }

    void add_line(const QString& kind, int number, const QString& counter) {
        Table& journal = kh.table(HLAKNIF::table);
        journal.append(journal.blank()
                           .set(HLAKNIF::DTYP, kind)
                           .set(HLAKNIF::DID, "stale")
                           .set(HLAKNIF::STYP, counter)
                           .set_value(QString("DOBDOBI"), 201403)
                           .set_value(QString("DDRUH"), kind == "PP" ? "01" : "02")
                           .set_value(QString("DINTCIS"), number)
                           .set_value(QString("SOBDOBI"), 201403)
                           .set_value(QString("SDRUH"), "OF")
                           .set_value(QString("SINTCIS"), 12));
    }

    QStringList journal_links() { return journal_links(kh); }
    static QStringList journal_links(Kh& kh) {
        QStringList links;
        for (const Row& line : kh.table(HLAKNIF::table).rows())
            links << line[HLAKNIF::DID] + "/" + line[HLAKNIF::SID];
        return links;
    }

    /// "old" before the identities are given, "new" once they are given and linked, anything else when half done.
    static QString state_seen_by(Kh& kh) {
        const Row cash = kh.only_row(POKLADNA::table);
        const Row invoice = kh.only_row(FAKTURY::table);
        const QString links = journal_links(kh).join(u',');
        if (cash[POKLADNA::ID].isEmpty() && invoice[FAKTURY::ID].isEmpty() && links == "stale/")
            return "old";
        if (!cash[POKLADNA::ID].isEmpty() && !invoice[FAKTURY::ID].isEmpty() &&
            links == cash[POKLADNA::ID] + "/" + invoice[FAKTURY::ID])
            return "new";
        return cash[POKLADNA::ID] + " " + invoice[FAKTURY::ID] + " " + links;
    }
};

TEST_F(FillingIdentities, PointsTheJournalAndThePairingsAtTheNewIdentities) {
    add_line("PP", 57, "FO");
    add_line("UC", 0, "");
    add_line("BP", 99, "");
    Table& pairings = kh.table(PLAFA::table);
    pairings.append(pairings.blank()
                        .set(PLAFA::ZPLATBA, "P")
                        .set(PLAFA::ZCASPL, 100)
                        .set(PLAFA::ZSMEFA, "O")
                        .set_value(QString("ZOBDPL"), 201403)
                        .set_value(QString("ZOZNPL"), "01")
                        .set_value(QString("ZCVUPL"), 57)
                        .set_value(QString("ZOBDFA"), 201403)
                        .set_value(QString("ZDRUFA"), "OF")
                        .set_value(QString("ZSBOFA"), 12));
    prompts.will_answer(Answer::Yes, "Doplnit ID").will_choose(std::nullopt);

    dopln_id(kh);

    const QString cash = kh.only_row(POKLADNA::table)[POKLADNA::ID];
    const QString invoice = kh.only_row(FAKTURY::table)[FAKTURY::ID];
    EXPECT_EQ(id_kind(cash), IdKind::Cash);
    EXPECT_EQ(id_kind(invoice), IdKind::IssuedInvoice);
    EXPECT_THAT(journal_links(), ElementsAre(cash + "/" + invoice, "/", "/"));
    EXPECT_EQ(kh.only_row(PLAFA::table)[PLAFA::ZIDPL], cash);
    EXPECT_EQ(kh.only_row(PLAFA::table)[PLAFA::ZIDFA], invoice);
    EXPECT_THAT(prompts.texts(), ElementsAre("Doplnit ID - jednoznačné kódy k položkám ?",
                                             "Počet duplicitních ID:         0\nPočet duplicitních klíčů:         0.",
                                             "Počet nepřiřazených položek v HLAKNIF         1",
                                             "Počet nepřiřazených položek v PLAFA         0"));
    EXPECT_THAT(prompts.menus, ElementsAre(ElementsAre("BP20140302000099")));
}

TEST_F(FillingIdentities, RepeatedKeysStopItBeforeTheJournal) {
    add_cash(57);
    add_line("PP", 57, "");
    prompts.will_answer(Answer::Yes, "Doplnit ID").will_choose(std::nullopt);

    dopln_id(kh);

    EXPECT_EQ(prompts.last_text(), "S duplicitními klíči nelze pokračovat !");
    EXPECT_THAT(prompts.menus, ElementsAre(ElementsAre("PP20140301000057  2")));
    EXPECT_THAT(journal_links(), ElementsAre("stale/"));
    for (const Row& cash : kh.table(POKLADNA::table).rows())
        EXPECT_EQ(cash[POKLADNA::ID], "") << "nothing is written before the plan holds";
}

TEST_F(FillingIdentities, AnInterruptedSaveLeavesTheIdentitiesWhollyOldOrWhollyNew) {
    add_line("PP", 57, "FO");
    kh.session().close_all();
    const QString data = path("DATA");
    const DiskImage before = UnreliableDisk(data).everything();
    const auto run = [&](const std::function<bool()>& before_call) {
        restore_image(before, data);
        UnreliableDisk disk(data);
        disk.before_call = before_call;
        prompts.will_answer(Answer::Yes, "Doplnit ID");
        bool done = false;
        try {
            dopln_id(kh);
            done = prompts.last_text().startsWith("Počet nepřiřazených položek v PLAFA");
        } catch (const FileError&) {
        }
        disk.before_call = [] { return true; };
        kh.session().close_all();
        return done;
    };

    // What a kill leaves at each write, sync, rename and removal, as the next station finds it.
    std::vector<DiskImage> killed;
    UnreliableDisk* watched = nullptr;
    {
        restore_image(before, data);
        UnreliableDisk disk(data);
        watched = &disk;
        disk.before_call = [&] { return killed.push_back(watched->everything()), true; };
        prompts.will_answer(Answer::Yes, "Doplnit ID");
        dopln_id(kh);
        disk.before_call = [] { return true; };
        kh.session().close_all();
    }
    ASSERT_GT(killed.size(), 2u);
    std::set<QString> states;
    for (const DiskImage& image : killed) {
        restore_image(image, data);
        const auto next = second_station();
        states.insert(state_seen_by(next->kh));
    }
    EXPECT_THAT(states, testing::IsSubsetOf({"old", "new"}));

    // A save that fails at any call and for good is reported and leaves nothing of itself.
    for (int failing = 1; failing <= int(killed.size()); ++failing) {
        int call = 0;
        const bool done = run([&] { return ++call < failing; });
        const auto next = second_station();
        EXPECT_EQ(state_seen_by(next->kh), done ? "new" : "old") << "call " << failing;
    }
}

}
}
