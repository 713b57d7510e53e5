/*
 * Sets up the application, prompts and station, then runs the program with the first command-line
 * argument as its start switch, empty when none is given.
 */
#include "app/program.h"
#include "ui/application.h"
#include "ui/widget_prompts.h"

#include <QDir>

int main(int argc, char** argv) {
    using namespace vorn;
    Application application(argc, argv);
    WidgetPrompts prompts;
    const QString station_name = QSysInfo::machineHostName() + " # " + qEnvironmentVariable("USER");
    Station station(QDir::currentPath(), prompts, Clock(), station_name);
    application.report_faults_to(&station);
    return Program(station).run(StartSwitch(Application::arguments().value(1)));
}
