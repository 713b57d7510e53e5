#include "dictionary/fakturyr.h"
#include "dictionary/opisy.h"
#include "dictionary/opisy_zb.h"
#include "platform/base/code_page.h"
#include "platform/base/text.h"
#include "support/printers.h"
#include "support/python.h"
#include "support/temp_folder.h"
#include "support/test_installation.h"

#include <QProcess>
#include <QTest>

namespace vorn {
namespace {

constexpr int patience_ms = 30'000;

/// An X server with a window manager, on which a real program is worked by keyboard.
class VirtualDesk {
public:
    VirtualDesk() {
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        server_.waitForReadyRead(patience_ms);
        environment_.insert("DISPLAY", ":" + server_.readAllStandardOutput().trimmed());
        environment_.insert("QT_QPA_PLATFORM", "xcb");
        environment_.insert("LC_ALL", "C.UTF-8");
        start(manager_, "openbox", {"--startup", "echo ready"});
        manager_.waitForReadyRead(patience_ms);
    }

    ~VirtualDesk() {
        for (QProcess* process : {&manager_, &server_}) {
            process->terminate();
            process->waitForFinished();
        }
    }

    void start(QProcess& process, const QString& program, const QStringList& arguments = {},
               const QString& user = {}) const {
        QProcessEnvironment environment = environment_;
        if (!user.isEmpty())
            environment.insert("USER", user);
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
    }
    /// Starts the program as the user of that name, whom its station is named after.
    void start_as(QProcess& process, const QString& user, const QString& program) {
        environment_.insert("USER", user);
        start(process, program);
    }

    /// Clicks at the place of the screen, once the windows have settled.
    void click(int x, int y) const {
        QTest::qWait(settle_ms);
        xdotool({"mousemove", QString::number(x), QString::number(y), "click", "1"});
    }
    /// Types each text into the field that has the focus, pressing Enter after it.
    void type(const QStringList& texts) const {
        for (const QString& text : texts) {
            QTest::qWait(settle_ms / 4);
            xdotool({"type", "--delay", "50", text});
            xdotool({"key", "Return"});
        }
    }

    /// Presses the keys once the window of that title has the focus.
    testing::AssertionResult press(const QString& title, const QStringList& keys) const {
        QString focused;
        const auto has_focus = [&] { return (focused = xdotool({"getwindowfocus", "getwindowname"})) == title; };
        if (!QTest::qWaitFor(has_focus, patience_ms))
            return testing::AssertionFailure() << "the focus is in \"" << focused.toStdString() << '"';
        if (!keys.isEmpty())
            xdotool(QStringList{"key", "--delay", "200"} + keys);
        return testing::AssertionSuccess();
    }

    /// Clicks at that place of the window of that title once it has the focus, as measured from its top left corner.
    testing::AssertionResult click(const QString& title, int x, int y) const {
        if (testing::AssertionResult focused = press(title, {}); !focused)
            return focused;
        const QString window = xdotool({"getwindowfocus"});
        xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
        return testing::AssertionSuccess();
    }

private:
    QString xdotool(const QStringList& arguments) const {
        QProcess process;
        start(process, "xdotool", arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    static constexpr int settle_ms = 1500;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess server_;
    QProcess manager_;
};

TEST(RealProgram, StartsInAnEmptyFolderLogsInAndEndsFromTheMenu) {
    const TempFolder folder;
    const VirtualDesk desk;
    QProcess program;
    program.setWorkingDirectory(folder.path());
    desk.start(program, QCoreApplication::applicationDirPath() + "/../bin/VR2014W");

    ASSERT_TRUE(desk.press("Upozornění", {"Return"}));
    ASSERT_TRUE(desk.press("KH-VORN 2014", {"Return", "Return", "Return"}));
    ASSERT_TRUE(desk.press("Výběr účtované firmy", {"Return"}));
    ASSERT_TRUE(desk.press("KH-VORN 2014", {"alt+k", "Up", "Return"}));

    ASSERT_TRUE(program.waitForFinished(patience_ms));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QStringList log = split_lines(decode(folder.read("chyby.!!!")).trimmed());
    ASSERT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].contains("Chyba:    0 - Přihlášení uživatele 1 "));
    EXPECT_TRUE(log[1].contains("Chyba:    0 - Odhlášen uživatel: 1 "));
}

/// The program started at a station of its own, logged in and in the firm.
struct Program {
    Program(VirtualDesk& desk, const TempFolder& folder, const QString& user) : desk(desk) {
        process.setWorkingDirectory(folder.path());
        desk.start_as(process, user, QCoreApplication::applicationDirPath() + "/../bin/VR2014W");
        EXPECT_TRUE(desk.press("Upozornění", {"Return"}));
        EXPECT_TRUE(desk.press("KH-VORN 2014", {"Return", "Return", "Return"}));
        EXPECT_TRUE(desk.press("Výběr účtované firmy", {"Return"}));
    }
    /// "Faktury", "Odběratelé", "Vydávání faktur" and the item of that place.
    void issuing(int item) const {
        QStringList keys = {"alt+a", "Down", "Right", "Right"};
        for (int down = 0; down < item; ++down)
            keys << "Down";
        EXPECT_TRUE(desk.press("KH-VORN 2014", keys << "Return"));
    }
    /// Ends the program from its menu, with its windows still open.
    void end() {
        EXPECT_TRUE(desk.press("KH-VORN 2014", {"alt+k", "Up", "Return"}));
        EXPECT_TRUE(desk.press("KH-VORN 2014", {"Return"}));
        EXPECT_TRUE(process.waitForFinished(patience_ms));
    }

    VirtualDesk& desk;
    QProcess process;
};

/// Two stations with one invoice of three lines open in its issuing: 1, 2 and 3 pieces at 10 Kč and 21 %.
struct OneInvoiceAtTwoStations : testing::Test {
    OneInvoiceAtTwoStations() {
        a.issuing(0);
        desk_a.click(450, 563);
        for (const QString quantity : {"1", "2", "3"})
            desk_a.type({"polozka" + quantity, quantity, "ks", "10", "21"});
        EXPECT_TRUE(desk_a.press("KH-VORN 2014", {"ctrl+Return"}));
        desk_a.click(1040, 740);
        b.emplace(desk_b, folder, "bara");
        for (const Program* station : {&a, &*b}) {
            station->issuing(5);
            station->desk.click(368, 718);
        }
    }

    /// Ends both programs and reads what they stored: the invoice, and its lines as their names and pieces.
    QStringList stored_lines() {
        QTest::qWait(3000);
        b->end();
        a.end();
        checking.emplace(folder.path(), Clock(), "PC9 # kontrola");
        invoice = checking->kh.table(OPISY::table).first().value();
        QStringList lines;
        for (const Row& line : checking->kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, invoice[OPISY::ID]))
            lines << line[OPISY_ZB::ZNAZ].trimmed() + " " + QString::number(line[OPISY_ZB::ZMNO].to_int64());
        return lines;
    }
    /// What its staged receivable asks.
    Decimal staged_amount() {
        return checking->kh.table(FAKTURYR::table).find(FAKTURYR::ID, invoice[OPISY::ID]).value()[FAKTURYR::CASFA];
    }

    const TempFolder folder;
    VirtualDesk desk_a;
    VirtualDesk desk_b;
    Program a{desk_a, folder, "anna"};
    std::optional<Program> b;
    std::optional<TestStation> checking;
    Row invoice;
};

// One station puts a line between the first two ("vložit") and stores; the other then changes the last line and
// stores. Both edits stand: nothing is doubled or lost, and the invoice's total and its staged receivable follow the
// lines.
TEST_F(OneInvoiceAtTwoStations, ALinePutBetweenAtOneStationAndALaterLineChangedAtTheOtherBothStand) {
    // Put before the second line, 5 pieces.
    desk_a.click(480, 587);
    desk_a.click(343, 702);
    desk_a.type({"vlozena", "5", "ks", "10", "21"});
    ASSERT_TRUE(desk_a.press("KH-VORN 2014", {"ctrl+Return"}));
    // The last line, 3 pieces, becomes 4.
    desk_b.click(700, 610);
    desk_b.type({"4"});
    ASSERT_TRUE(desk_b.press("KH-VORN 2014", {"ctrl+Return"}));

    EXPECT_EQ(stored_lines(), QStringList({"polozka1 1", "vlozena 5", "polozka2 2", "polozka3 4"}));
    // 12 pieces at 12,10 Kč, due in whole crowns.
    EXPECT_EQ(invoice[OPISY::OCASTKA], 145);
    EXPECT_EQ(staged_amount(), 145);
    EXPECT_TRUE(checking->prompts.texts().isEmpty()) << checking->prompts.texts().join("\n").toStdString();
}

// One station puts a line before the last ("vložit"), which moves the last to a new record, changes the last in the
// same save and stores; the other then changes the last too and stores. The question names the last line as stored,
// "Ano" stores this station's, and the invoice holds every line once.
TEST_F(OneInvoiceAtTwoStations, ALinePutBeforeTheLastWhichChangedAtOneStationAndTheLastChangedAtTheOtherAreStoredOnce) {
    // Put before the last line, 5 pieces; the last, now the fourth, becomes 7.
    desk_a.click(480, 610);
    desk_a.click(343, 702);
    desk_a.type({"vlozena", "5", "ks", "10", "21"});
    desk_a.click(700, 633);
    desk_a.type({"7"});
    ASSERT_TRUE(desk_a.press("KH-VORN 2014", {"ctrl+Return"}));
    // The last line, 3 pieces, becomes 4 here, and the question is answered "Ano".
    desk_b.click(700, 610);
    desk_b.type({"4"});
    ASSERT_TRUE(desk_b.press("KH-VORN 2014", {"ctrl+Return"}));
    ASSERT_TRUE(desk_b.press("Uložení dat", {"shift+Tab", "space"}));

    EXPECT_EQ(stored_lines(), QStringList({"polozka1 1", "polozka2 2", "vlozena 5", "polozka3 4"}));
    // 12 pieces at 12,10 Kč, due in whole crowns.
    EXPECT_EQ(invoice[OPISY::OCASTKA], 145);
    EXPECT_EQ(staged_amount(), 145);
}

// One station puts a copy of the last line before it ("vložit", the same item and pieces), changes the last in the
// same save and stores; the other then changes the last too and stores. The copy reads as the last line did, yet it
// is the last line that both changed: the question is asked, "Ano" stores this station's, and the copy stays once.
TEST_F(OneInvoiceAtTwoStations, ACopyOfTheLastPutBeforeItWhichChangedAtOneStationAndTheLastChangedAtTheOtherAreAsked) {
    desk_a.click(480, 610);
    desk_a.click(343, 702);
    desk_a.type({"polozka3", "3", "ks", "10", "21"});
    desk_a.click(700, 633);
    desk_a.type({"7"});
    ASSERT_TRUE(desk_a.press("KH-VORN 2014", {"ctrl+Return"}));
    desk_b.click(700, 610);
    desk_b.type({"4"});
    ASSERT_TRUE(desk_b.press("KH-VORN 2014", {"ctrl+Return"}));
    ASSERT_TRUE(desk_b.press("Uložení dat", {"shift+Tab", "space"}));

    EXPECT_EQ(stored_lines(), QStringList({"polozka1 1", "polozka2 2", "polozka3 3", "polozka3 4"}));
    // 10 pieces at 12,10 Kč.
    EXPECT_EQ(invoice[OPISY::OCASTKA], 121);
    EXPECT_EQ(staged_amount(), 121);
}

// A third station holds the record of the invoice's staged receivable, as it does while it saves that, when one
// program stores a line added to the invoice: the save is refused in words, the window keeps its line, and once the
// record is free and the other program has added a line of its own, the next save stores both.
TEST_F(OneInvoiceAtTwoStations, AnInvoiceWhoseStagedReceivableIsHeldElsewhereIsRefusedInWordsAndStoredAfter) {
    {
        TestStation holder(folder.path(), Clock(), "PC8 # drzi");
        const QString id = holder.kh.table(OPISY::table).first().value()[OPISY::ID];
        Table& staged = holder.kh.table(FAKTURYR::table);
        const Lock held = staged.lock_record(staged.find(FAKTURYR::ID, id).value().number());
        ASSERT_TRUE(held);
        desk_a.click(450, 633);
        desk_a.type({"pridana", "4", "ks", "10", "21"});
        ASSERT_TRUE(desk_a.press("KH-VORN 2014", {"ctrl+Return"}));
        ASSERT_TRUE(desk_a.press("Uložení dat", {"Return"})) << "the save is refused in words";
    }
    desk_b.click(450, 633);
    desk_b.type({"druha", "5", "ks", "10", "21"});
    ASSERT_TRUE(desk_b.press("KH-VORN 2014", {"ctrl+Return"}));
    ASSERT_TRUE(desk_a.press("KH-VORN 2014", {"ctrl+Return"}));

    EXPECT_EQ(stored_lines(), QStringList({"polozka1 1", "polozka2 2", "polozka3 3", "druha 5", "pridana 4"}));
    // 15 pieces at 12,10 Kč, due in whole crowns.
    EXPECT_EQ(invoice[OPISY::OCASTKA], 182);
    EXPECT_EQ(staged_amount(), 182);
    const QString log = decode(folder.read("chyby.!!!"));
    EXPECT_FALSE(log.contains("uvnitř")) << log.toStdString();
}

/// The rows of a table as a peer reads them, a line each with '|' between the values.
QStringList peer_rows(const QString& path) {
    QProcess peer;
    start_python(peer, "dbf_peer.py", {"read", path});
    peer.waitForFinished(patience_ms);
    return split_lines(QString::fromUtf8(peer.readAllStandardOutput()).trimmed());
}

void peer_append(const QString& path, const QString& row) {
    QProcess peer;
    start_python(peer, "dbf_peer.py", {"append", path, row});
    peer.waitForFinished(patience_ms);
}

/// Logs in at the program's first window and opens the issuing of an invoice from the menu.
testing::AssertionResult open_invoicing(const VirtualDesk& desk) {
    for (const auto& [title, keys] : {std::pair<QString, QStringList>{"Upozornění", {"Return"}},
                                      {"KH-VORN 2014", {"Return", "Return", "Return"}},
                                      {"Výběr účtované firmy", {"Return"}},
                                      {"KH-VORN 2014", {"alt+a", "Down", "Right", "Right", "Return"}}})
        if (testing::AssertionResult pressed = desk.press(title, keys); !pressed)
            return pressed << " before " << keys.join(' ').toStdString();
    return testing::AssertionSuccess();
}

// Two programs on one folder, each at its own desk and as its own user, load the same prepared item with "Auto" and
// save: the first stores the invoice and bills the item, the second is refused in words and stores nothing.
TEST(RealProgram, TwoStationsLoadingTheSamePreparedItemsBillThemOnce) {
    const TempFolder folder;
    const VirtualDesk first, second;
    const QString program = QCoreApplication::applicationDirPath() + "/../bin/VR2014W";
    {
        // The first start lays down the installation and its firm.
        QProcess starting;
        starting.setWorkingDirectory(folder.path());
        first.start(starting, program, {}, "anna");
        ASSERT_TRUE(first.press("Upozornění", {"Return"}));
        ASSERT_TRUE(first.press("KH-VORN 2014", {"Return", "Return", "Return"}));
        ASSERT_TRUE(first.press("Výběr účtované firmy", {"Return"}));
        ASSERT_TRUE(first.press("KH-VORN 2014", {"alt+k", "Up", "Return"}));
        ASSERT_TRUE(starting.waitForFinished(patience_ms));
    }
    peer_append(folder.path("DATA/AFM.DBF"), R"({"fcis": 7, "fna1": "Dvořák a synové", "fobe": "Brno"})");
    peer_append(folder.path("DATA/VSTUP.DBF"), R"({"zcfm": 7, "zcis": 0, "znar": "cihly", "zmno": 2, "zcen": 100,
                                                  "zjme": "ks", "zsaz": 21, "zcas": 242, "zsou": false, "faktura": 0})");

    QProcess anna, bert;
    for (const auto& [process, desk, user] : {std::tuple(&anna, &first, "anna"), {&bert, &second, "bert"}}) {
        process->setWorkingDirectory(folder.path());
        desk->start(*process, program, {}, user);
    }
    for (const VirtualDesk* desk : {&first, &second}) {
        ASSERT_TRUE(open_invoicing(*desk));
        // "Auto" in the bar of the invoice, then the only group of prepared items.
        ASSERT_TRUE(desk->click("KH-VORN 2014", 652, 721));
        ASSERT_TRUE(desk->press("Výběr odběratele k fakturaci", {"Return"}));
    }
    for (const VirtualDesk* desk : {&first, &second}) {
        ASSERT_TRUE(desk->press("KH-VORN 2014", {"ctrl+Return"}));
        ASSERT_TRUE(desk->press("KH-VORN", {"alt+a"})) << "marked billed";
    }
    EXPECT_TRUE(second.press("Uložení dat", {"Return"})) << "the second save is refused";

    for (QProcess* process : {&anna, &bert}) {
        process->terminate();
        process->waitForFinished(patience_ms);
    }
    EXPECT_EQ(peer_rows(folder.path("DATA/OPISY.DBF")).size(), 1);
    EXPECT_EQ(peer_rows(folder.path("DATA/FAKTURYR.DBF")).size(), 1) << "one staged receivable";
    EXPECT_EQ(peer_rows(folder.path("DATA/VSTUP.DBF")),
              QStringList({"7|0|None|cihly|2.0|100.0|ks|21.0|242.0|True|10001"}));
    const QString refusal = decode(folder.read("chyby.!!!"));
    EXPECT_FALSE(refusal.contains("Bug")) << refusal.toStdString();
}

}
}
