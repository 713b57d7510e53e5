/*
 * Runs the linked tests under Google Mock with a Qt application on no display.
 */
#include <QGuiApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // Qt picks its platform while the application is constructed, so this comes first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    const QGuiApplication application(argc, argv); // Layouts need fonts.
    return RUN_ALL_TESTS();
}
