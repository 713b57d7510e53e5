/*
 * Lets the user pick one of a partner's accounts from boxes that can also be edited, and plugs
 * that dialog into the station as its account chooser. A changed box is stored when it is left, so
 * edits already stored survive a later cancel. Only Enter in a box makes a choice.
 */
#include "invoices/forms/account_choice.h"

#include "dictionary/afm.h"
#include "invoices/partner_accounts.h"
#include "ledger/forms/partner_account_choice.h"
#include "ui/forms.h"

namespace vorn {
namespace {

/// The six accounts, each written back to the address book when it is left changed.
class Avfaktu final : public FrmModal {
public:
    Avfaktu(Kh& kh, qint64 partner, const PartnerAccounts& stored, const QString& current)
        : FrmModal(kh, "avfaktu", "Výběr účtů"), partner_(partner), stored_(stored), typed_(stored) {
        Controls boxes;
        for (size_t place = 0; place < typed_.size(); ++place) {
            // The box works directly on its element of `typed_`, while `stored_` keeps the value
            // to compare with.
            PlainBox& box =
                text(QString("%1. účet:").arg(place + 1), &typed_[place]).named(QString("ucet%1").arg(place + 1));
            box.on_leave([this, place](Key key) { left(place, key); });
            boxes_.push_back(&box);
            boxes.push_back(box);
        }
        boxes.push_back(buttons({gap(), cancel_button("zpět")}));
        add(std::move(boxes));
        // The dialog opens on the current account. An empty or unlisted one opens the first box;
        // an empty one is tested apart, as it could match a blank account.
        const auto same = std::ranges::find(stored_, current);
        first_ = current.isEmpty() || same == stored_.end() ? 0 : size_t(same - stored_.begin());
    }

    std::optional<QString> chosen;

private:
    void opened() override { boxes_[first_]->focus(); }

    // `stored_` follows only a successful write, so a failed one is tried again when the box is
    // next left. Enter returns the typed text in either case.
    void left(size_t place, Key key) {
        // Only a box that the user changed is written, so that another station's change of the others stands.
        if (typed_[place] != stored_[place] && store_partner_account(kh, partner_, int(place), typed_[place]))
            stored_[place] = typed_[place];
        if (key == Key::Enter) {
            chosen = typed_[place];
            accept();
        }
    }

    qint64 partner_;
    PartnerAccounts stored_;
    PartnerAccounts typed_;
    std::vector<PlainBox*> boxes_;
    size_t first_ = 0;
};

}

// Gives nothing both when the partner is unknown and when the dialog closes without a choice.
std::optional<QString> avfaktu(Kh& kh, qint64 partner, const QString& current) {
    const auto found = kh.table(AFM::table).find(AFM::FCIS, partner);
    if (!found)
        return std::nullopt;
    Avfaktu dialog(kh, partner, partner_accounts(*found), current);
    dialog.run();
    return dialog.chosen;
}

void plug_account_choice(Station& station) {
    struct Chooser final : PartnerAccountChoice {
        std::optional<QString> choose(Kh& kh, qint64 partner, const QString& current) override {
            return avfaktu(kh, partner, current);
        }
    };
    station.plug<PartnerAccountChoice>(std::make_shared<Chooser>());
}

}
