#pragma once

#include <QString>
#include <exception>
#include <vector>

namespace vorn {

class Kh;
class Station;

inline constexpr const char* error_log_file = "chyby.!!!";

/// An error, or with code 0 an event such as a login.
struct ErrorEntry {
    int code = 0;
    QString text;
    QString program; ///< Where it happened.
};

/// The dialog that shows an error. Without one plugged in, a stop box does and the program goes on.
class ErrorDialog {
public:
    virtual ~ErrorDialog() = default;

    virtual bool ask_to_continue(const ErrorEntry& entry) = 0;
    virtual void end_program() = 0;
};

/// The open windows, which the detail of an error lists by their data sessions.
class OpenWindows {
public:
    struct Window {
        int data_session = 0;
        QStringList aliases; ///< The tables open in its session.
        QString name;
        bool is_active = false;
    };

    virtual std::vector<Window> open_windows() const = 0;

protected:
    ~OpenWindows() = default;
};

/// Appends to the text log, and to the table CHYBY where the installation keeps one. It never throws, and no
/// transaction takes the entry back. With `detail`, the log also gets where it arose and the open windows.
void log_error(Station& station, const ErrorEntry& entry, bool detail = false);
/// Shows a logged error and logs what the user chose.
void show_error(Station& station, const ErrorEntry& entry);
/// Logs why a table did not open and tells the user which one it was.
void report_unopened(Kh& kh, const QString& path, const std::exception& error);

/// The number under which the log knows that kind of fault.
int error_code(const std::exception& fault);
/// The routine where a fault arose and its line, after the window it arose in: "FMPOKL.Tisk::print, řádek: 57,
/// ALIAS: ". Tables are not selected in this program, so no alias follows.
QString fault_place(const std::exception& fault, const QString& program);
/// The Czech text of a run-time error number, else the text given.
QString errtext(int code, const QString& text);

}
