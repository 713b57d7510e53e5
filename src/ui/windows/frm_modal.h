#pragma once

#include "ui/windows/form.h"

class QEventLoop;

namespace vorn {

/// A modal dialog, working in its caller's data session. A small one needs no class of its own:
///
///     FrmModal dialog(kh, "fmkurs", "Zadejte kurz měny");
///     dialog.add({number("Kurz:", &rate, "99999.999"), buttons({ok_button(), cancel_button()})});
///     return dialog.run() ? std::optional(rate) : std::nullopt;
class FrmModal : public Form {
public:
    /// Tests and the gallery know the dialog by `name`.
    FrmModal(Kh& kh, const QString& name, const QString& caption);

    /// Shows the dialog and waits; true when it was confirmed.
    bool run();
    /// Closes the dialog as confirmed.
    void accept();
    /// Shows the dialog with its corner there, in place of the middle of its owner.
    void place_at(QPoint corner) { corner_ = corner; }
    void release() override;

private:
    QEventLoop* loop_ = nullptr;
    std::optional<QPoint> corner_;
    bool accepted_ = false;
};

}
