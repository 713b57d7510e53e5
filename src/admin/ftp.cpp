/*
 * Runs one FTP session on top of FtpClient and turns its results into progress windows, messages
 * and log lines. otevri_ftp creates the client; the single operations give false while there is
 * none. Each operation first notes its path in `last_path_`, and with_cause joins that path with
 * the client's error, so the cause must be asked for before the next operation or the closing. The
 * folder transfers gather the names first and then pass them one by one to the single-file
 * methods.
 */
#include "admin/ftp.h"

#include "frame/error_log.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

#include <QElapsedTimer>

namespace vorn {
namespace {

constexpr const char* title = "Upozornění ... ";

/// The texts of one direction; %1 is the file's name or the count of failures.
struct Direction {
    QString running;
    QString done;
    QString failed;
    QString some_failed;
    QString finished;
};

/// A name from a server's listing must not lead out of the local folder.
bool is_plain_name(const QString& name) {
    return !is_blank(name) && file_name(name) == name && name.trimmed() != "." && name.trimmed() != "..";
}

QString time_text(const QElapsedTimer& timer) {
    return "Čas: " + format(Decimal::from_units(timer.elapsed(), 3), "999.99");
}

// A failed file does not stop the rest; it is counted, and the final status tells the count. An
// empty list gives true with the finished text, so a caller for whom that is an error has to test
// it beforehand.
bool transfer_each(const QStringList& names, const std::function<bool(const QString&)>& transfer,
                   const std::function<QString(const QString&)>& cause, const Direction& texts, TransferLog& log) {
    using enum TransferLog::State;
    QElapsedTimer total;
    total.start();
    int failures = 0;
    for (const QString& name : names) {
        QElapsedTimer timer;
        timer.start();
        log.zapis(Running, texts.running.arg(name));
        const bool done = transfer(name);
        failures += !done;
        // `cause` is called for failed files alone, because with_cause also writes to the error
        // log, and before the next transfer replaces the path and the error it reads.
        log.zapis(done ? Done : Failed, done ? texts.done.arg(name) : cause(texts.failed.arg(name)));
        log.set_time(time_text(timer));
    }
    log.set_status(failures > 0 ? texts.some_failed.arg(failures) : texts.finished);
    log.set_time(time_text(total));
    return failures == 0;
}

// Callers that pass get() of the returned pointer straight into a client call keep the window for
// exactly that call: the temporary lives until the end of the whole expression.
std::unique_ptr<Progress> waiting(const Kh& kh, const QString& text) {
    return kh.prompts().progress(text, 0, Cancel::Offered);
}

}

bool Ftp::otevri_ftp() {
    if (is_blank(account_.user) || is_blank(account_.host) || is_blank(account_.password))
        return kh_.refuse("Není zadáno jméno, název, nebo heslo pro připojení FTP !!!", title);
    // emplace drops the client of an earlier session, if there is one, and starts with a new one.
    const bool connected = client_.emplace(account_).log_in(waiting(kh_, "Navazuji spojení s FTP serverem ... ").get());
    if (!connected) {
        // The text has to be put together before the closing, which destroys the client and its
        // error with it.
        const QString text = with_cause("Nepodařilo se provést spojení s FTP serverem !!!");
        zavri_ftp();
        return kh_.refuse(text, title);
    }
    kh_.notice("Spojení s FTP serverem bylo úspěšně provedeno ... ");
    return true;
}

bool Ftp::zmena_ftp_adresare(const QString& folder) {
    last_path_ = folder;
    return client_ && client_->change_folder(folder, waiting(kh_, "Navazuji spojení s FTP serverem ... ").get());
}

// The steps run in order and stop at the first failure: the name is checked before it becomes part
// of a local path, and the server's copy is removed just after a successful download. When removal
// is switched on, true means that it succeeded too.
bool Ftp::soubor_z_ftp(const QString& name, const QString& status) {
    const auto progress = waiting(kh_, status.isEmpty() ? "Stahování souboru " + name + " ..." : status);
    last_path_ = name;
    return client_ && is_plain_name(name) &&
           client_->download(name, kh_.paths().resolve(xx_cilovy_adresar, name), progress.get()) &&
           (!xx_smaz_po_kopirovani || client_->remove(name, progress.get()));
}

// The server path is built from the target folder and the name, so no change of folder is needed
// first. With target "a/" and name "b.zip" the file goes to "a/b.zip".
bool Ftp::soubor_na_ftp(const QString& name) {
    last_path_ = Paths::join_path(xx_cilovy_adresar, name);
    return client_ &&
           client_->upload(kh_.paths().resolve(xx_zdrojovy_adresar, name), Paths::join_path(xx_cilovy_adresar, name),
                           waiting(kh_, "Odesílání souboru " + name + " ...").get());
}

// Downloads take bare names from the current server folder, so this comes before listing or
// fetching. Here a failure is told to the user.
bool Ftp::enter_source_folder() {
    return zmena_ftp_adresare(xx_zdrojovy_adresar) ||
           kh_.refuse(with_cause("Adresář " + xx_zdrojovy_adresar +
                                 " nebyl na FTP serveru nalezen. Data nebudou "
                                 "stažena!"),
                      title);
}

// Without a client or an error the text comes back unchanged and nothing is logged. Otherwise each
// call adds a log entry, so call it once for a failure.
QString Ftp::with_cause(const QString& text) const {
    const QString cause = client_ ? client_->error() : QString();
    if (cause.isEmpty())
        return text;
    const QString where = last_path_.isEmpty() ? account_.host : account_.host + ": " + last_path_;
    log_error(kh_.station(), {.text = text + " " + cause, .program = "FTP " + where});
    return text + "\n\n" + where + "\n" + cause;
}

// Needs an open client, which a successful enter_source_folder guarantees. A listing that fails
// counts as an empty one, and a file that the server cannot describe is left out.
std::vector<FtpFile> Ftp::matching_files() {
    const auto progress = waiting(kh_, "Navazuji spojení s FTP serverem ... ");
    const bool takes_all = is_blank(xx_maska) || xx_maska == "*.*";
    std::vector<FtpFile> files;
    for (const QString& name : client_->list(progress.get()).value_or(QStringList())) {
        // The mask is compared with the last part of the name, as some listings carry a path.
        if (!takes_all && !QDir::match(xx_maska, file_name(name)))
            continue;
        if (!is_plain_name(name))
            files.push_back({name}); // Listed, so that it counts as a failure.
        else if (const auto file = client_->describe(name, progress.get()))
            files.push_back(*file);
    }
    return files;
}

std::vector<FtpFile> Ftp::dir_ftp() {
    return enter_source_folder() ? matching_files() : std::vector<FtpFile>();
}

// A missing local folder gives false without a message. The existing files go out one at a time,
// each with its own progress window.
bool Ftp::adresar_na_ftp(TransferLog& log) {
    if (!kh_.paths().folder_exists(xx_zdrojovy_adresar))
        return false;
    QStringList names;
    for (const QString& path : kh_.paths().files(xx_zdrojovy_adresar, xx_maska))
        names << file_name(path);
    return transfer_each(
        names, [this](const QString& name) { return soubor_na_ftp(name); },
        [this](const QString& text) { return with_cause(text); },
        {"Odesílání souboru %1 ...", "Soubor %1 byl odeslán na FTP server...",
         "Soubor %1 se nepodařilo na FTP server odeslat ...", "Během odesílání došlo k %1 chybám.",
         "Odesílání dat bylo dokončeno."},
        log);
}

// The list is complete before the first download, so removing files from the server on the way
// does not disturb it. An empty list is refused, unlike when sending.
bool Ftp::adresar_z_ftp(TransferLog& log) {
    if (!enter_source_folder())
        return false;
    QStringList names;
    for (const FtpFile& file : matching_files())
        names << file.name;
    if (names.isEmpty())
        return kh_.refuse("Nepodařilo se načíst adresář " + xx_zdrojovy_adresar +
                              " z FTP serveru, nebo je adresář prázdný. Data nebudou stažena!",
                          title);
    const bool complete = transfer_each(
        names, [this](const QString& name) { return soubor_z_ftp(name); },
        [this](const QString& text) { return with_cause(text); },
        {"Stahování souboru %1 ...", "Soubor %1 byl stažen z FTP serveru ...",
         "Soubor %1 se nepodařilo z FTP serveru stáhnout ...", "Během stahování došlo k %1 chybám.",
         "Stažení dat bylo dokončeno."},
        log);
    // Causes were collected during the transfer; after this, with_cause has no client and returns
    // its text alone.
    zavri_ftp();
    return complete;
}

}
