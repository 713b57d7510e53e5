#pragma once

#include "app/wiring.h"
#include "support/forms/form_driver.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <deque>
#include <gmock/gmock.h>

namespace vorn {

class FrmAdmin;
class MainWindow;

/// The main window of a test station, wired as the program is. It opens work forms and scripts modal dialogs.
/// A dialog without a script, a script that no dialog used, and a fault that was not expected all fail the test.
class WindowDriver : public QObject {
public:
    using Script = std::function<void(FormDriver&)>;

    explicit WindowDriver(TestStation& station, FormRegister forms = work_forms());
    ~WindowDriver() override;

    /// Through `frm_reg`. Ask the result `is_open` where the form may refuse.
    FormDriver open(const QString& name, const Value& argument = {}, const Value& par1 = {}, const Value& par2 = {},
                    const Value& par3 = {});
    /// A form that is not registered.
    FormDriver open(std::unique_ptr<FrmParent> form);
    /// The open work form of that caption.
    FormDriver window(const QString& caption) const;
    FormDriver active() const;

    /// Call it before whatever opens the dialog of that name. The script must close the dialog.
    void on_dialog(const QString& name, Script script);
    /// Takes every modal window that has no script; the window is closed afterwards.
    std::function<void(QWidget&)> on_other_dialog;

    /// From now on faults are only collected in `faults`.
    void expect_faults() { faults_expected_ = true; }
    QStringList faults;

    FrmAdmin& manager() const { return *manager_; }
    MainWindow& main_window() const { return *window_; }

private:
    class FaultCollector;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void work_dialog(QWidget& dialog);

    TestStation& station_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<FrmAdmin> manager_;
    std::deque<std::pair<QString, Script>> scripts_;
    bool faults_expected_ = false;
};

/// The fixture of a window's tests.
struct WindowTest : testing::Test, TestInstallation {
    WindowDriver windows{*this};
};

}
