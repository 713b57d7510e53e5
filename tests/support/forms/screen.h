#pragma once

#include <QTemporaryFile>

namespace vorn {

/// While it lives, an application that starts draws on an invisible screen of the smallest size that users have.
class SmallScreen {
public:
    static constexpr int width = 1366;
    static constexpr int height = 768;

    SmallScreen() {
        description_.open();
        description_.write(
            QString(R"({"screens": [{"name": "small", "width": %1, "height": %2}]})").arg(width).arg(height).toUtf8());
        description_.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + description_.fileName().toLocal8Bit());
        // This platform warns of every window feature that it lacks.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            if (!message.startsWith("This plugin does not support") && !message.contains("XDG_RUNTIME_DIR"))
                fprintf(stderr, "%s\n", qPrintable(message));
        });
    }
    ~SmallScreen() { qInstallMessageHandler(previous_); }

private:
    QTemporaryFile description_;
    QtMessageHandler previous_;
};

}
