// The administrator's repair tasks for the open firm.

#include "admin/administrator_tasks.h"
#include "admin/forms/admin_forms.h"
#include "dictionary/dane_id.h"
#include "frame/account_numbers.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

GridColumns posting_columns(const Kh& kh);
GridColumns vat_columns(const Kh& kh);

}

bool fmcistit(Kh& kh, MemoryRows& listed, bool vat_records) {
    const QString caption = vat_records ? "DPH zrušených ostatních dokladů" : "Vyčištění hlavní knihy";
    GridColumns columns = vat_records ? vat_columns(kh) : posting_columns(kh);
    Cursor rows(listed);
    rows.move_to(0);
    FrmModal dialog(kh, "fmcistit", caption);
    dialog.add({
        grid(rows, std::move(columns)).read_only_when([] { return true; }).fixed_columns().lines(16).named("seznam"),
        buttons({ok_button(" Vyčistit"), cancel_button(" Zpět beze změn")}),
    });
    return dialog.run();
}

namespace {

GridColumns posting_columns(const Kh& kh) {
    return {column("Období", CISTIT_HK::OBDOBI, "9999/99"),        column("Doklad", CISTIT_HK::DOKLAD).stretch(),
            column("Účet", CISTIT_HK::UCET, kh.firm().cfpic),      column("Stř.", CISTIT_HK::STR, "999"),
            column("Má dáti Kč", CISTIT_HK::MD, "999 999 999.99"), column("Dal Kč", CISTIT_HK::DAL, "999 999 999.99")};
}

GridColumns vat_columns(const Kh& kh) {
    const QString reduced = QString::number(kh.firm().cfsd1.to_int()) + "%";
    const QString basic = QString::number(kh.firm().cfsd2.to_int()) + "%";
    const QString amounts = "9 9999 999.99";
    return {column("Období", DANE_ID::OBDOBI, "9999/99"),        column("Č.dokladu", DANE_ID::CISDD, "9999999999"),
            column("Popis dokladu", DANE_ID::POPISDD).stretch(), column("Základ " + reduced, DANE_ID::CASDD1, amounts),
            column("Daň " + reduced, DANE_ID::DANDD1, amounts),  column("Základ " + basic, DANE_ID::CASDD2, amounts),
            column("Daň " + basic, DANE_ID::DANDD2, amounts)};
}

class FmAdmin final : public FrmParent {
public:
    explicit FmAdmin(Station& station) : FrmParent(station) {
        const auto task = [this](const QString& caption, const QString& name, void (FmAdmin::*run)()) -> Control& {
            return row({label(caption).grow(), button("Provést", [this, run] { perform(run); }).named(name)});
        };
        add({
            task("Vyčištění hlavní knihy:", "cisti_hk", &FmAdmin::cisti_hk),
            task("Setřídění záznamů v interních dokladech:", "setridit_hk", &FmAdmin::setridit),
            task("Nastavení účtů bez pomlčky před 3. místem zprava", "prevest_ucty", &FmAdmin::prevest),
            task("Nastavit poznámky u zaúčtování dokladů (PO,BA,FA):", "nastav_pozn", &FmAdmin::nastav),
            buttons({cancel_button(" konec")}),
        });
    }

private:
    void perform(void (FmAdmin::*run)()) {
        (this->*run)();
        kh.session().close_all();
    }

    bool asks(const QString& question) {
        if (kh.ask(question))
            return true;
        kh.inform("Akce byla ukončena.");
        return false;
    }

    void cisti_hk() {
        if (!asks("P O Z O R !!!\nProgram vyčistí účtování, které nemá svůj prvotní doklad.\n\nNapř. zaúčtování "
                  "faktury, která byla vyřazena ze salda,\nzaúčtování vyřazeného interního dokladu, apod.\n\n"
                  "P O K R A Č O V A T ?"))
            return;
        MemoryRows postings = orphan_postings(kh);
        if (postings.is_empty())
            kh.notice("Nenašel jsem žádná 'zapomenutá' účtování.");
        else if (fmcistit(kh, postings, false))
            purge_postings(kh, postings);
        MemoryRows records = orphan_vat_records(kh);
        if (!records.is_empty() && fmcistit(kh, records, true))
            purge_vat_records(kh, records);
    }

    void setridit() {
        if (!asks("P O Z O R !!!\nProgram setřídí záznamy v interních dokladech po opravách.\n\nPřed spištěním si "
                  "zazálohujte.\n\nP O K R A Č O V A T ?"))
            return;
        const Answer headers =
            kh.prompts().show({"Setřídit i hlavičky OD podle období?", {}, Icon::Question, Buttons::YesNoCancel});
        if (headers == Answer::Cancel)
            return kh.inform("Akce byla ukončena.");
        switch (setridit_hk(kh, headers == Answer::Yes)) {
        case Resorting::Done:
            return kh.inform("Setřídění záznamů bylo provedeno.");
        case Resorting::Refused:
            return kh.stop("Setřídění se nepodařilo.");
        case Resorting::HeaderMissing:
            return kh.stop("Nebyla nalezena hlavička dokladu.\nJe potřeba nejdříve záznamy vyčistit.");
        }
    }

    void prevest() {
        if (asks("P O Z O R !!!\nVolba převede zápis bankovních účtů v programu\nz 35117-482/0100 na "
                 "35117482/0100\n\nP O K R A Č O V A T ?"))
            prevest_ucty(kh);
    }

    void nastav() {
        if (!asks("Program zaktualizuje poznámky podle popisů dokladů.\n\nP O K R A Č O V A T ?"))
            return;
        nastav_pozn(kh);
        kh.inform("Poznámky byly zaktualizovány.");
    }
};

}

void register_administrator_forms(FormRegister& forms) {
    forms.add<FmAdmin>("FMADMIN");
}

}
