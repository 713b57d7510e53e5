#include "support/forms/window_driver.h"
#include "support/sample_firm.h"
#include "ui/controls/containers.h"
#include "ui/windows/main_window.h"

namespace vorn {
namespace {

/// A screen that users work on, less a task bar and the main window's title bar. On the smaller one a wide list may
/// narrow its grid below what it would like, but no label or button may lose any of its text.
struct Screen {
    const char* name;
    QSize window;
    bool windows_fit;
};
constexpr Screen screens[] = {{"1024x768", {1024, 700}, false}, {"1280x1024", {1280, 956}, true}};

/// The windows that a bookkeeper works in all day, with the arguments that their menu commands give.
struct Window {
    const char* name;
    const char* argument;
};
constexpr Window main_windows[] = {
    {"FMIFAKT", "O"}, {"FMIFAKT", "D"},  {"FMIFAKT", "N"}, {"FMFAKT", "O"},  {"FMFAKT", "D"},
    {"FMPOKL0", ""},  {"FMPOKL", ""},    {"FMBANK0", ""},  {"FMIBANK", ""},  {"FMBANK", ""},
    {"FMDENIK", " "}, {"FMDENIK", "P"},  {"T0PREDV", ""},  {"T0HKNIHA", ""}, {"FMINFO", ""},
    {"FMPRIKAZ", ""}, {"FMPRIKAZ2", ""}, {"FMTIFAKT", ""}, {"FMOPISY", ""},  {"FMIDOKL", ""},
};

// Each page of each window is looked at, on the sample firm so that the browsers open.
TEST(Screens, TheMainWindowsShowEveryLabelAndButtonWhole) {
    TestInstallation firm;
    fill_sample_firm(firm);
    firm.kh.session().close_all();
    const auto station = firm.second_station();
    station->station.user.uz_datum = firm.kh.datum();
    WindowDriver windows(*station);
    for (const Screen& screen : screens) {
        windows.main_window().resize(screen.window);
        settle_events();
        for (const Window& window : main_windows) {
            FormDriver form = windows.open(window.name, QString(window.argument));
            if (!form.is_open()) {
                ADD_FAILURE() << window.name << " did not open";
                continue;
            }
            const QWidget& frame = *form.form().parentWidget();
            const auto expect_whole = [&](const QString& page) {
                settle_events();
                EXPECT_EQ(clipped_texts(frame), QStringList())
                    << window.name << " " << window.argument << " " << qPrintable(page) << " at " << screen.name
                    << ": the window needs " << frame.minimumSizeHint().width() << " of " << frame.width();
            };
            if (screen.windows_fit)
                EXPECT_LE(frame.minimumSizeHint().width(), frame.width()) << window.name << " " << window.argument;
            expect_whole({});
            for (Control* control : form.form().controls())
                if (auto* page = dynamic_cast<FormPage*>(control); page && page->is_visible() && page->is_enabled()) {
                    form.form().perform([page] { page->activate(); });
                    expect_whole(page->caption());
                }
            form.close();
        }
    }
}

}
}
