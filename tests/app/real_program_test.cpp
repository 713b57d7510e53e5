#include "platform/base/code_page.h"
#include "platform/base/text.h"
#include "support/printers.h"
#include "support/temp_folder.h"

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

    void start(QProcess& process, const QString& program, const QStringList& arguments = {}) const {
        process.setProcessEnvironment(environment_);
        process.start(program, arguments);
    }

    /// Presses the keys once the window of that title has the focus.
    testing::AssertionResult press(const QString& title, const QStringList& keys) const {
        QString focused;
        const auto has_focus = [&] { return (focused = xdotool({"getwindowfocus", "getwindowname"})) == title; };
        if (!QTest::qWaitFor(has_focus, patience_ms))
            return testing::AssertionFailure() << "the focus is in \"" << focused.toStdString() << '"';
        xdotool(QStringList{"key", "--delay", "200"} + keys);
        return testing::AssertionSuccess();
    }

private:
    QString xdotool(const QStringList& arguments) const {
        QProcess process;
        start(process, "xdotool", arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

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

}
}
