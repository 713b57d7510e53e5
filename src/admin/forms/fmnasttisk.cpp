#include "admin/forms/fmnasttisk.h"

#include "platform/base/secrets.h"
#include "platform/system/printers.h"
#include "ui/forms.h"

namespace vorn {
namespace {

constexpr int codes_width = 16;

/// A printer that is no longer installed becomes the default one.
ComboBox& printer_choice(QString& name, const QStringList& installed) {
    const QString stored = std::exchange(name, {}).trimmed();
    Choices printers{{"Výchozí tiskárna", QString()}};
    for (const QString& printer : installed) {
        printers.emplace_back(printer, printer);
        if (name.isEmpty() && printer.compare(stored, Qt::CaseInsensitive) == 0)
            name = printer;
    }
    return choice("Tiskárna:", &name, printers).grow();
}

OptionGroup& voucher_mode(VoucherMode& mode) {
    return options("", &mode, {"Traktor - 24 řádků", "Laser A4 - s kopií", "Laser A5 - bez kopie"});
}

ComboBox& character_set(QString& cftko) {
    const Choices sets{{"Kamenických", "K"}, {"Latin 2 (852)", "L"}, {"Windows EE (1250)", "W"}, {"Bez češtiny", "N"}};
    if (std::ranges::none_of(sets, [&](const Choice& set) { return set.value->to_text() == cftko; }))
        cftko = sets.back().value->to_text();
    return choice("Čeština:", &cftko, sets);
}

}

FmNasttisk::FmNasttisk(Station& station)
    : FrmParent(station), print_(PrintSettings::load(kh.paths())), mail_(MailSettings::load(kh.paths())),
      smtp_password_(station.secrets().reveal(mail_.password)) {
    const QStringList installed = installed_printers();
    add({
        group("Způsob tisku pokladních dokladů:",
              {beside({group("Příjmové doklady:", {voucher_mode(print_.cftpd).named("cftpd")}),
                       group("Výdajové doklady:", {voucher_mode(print_.cftvd).named("cftvd")})}),
               printer_choice(print_.cftdd, installed).named("cftdd")}),
        group("Způsob tisku průvodek k fakturám:",
              {printer_choice(print_.cftdk, installed).named("cftdk"),
               check_box("Tisknout textově na jehličkové tiskárně", &print_.cftkj).named("cftkj")}),
        group("Nastavení tisku v textovém režimu:",
              {row({character_set(print_.cftko).named("cftko"),
                    check_box("Tisknout přes přík.řádek (W98)", &print_.cft98).named("cft98")}),
               row({label("Zkrácená strana:"), text("Zapnout:", &print_.cftdp).width(codes_width).named("cftdp"),
                    text("Vypnout:", &print_.cftds).width(codes_width).named("cftds")})}),
        group(
            "Nastavení odesílání e-mailů:",
            {check_box("Odeslat soubory přes MS Outlook *)", &mail_.outlook).named("outlook"),
             check_box("Nezobrazovat okno odeslání e-mailu při odesílání sestav", &mail_.nezobrazovat)
                 .named("nezobrazovat"),
             row({text("SMTP server:", &mail_.smtp).length(40).named("smtp"),
                  text("Odesílatel:", &mail_.sender).length(40).named("odesilatel")}),
             row({text("Uživatel:", &mail_.user).length(40).named("smtp_uzivatel"),
                  text("Heslo:", &smtp_password_).length(40).secret().named("smtp_heslo")}),
             hint("Je-li zadán SMTP server, e-maily se odešlou přímo přes něj, bez poštovního programu. Nabízí-li "
                  "server šifrované spojení, použije se; přihlášení jménem a heslem jen šifrovaně."),
             hint(
                 "*) pokud používáte Outlook Express, Windows Mail, Thunderbird nebo jiné, nezatrhávejte tuto volbu")}),
        buttons({button("Uložit", [this] { save(); }).key("Ctrl+Return"), cancel_button("Konec")}),
    });
}

void FmNasttisk::save() {
    if (!kh.ask("Uložit nastavení ?", true))
        return;
    print_.save(kh.paths());
    mail_.password = kh.station().secrets().protect(smtp_password_);
    mail_.save(kh.paths());
    release();
}

}
