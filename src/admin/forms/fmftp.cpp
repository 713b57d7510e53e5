#include "admin/forms/fmftp.h"

#include "ui/forms.h"

#include <QListWidget>

namespace vorn {
namespace {

class FmFtp final : public FrmModal, public TransferLog {
public:
    FmFtp(Kh& kh, std::function<bool(TransferLog&)> transfer)
        : FrmModal(kh, "fmftp", "Odeslání dat na FTP / Stažení dat z FTP"), transfer_(std::move(transfer)) {
        constexpr QSize list_size{560, 260};
        lines_->setMinimumSize(list_size);
        add({custom("", lines_).grow(Qt::Horizontal | Qt::Vertical).named("lines"),
             row({shown("", &status_).grow().named("status"), shown("", &time_).width(12)}),
             buttons({cancel_button()})});
    }

    void zapis(State state, const QString& text) override {
        if (std::exchange(last_state_, state) == State::Running)
            delete lines_->takeItem(lines_->count() - 1);
        const char* icon = state == State::Running ? icons::refresh : state == State::Done ? icons::ok : icons::cancel;
        lines_->setCurrentItem(new QListWidgetItem(QIcon::fromTheme(icon), text, lines_));
        set_status(text);
    }
    void set_status(const QString& text) override { status_ = text, refresh(); }
    void set_time(const QString& text) override { time_ = text, refresh(); }

    bool result = false;

private:
    void opened() override { result = transfer_(*this); }

    std::function<bool(TransferLog&)> transfer_;
    QListWidget* lines_ = new QListWidget;
    State last_state_ = State::Done;
    QString status_;
    QString time_;
};

}

bool fmftp(Kh& kh, const std::function<bool(TransferLog&)>& transfer) {
    FmFtp window(kh, transfer);
    window.run();
    return window.result;
}

}
