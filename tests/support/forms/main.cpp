/*
 * The screen comes first, because QApplication reads its platform as it starts.
 */
#include "support/forms/screen.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    const vorn::SmallScreen screen;
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
