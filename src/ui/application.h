#pragma once

#include <QApplication>

namespace vorn {

class Station;

/// The application object of a program with windows. It sets the look, and is the last net for a fault thrown from an
/// event that no form guards.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    /// The station, which must outlive the event loop, logs and shows such faults.
    void report_faults_to(Station* station) { station_ = station; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Station* station_ = nullptr;
};

}
