#pragma once

#include "frame/mail.h"
#include "frame/tiskw.h"

#include <functional>
#include <optional>

namespace vorn {

class Station;

/// Takes the place of the print dialog and the mail client, and keeps what they are handed:
///
///     const auto prints = capture_prints(station);
///     print_cash_book(kh, ...);
///     EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Celkem  1 200,00"));
///
/// Each job is set with its layout at once, so a name that the layout lacks fails the test that prints it. A job that
/// its refresh keeps from the printer is not kept.
struct CapturedPrints : Printing, Mailing {
    std::vector<PrintJob> jobs;
    /// For each job: a line for each printed line, two blanks between its texts, a form feed after each page.
    QStringList texts;
    std::vector<MailMessage> mails;
    /// Runs while the print dialog stands open, before the job is printed, as another station would.
    std::function<void()> while_open;

    const PrintJob& last() const { return jobs.at(jobs.size() - 1); }
    QString last_text() const { return texts.value(texts.size() - 1); }

    void print(Kh& kh, const PrintJob& job) override;
    void confirm(Kh&, const MailMessage& message) override { mails.push_back(message); }
    void hand_over(Kh&, const MailMessage& message, const MailSettings&) override { mails.push_back(message); }
};

std::shared_ptr<CapturedPrints> capture_prints(Station& station);

/// How far the resident memory rose while `print` sent its prints to the PDF `file`, as the print dialog does; nothing
/// when the peak cannot be reset here. The print must succeed and leave the file.
std::optional<qint64> print_peak_kb(Station& station, const QString& file, const std::function<bool()>& print);

}
