#pragma once

#include "frame/forms/hlavni.h"
#include "frame/forms/menuvorn.h"
#include "ui/windows/frm_admin.h"

#include <QEventLoop>

namespace vorn {

/// Why the work with a firm ends.
enum class Ending { ChangeFirm = 1, ChangeUser = 2, EndProgram = 3 };

/// The work with the open firm: its desktop, toolbar, menu and work forms, from their making until the user leaves.
class FirmSession {
public:
    /// The session supplies the three commands that end it.
    FirmSession(Kh& kh, MainWindow& window, FormRegister forms, MenuCommands commands);
    ~FirmSession();

    /// Lets the user work, and returns when `konec` has succeeded.
    Ending run();
    /// Closes the work forms and ends the session. False when the user or a form refuses.
    bool konec(Ending ending);

private:
    Kh& kh_;
    MainWindow& window_;
    Hlavni hlavni_;
    FrmAdmin frm_app_;
    QEventLoop loop_;
};

}
