/*
 * Builds small windows that hold up the caller until they close. The folder editor and the
 * password prompt run through FrmModal with controls bound to variables by pointer, while the
 * timed notice is a bare QDialog. Folder edits go straight into the station's own Folders, whereas
 * the password is typed into a local variable and reaches the session only after confirmation.
 */
#include "frame/forms/small_dialogs.h"

#include "ui/forms.h"

#include <QToolButton>

namespace vorn {

bool fmcesty(Kh& kh) {
    Folders& folders = kh.station().folders;
    FrmModal dialog(kh, "fmcesty", msgcap);
    dialog.add({
        heading("Nastavení hlavních cest k souborům programu"),
        installation_folders(folders),
        buttons({ok_button(" ano").tip("Souhlas s volbou"), cancel_button(" ne").tip("Nesouhlas s volbou")}),
    });
    return dialog.run();
}

Control& installation_folders(Folders& folders) {
    return stack({
        stack({
            folder("Data:", &folders.ccfcis).named("ccfcis"),
            folder("Exporty:", &folders.ccfexp).named("ccfexp"),
            folder("Importy:", &folders.ccfimp).named("ccfimp"),
            folder("Zálohy:", &folders.ccfzal).named("ccfzal"),
            folder("EXE soubor:", &folders.ccfexe).named("ccfexe"),
            folder("Uživatelé,...:", &folders.ccfnas).named("ccfnas"),
            folder("Prázdná data:", &folders.ccfdef).named("ccfdef"),
            folder("Uživ.sestavy:", &folders.ccfrep).named("ccfrep"),
        }),
        row({label("Číslo varianty nastavení cest u multiverze - soubor FIRMY:"),
             number({}, &folders.ccfcfi, "9").named("ccfcfi")}),
    });
}

void oznameni(const QString& text, int milliseconds) {
    constexpr int margin = 18;
    QDialog notice(QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The style sheet selects by this name, so the border is drawn round the window and not round
    // the label and button inside it.
    notice.setObjectName("oznameni");
    notice.setStyleSheet("#oznameni { border: 1px solid palette(highlight); }");

    auto* message = new QLabel(text);
    // Text with < or & in it is shown as written instead of being taken for markup.
    message->setTextFormat(Qt::PlainText);
    message->setMargin(margin);
    auto* close = new QToolButton;
    close->setText("x");
    close->setAutoRaise(true);
    auto* layout = new QHBoxLayout(&notice);
    layout->addWidget(message);
    layout->addWidget(close, 0, Qt::AlignTop);

    QObject::connect(close, &QToolButton::clicked, &notice, &QDialog::accept);
    // The notice is the receiver, so when a click ends it first, its destruction also drops the
    // pending call.
    QTimer::singleShot(milliseconds, &notice, &QDialog::accept);
    notice.exec();
}

void zadej_heslo(Kh& kh, const QString& prompt) {
    constexpr int longest_password = 10;
    QString heslo;
    FrmModal dialog(kh, "zadej_heslo", "Zadání hesla");
    dialog.add({
        label(prompt).wrapped(),
        text("Heslo:", &heslo).named("heslo").length(longest_password).secret(),
        buttons({ok_button(" Ok"), cancel_button(" Konec")}),
    });
    // When run() gives false, the session keeps the password it had.
    if (dialog.run())
        kh.station().user.uz_cert_psw = heslo.trimmed();
}

}
