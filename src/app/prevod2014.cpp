#include "frame/station.h"
#include "ui/application.h"
#include "ui/widget_prompts.h"
#include "yeartransition/forms/prevod2012.h"

#include <QDir>

// The year-transition program: it prepares the new year's installation, in whose program folder it is started, from
// the previous year's.
int main(int argc, char** argv) {
    using namespace vorn;
    Application application(argc, argv);
    WidgetPrompts prompts;
    const QString station_name = QSysInfo::machineHostName() + " # " + qEnvironmentVariable("USER");
    Station station(QDir::currentPath(), prompts, Clock(), station_name);
    application.report_faults_to(&station);
    return run_year_transition(station);
}
