/*
 * Sets a main window up on a test station and works modal dialogs while the code that opened them
 * still waits. The event filter on the application notices a modal window being shown and queues
 * `work_dialog`, which runs the script of that name and then closes the window. Faults go to
 * `faults` through the plugged collector.
 */
#include "support/forms/window_driver.h"

#include "frame/error_log.h"
#include "ui/style.h"
#include "ui/windows/frm_admin.h"
#include "ui/windows/main_window.h"

#include <QTest>

namespace vorn {
namespace {

/// What is left of the small screen beside a task bar and a title bar.
constexpr QSize window_size(1366, 700);

}

class WindowDriver::FaultCollector final : public ErrorDialog {
public:
    explicit FaultCollector(WindowDriver& driver) : driver_(driver) {}

    bool ask_to_continue(const ErrorEntry& entry) override {
        driver_.faults << entry.text;
        // An unexpected fault fails the test but does not stop it: the answer is still to
        // continue.
        EXPECT_TRUE(driver_.faults_expected_) << "Fault in " << qPrintable(entry.program + ": " + entry.text);
        return true;
    }
    void end_program() override {}

private:
    WindowDriver& driver_;
};

WindowDriver::WindowDriver(TestStation& station, FormRegister forms) : station_(station) {
    // A static is initialised once, so further drivers in the process do not apply the style
    // again.
    [[maybe_unused]] static const bool styled = (apply_style(), true);
    window_ = std::make_unique<MainWindow>();
    plug_dialogs(station.station);
    station.station.plug<ErrorDialog>(std::make_shared<FaultCollector>(*this));
    manager_ = std::make_unique<FrmAdmin>(station.kh, *window_, std::move(forms));
    window_->resize(window_size);
    window_->show();
    window_->activateWindow();
    settle_events();
    qApp->installEventFilter(this);
}

WindowDriver::~WindowDriver() {
    for (const auto& [name, script] : scripts_)
        ADD_FAILURE() << "The dialog " << qPrintable(name) << " did not open.";
    // The manager goes while the collector is still plugged, so faults raised as it closes are
    // recorded. The collector refers to this driver and must be unplugged before the driver is
    // gone.
    manager_.reset();
    station_.station.plug<ErrorDialog>(nullptr);
}

FormDriver WindowDriver::open(const QString& name, const Value& argument, const Value& par1, const Value& par2,
                              const Value& par3) {
    const FormDriver driver(frm_reg(station_.kh, name, argument, par1, par2, par3));
    settle_events();
    return driver;
}

FormDriver WindowDriver::open(std::unique_ptr<FrmParent> form) {
    // With `posledni()` at 3 the caption is "Okno 4".
    const FormDriver driver(manager_->login(std::move(form), "Okno " + QString::number(manager_->posledni() + 1)));
    settle_events();
    return driver;
}

FormDriver WindowDriver::window(const QString& caption) const {
    return FormDriver(manager_->find(caption));
}

FormDriver WindowDriver::active() const {
    return FormDriver(manager_->active_form());
}

void WindowDriver::on_dialog(const QString& name, Script script) {
    scripts_.emplace_back(name, std::move(script));
}

bool WindowDriver::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = event->type() == QEvent::Show && !event->spontaneous() ? qobject_cast<QWidget*>(watched) : nullptr;
    // The show event arrives before the dialog waits for input, so the work is queued for later.
    // With the widget as context, the call is dropped if the widget is destroyed first.
    if (widget && widget->isWindow() && widget->isModal())
        QMetaObject::invokeMethod(
            widget, [this, widget] { work_dialog(*widget); }, Qt::QueuedConnection);
    return false;
}

void WindowDriver::work_dialog(QWidget& dialog) {
    auto* form = dynamic_cast<Form*>(&dialog);
    if (!dialog.isVisible() || (!form && !on_other_dialog))
        return;
    const QString name = dialog.objectName();
    // The first match is taken, so several scripts for one name run in the order they were given.
    const auto scripted = std::ranges::find_if(
        scripts_, [&](const auto& entry) { return form && entry.first.compare(name, Qt::CaseInsensitive) == 0; });
    try {
        settle_events();
        if (scripted != scripts_.end()) {
            // Taken off the list before it runs, since the script may itself open a dialog that
            // searches and changes the list.
            const Script script = std::move(scripted->second);
            scripts_.erase(scripted);
            FormDriver driver(form);
            script(driver);
            EXPECT_FALSE(driver.is_open()) << "The script left the dialog " << qPrintable(name) << " open.";
        } else if (on_other_dialog) {
            on_other_dialog(dialog);
        } else {
            ADD_FAILURE() << "The dialog " << qPrintable(name) << " opened without a script.";
        }
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "In the dialog " << qPrintable(name) << ": " << failure.what();
    }
    // Done after a failure too, or the code that opened the dialog would go on waiting.
    if (form)
        form->release();
    else
        dialog.close();
}

}
