/*
 * Supplies the program icon and two pieces of the desktop's footer, the maker's contacts and the
 * support address, whose links run an action of the program when clicked.
 */
#include "frame/forms/maker.h"

#include "frame/kh.h"
#include "frame/mail.h"
#include "ui/controls/labels.h"
#include "ui/guarded.h"

#include <QDesktopServices>
#include <QUrl>

namespace vorn {
namespace {

// The href is a dummy that makes the text clickable; QLabel then emits linkActivated, which runs
// the action. The text is escaped because it is placed in HTML. The label is also the context of
// the connection, which ends with it.
QLabel* link(const QString& text, Action action) {
    auto* label = new QLabel("<a href='open'>" + text.toHtmlEscaped() + "</a>");
    label->setFocusPolicy(Qt::NoFocus);
    QObject::connect(label, &QLabel::linkActivated, label, std::move(action));
    return label;
}

}

QIcon program_icon() {
    return QIcon(":/data/icon.svg");
}

QWidget* maker_contacts(const Kh& kh) {
    constexpr int spacing = 16;
    const ProgramSettings& settings = kh.settings();
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    if (!settings.maker_phone.isEmpty())
        layout->addWidget(new QLabel(settings.maker_phone));
    // Empty settings are skipped. The lambda copies the address, since the loop's list is gone by
    // the time of a click.
    for (const QString& address : {settings.maker_web, settings.maker_email})
        if (!address.isEmpty())
            layout->addWidget(link(address, [address] { QDesktopServices::openUrl(address_url(address)); }));
    return line;
}

QWidget* support_link(Kh& kh, const QString& caption, const QString& subject, const QString& body) {
    const MailMessage message{.addr_to = kh.settings().nast_eml_prg, .subject = subject, .text = body};
    // The message is copied into the lambda, but kh is held by reference and must outlive the
    // label.
    QLabel* label = link(caption + message.addr_to, [&kh, message] { guarded(kh, [&] { send_mail(kh, message); }); });
    label->setObjectName("lab_email");
    return label;
}

}
