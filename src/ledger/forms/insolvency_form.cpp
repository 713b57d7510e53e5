/*
 * Finds customers who appear in text copied from the insolvency register. The text goes through
 * fixed stages: it is read into records, the user may correct them in a table, they are matched
 * with debtors, and the matches are shown and then printed. Each table is modal, so the next stage
 * starts only after the user has closed the previous one.
 */
#include "ledger/forms/ledger_forms.h"
#include "ledger/insolvency_check.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vorn {
namespace {

/// Shows rows in a table and waits until the user closes it.
void show_rows(Kh& kh, const QString& name, const QString& caption, MemoryRows& rows, GridColumns columns) {
    // The cursor works on the caller's rows and not on a copy, which is how corrections typed into
    // the table reach the next stage. It is declared before the dialog so that it outlives the
    // grid that uses it.
    Cursor cursor(rows);
    cursor.move_to(0);
    FrmModal dialog(kh, name, caption);
    dialog.add({grid(cursor, std::move(columns)).named("rows").grow(), buttons({cancel_button("Zavřít")})});
    dialog.run();
}

/// The customers with open issued invoices sought in the text of the insolvency register's result page, which the
/// user copies here from the register's web pages.
class Fminsolv final : public FrmParent {
public:
    explicit Fminsolv(Station& station) : FrmParent(station) {
        add({memo("Přeneste text z vebové stránky sem:", &text_).named("text").grow(), label("Návod:"),
             label("1. Na insolvenčním rejstříku zadejte výběr."),
             label("2. Označte celou vybranou stránku v Exploreru - např. Ctrl+A"),
             label("3. Načtěte všechny položky do schránky - např. Ctrl+C"),
             label("4. Klikněte na tlačítko \"Načíst\" na této stránce a potvrďte zpracování"),
             buttons({button("Načíst", [this] { paste(); }).named("nacist"),
                      button("Zpracovat", [this] { zpracovat(); }).named("zpracovat"), gap(),
                      cancel_button("Konec")})});
    }

private:
    void paste() {
        // Replaces whatever the field held; a clipboard without text gives an empty string. If the
        // user declines the question, the text stays in the field and can be processed later by
        // the other button.
        text_ = QGuiApplication::clipboard()->text();
        if (kh.ask("Zpracovat soubor ?"))
            zpracovat();
    }

    void zpracovat() {
        MemoryRows records = read_register_text(text_);
        kh.inform("Načteno: " + QString::number(records.count()) + " vět.");
        using namespace INSOLV1;
        // The records can be corrected before they are matched.
        show_rows(kh, "insolv1", "Načtené záznamy", records,
                  {column(text("Spisová značka", SPIS_ZN)), column(text("Jméno/název", JMENO)), column(text("IČ", ICO)),
                   column(text("Rodné číslo", RC)), column(text("Datum narození", DAT_NAR)),
                   column(text("Adresa", ADRESA)), column(text("Stav řízení", STAV)), column(text("Datum", DATUM))});
        // Matching has to wait until the first table is closed, because it takes the records as
        // corrected there.
        InsolvencyMatch matched = match_debtors(kh, records);
        show_rows(kh, "insolv0", "Shody s odběrateli", matched.rows,
                  {column("Spisová značka", INSOLV0::SPIS_ZN), column("Jméno/název", INSOLV0::JMENO),
                   column("IČ", INSOLV0::ICO), column("Adresa", INSOLV0::ADRESA), column("Stav řízení", INSOLV0::STAV),
                   column("Faktur", INSOLV0::POCET, "9999"), column("Dluží", INSOLV0::DLUZI, amount_picture)});
        kh.inform(matched.matches == 0 ? QString("Nic nenalezeno.")
                                       : "Nalezeno: " + QString::number(matched.matches) + " shodných IČ.");
        // The print is called even when the number of matches is 0.
        tisk_insolvence(kh, matched.rows);
    }

    QString text_;
};

}

void register_insolvency_check(FormRegister& forms) {
    forms.add<Fminsolv>("FMINSOLV");
}

}
