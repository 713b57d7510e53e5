/*
 * Shows short two-line messages and questions, and the list of the program's news. Both two-line
 * dialogs run through one helper that differs by its buttons and by whether an answer is wanted.
 * The news is copied from its table into rows in memory, and the dialog then works on that copy
 * through a cursor shared by the list and the detail text.
 */
#include "ui/dialogs/framework_dialogs.h"

#include "dictionary/place.h"
#include "platform/xbase/memory_rows.h"
#include "ui/lists.h"

#include <QScreen>

namespace vorn {
namespace {

/// The program's news, which an update ships and nothing in the program writes.
namespace NOVINKY {
// One list of the columns, from which VORN_STRUCTURE makes the declarations used below, such as
// NOVINKY::DATUM and NOVINKY::columns.
#define VORN_LIST(F)                                                                                                   \
    F(DATUM, date)                                                                                                     \
    F(POPIS, text, 60)                                                                                                 \
    F(DETAIL, memo)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"NOVINKY", "NOVINKY", search_path, columns};
}

void two_lines(Kh& kh, const QString& name, const QString& radek1, const QString& radek2, bool asks, bool* vrat) {
    FrmModal dialog(kh, name, {});
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The controls are given the addresses of these texts, so both must live until run returns.
    QString first = kh.tx(radek1);
    QString second = kh.tx(radek2);
    Controls bar;
    if (asks)
        bar = {ok_button("OK").named("ok"), cancel_button("Zrušit").named("zrusit")};
    else
        bar = {ok_button("O K").named("ok")};
    dialog.add(
        {shown({}, &first).named("radek1").width(50), shown({}, &second).named("radek2").width(50), buttons(bar)});
    const bool confirmed = dialog.run();
    // A plain message passes no target for the answer.
    if (vrat)
        *vrat = confirmed;
}

}

bool fm_jistota(Kh& kh, const QString& radek1, const QString& radek2) {
    bool vrat = false;
    two_lines(kh, "fm_jistota", radek1, radek2, true, &vrat);
    return vrat;
}

void fm_oznam(Kh& kh, const QString& radek1, const QString& radek2) {
    two_lines(kh, "fm_oznam", radek1, radek2, false, nullptr);
}

void fmzmeny(Kh& kh) {
    Table* news = kh.use(NOVINKY::table);
    // If the table cannot be had, the news is skipped without a message.
    if (!news)
        return;
    MemoryRows pom_zmeny(NOVINKY::columns);
    std::vector<Row> ordered = news->rows({}, {QString("DATUM")});
    // The rows come ordered by rising date; turned round, the newest stands first.
    std::ranges::reverse(ordered);
    for (const Row& item : ordered)
        pom_zmeny.append(pom_zmeny.blank().copy_from(item));
    // Closed only once the rows are copied; from here on the dialog needs just pom_zmeny.
    kh.session().close(NOVINKY::table.alias);
    Cursor items(pom_zmeny);
    items.move_to(0);
    FrmModal dialog(kh, "fmzmeny", "Novinky a změny v programu");
    // The grid and the memo use the same cursor, so the memo shows DETAIL of the row chosen in the
    // grid. Both are read-only.
    dialog.add({beside({
                    grid(items, {column("Datum", NOVINKY::DATUM), column("Popis", NOVINKY::POPIS).stretch()})
                        .read_only_when([] { return true; })
                        .fixed_columns()
                        .named("seznam"),
                    memo({}, {items, NOVINKY::DETAIL}).read_only().named("detail").grow(),
                }),
                buttons({cancel_button("Zavřít")})});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Nearly fills the part of the primary screen that is left free by bars and docks.
    dialog.resize(screen.width() - 10, screen.height() - 40);
    dialog.run();
}

}
