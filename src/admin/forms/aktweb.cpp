#include "admin/forms/aktweb.h"

#include "admin/update_description.h"
#include "ui/forms.h"

namespace vorn {
namespace {

constexpr int value_width = 12;

Control& verdict(bool is_newer) {
    auto* line = new QLabel(is_newer ? "Je k dispozici nová verze programu!" : "Není k dispozici nová verze programu!");
    line->setStyleSheet(QString("font-weight: bold; color: ") + (is_newer ? "darkgreen" : "darkred"));
    return custom("", line).named("verdict");
}

}

void aktweb(Kh& kh, const QString& file_id) {
    UpdateDescription offer(file_id);
    FrmModal dialog(kh, "aktweb", "Popis aktualizace");
    dialog.add({
        shown("Verze:", &offer.version).width(value_width),
        row({shown("Ze dne:", &offer.date).width(value_width), shown("", &offer.time).width(value_width)}),
        shown("Velikost souboru:", &offer.size).width(value_width),
        memo("", [&] { return offer.lines.join("\r\n"); }).size(80, 14).named("popis"),
        verdict(offer.is_newer_than(kh_verze)),
        label("Pokud je k dispozici nová verze programu, ukončete program a stáhněte si novou verzi\n"
              "pomocí programu AKTUALIZACE programů Tarvenix (na ploše nebo v nabídce programů)."),
        buttons({cancel_button()}),
    });
    dialog.run();
}

}
