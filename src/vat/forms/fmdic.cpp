/*
 * Looks up one typed VAT id and shows the verdict on the payer, the publication date and the
 * published accounts. Each press of the button runs a new OvereniDic, copies the first payer of
 * its answer into the fields behind the boxes and refills the rows behind the grid. Two boxes also
 * carry the outcome as a background colour, which is reset before the new one is set.
 */
#include "vat/forms/fmdic.h"

#include "platform/xbase/memory_rows.h"
#include "ui/lists.h"
#include "vat/overeni_dic.h"

#include <QWidget>

namespace vorn {
namespace {

/// The published accounts of the payer last checked.
namespace ZUCTY1 {
#define VORN_LIST(F) F(TYP, text, 10) F(UCET, text, 30) F(DATUM_ZV, date)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// Grey stands for no verdict; red, green and yellow mark the three outcomes that overit_dic tells
// apart.
constexpr QRgb neutral = qRgb(240, 240, 240);
constexpr QRgb unreliable = qRgb(255, 168, 168);
constexpr QRgb reliable = qRgb(168, 255, 168);
constexpr QRgb unknown = qRgb(255, 255, 168);

// A box without a widget is left alone, and the QLineEdit selector limits the colour to line
// edits.
void paint(Control& box, QRgb colour) {
    if (QWidget* widget = box.widget())
        widget->setStyleSheet(QString("QLineEdit { background-color: %1; }").arg(QColor(colour).name()));
}

/// Checks one Czech VAT id in the register of VAT payers.
class FmDic final : public FrmParent {
public:
    explicit FmDic(Station& station) : FrmParent(station), accounts_(ZUCTY1::columns), list_(accounts_) {
        // One blank row, so that the grid does not start empty.
        accounts_.append(accounts_.blank());
        add({
            row({label("Zadejte DIČ ke kontrole:"), label("CZ"), text({}, &typed_).length(12).named("dic"),
                 button("ověřit", [this] { overit_dic(); }).named("overit").key("Ctrl+Return").for_viewers(),
                 cancel_button("zpět")}),
            shown("Údaje pro DIČ:", &answered_id_).width(14).named("udaje"),
            verdict_box_,
            shown("Datum zveřejnění nespolehlivého plátce:", &published_).named("datum_zv"),
            label("Zveřejněné účty:"),
            grid(list_, {column("Typ", ZUCTY1::TYP), column("Účet", ZUCTY1::UCET).stretch(),
                         column("Datum", ZUCTY1::DATUM_ZV)})
                .lines(6),
            shown("Výsledek ověření:", &status_).named("status"),
            not_found_box_,
        });
    }

private:
    void overit_dic() {
        // Trimming comes first, so an entry of blanks alone is refused like an empty one.
        const QString id = typed_.trimmed();
        if (id.isEmpty()) {
            kh.inform("Zadejte DIČ pro ověření.");
            return;
        }
        OvereniDic check(kh);
        check.pridej_dic(id);
        check.overit();
        status_ = check.statustext;
        // Both boxes are reset because a branch below paints only one of them; otherwise the
        // colour of the previous id would remain.
        paint(verdict_box_, neutral);
        paint(not_found_box_, neutral);
        not_found_.clear();

        // An empty answer becomes a default VatPayer, so front() is not called on an empty list
        // and the old values are still overwritten.
        const VatPayer payer = check.payers().empty() ? VatPayer() : check.payers().front();
        answered_id_ = payer.dic;
        verdict_ = payer.nespoleh;
        published_ = payer.datum_zv;
        if (payer.is_unreliable()) {
            paint(verdict_box_, unreliable);
        } else if (payer.is_reliable()) {
            paint(verdict_box_, reliable);
        } else if (payer.is_unknown()) {
            not_found_ = "NENALEZEN";
            paint(not_found_box_, unknown);
            // Replaces the text taken from the payer above.
            verdict_ = "není plátce";
        }
        show_accounts(payer.accounts);
        // The entry box is emptied for the next id; the answer stays visible in its own boxes.
        typed_.clear();
    }

    void show_accounts(const std::vector<PublishedAccount>& published) {
        accounts_.clear();
        for (const PublishedAccount& account : published)
            accounts_.append(accounts_.blank()
                                 .set(ZUCTY1::TYP, account.is_standard() ? "Stand." : "Nestand.")
                                 .set(ZUCTY1::UCET, account.to_text())
                                 .set(ZUCTY1::DATUM_ZV, account.datum_zv));
        // Without accounts one row says so, which also means that row 0 exists for move_to below.
        if (published.empty())
            accounts_.append(accounts_.blank().set(ZUCTY1::UCET, "nezveřejněn"));
        // The rows were changed in the store, not through the cursor, so the cursor has to read
        // them again before it moves.
        list_.requery();
        list_.move_to(0);
    }

    QString typed_;
    QString answered_id_;
    QString verdict_;
    Date published_;
    QString status_;
    QString not_found_;
    // Must stay declared before list_, which is constructed over it.
    MemoryRows accounts_;
    Cursor list_;
    // These initialisers run before the constructor body, so both boxes exist when add places them
    // in the form.
    Control& verdict_box_ = shown("Nespolehlivý plátce:", &verdict_).width(14).named("nespoleh");
    Control& not_found_box_ = shown({}, &not_found_).width(14).named("nenalezen");
};

}

void register_fmdic(FormRegister& forms) {
    forms.add<FmDic>("FMDIC");
}

}
