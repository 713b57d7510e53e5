/*
 * Catches a std::exception that escapes an event handler and reports it through the station, so
 * the event loop goes on.
 */
#include "ui/application.h"

#include "frame/kh.h"
#include "ui/style.h"

namespace vorn {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(false);
    apply_style();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& fault) {
        // Without a station nothing can be reported, so the fault passes on.
        if (!station_)
            throw;
        Kh(*station_).report_fault(fault);
        return true;
    }
}

}
