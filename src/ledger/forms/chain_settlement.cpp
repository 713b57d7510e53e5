/*
 * Books off in bulk the invoices that a chain lists as paid in its file. The import asks for the
 * kind of file, reads it into a BulkSettlement and shows that in a modal summary, where the user
 * sets accounts, pairing mark and date directly in the same object. Confirming takes the posting
 * locks, and the import posts only while it holds them. The file is renamed last, after the
 * posting.
 */
#include "ledger/forms/chain_settlement.h"

#include "frame/kh.h"
#include "ledger/bulk_settlement.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/style.h"

namespace vorn {
namespace {

using namespace XFA_AHOLD;

constexpr QRgb light_red = qRgb(255, 200, 200);

// The box reads the number through the reference whenever it is shown, so `value` must outlive the
// dialog. Fields of the settlement do; a temporary would not.
PlainBox& count(const QString& caption, const int& value) {
    return shown(
        caption, [&value] { return value; }, "99999");
}

/// The summary; a count that the user should look at twice is on light red.
class UctfasH final : public FrmModal {
public:
    explicit UctfasH(Kh& kh) : FrmModal(kh, "fmuctfas_h", "Hromadné oúčtování faktur") {}

    // Boxes paired with whether they need attention. opened() reads the list, so it has to be
    // filled between construction and run().
    std::vector<std::pair<PlainBox*, bool>> tinted;

private:
    void opened() override {
        for (const auto& [box, warns] : tinted)
            if (warns)
                box->edit().setProperty(box_background_property, QColor(light_red));
    }
};

}

PostingLocks fmuctfas_h(Kh& kh, BulkSettlement& settlement) {
    Cursor rows(settlement.rows);
    // Marks a row where the amount to post plus the discount misses the invoice's remainder by 1
    // or more, either way. With a remainder of 1000 and 980 to post, a discount of 19.50 leaves
    // 0.50 and no colour, while a discount of 19 leaves exactly 1 and colours the row.
    const auto differs = [](const Row& row) { return (row[ZAPOC] + row[PL_SKONTO] - row[ZBYFA]).abs() >= 1; };
    const QString amounts = "99 999 999.99";
    KhGrid& list = grid(rows, {column("O/D", SMER), column("Var.symb.", VS, "9999999999"), column("Datum", DATUM),
                               column("Částka FA", CASTKA, amounts), column("Zaúčtovat Kč", ZAPOC, amounts),
                               column("Skonto platby", PL_SKONTO, amounts), column("FA - k úhradě", ZBYFA, amounts),
                               column("Odběratel", AD1FA).stretch()})
                       .background(light_red, differs)
                       .fixed_columns()
                       .named("xfa_ahold")
                       .lines(12)
                       .grow(Qt::Horizontal | Qt::Vertical);
    PlainBox& overpaid = count("Z toho přeplacených:", settlement.preplac).named("poc_preplac");
    PlainBox& not_found = count("Počet nenalezených:", settlement.nenalezeno).named("poc_nenalezeno");
    Control& mark_box = text("spár.zn:", &settlement.sparzn, "!!!!!!!!!!").length(10).named("qsparzn");

    // Filled by `confirm` and returned at the end. A cancelled dialog leaves it without locks,
    // which the caller tests to tell a refusal from a confirmation.
    PostingLocks locks;
    UctfasH dialog(kh);
    dialog.tinted = {{&overpaid, settlement.preplac != 0}, {&not_found, settlement.nenalezeno != 0}};
    // The checks run from the cheapest to the locks, which come last so that they are not held
    // while the user is still answering questions or correcting accounts. The mark is trimmed and
    // put in upper case first, so one made of spaces counts as empty.
    const auto confirm = [&] {
        settlement.sparzn = settlement.sparzn.trimmed().toUpper();
        if (settlement.sparzn.isEmpty() && !kh.ask("Není zadaný sprárovací znak.\nZaúčtovat bez spárovacího znaku ?")) {
            mark_box.focus();
            return false;
        }
        if (!check_bulk_accounts(kh, settlement))
            return false;
        // Invoices and pairings are locked together. If that fails, `locks` tests false and so
        // does the confirmation.
        locks = zamkni_hkf(kh, {Book::Invoices, Book::Pairings});
        return bool(locks);
    };
    dialog.add({row({shown("Celkem pohledávky:", &settlement.celkem_o, amounts).named("lnCelkem_O"),
                     shown("Celkem závazky:", &settlement.celkem_d, amounts).named("lnCelkem_D"),
                     shown(
                         "Rozdíl pohledávky - závazky:", [&] { return settlement.rozdil(); }, amounts)
                         .named("lnRozdil")}),
                row({count("Počet nalezených:", settlement.nalezeno).named("poc_nalezeno"), overpaid, not_found}),
                row({account("Zaúčtovat: účet:", &settlement.counter.ucet).named("qucet"),
                     centre("stř.:", &settlement.counter.str).for_account(&settlement.counter.ucet).named("qstr"),
                     account("skonta:", &settlement.discount.ucet).named("qucets"),
                     centre("stř.:", &settlement.discount.str).for_account(&settlement.discount.ucet).named("qstrs")}),
                row({mark_box, date("Datum úhrady:", &settlement.datum).named("qdatum")}),
                label("Odúčtovávané faktury:"), list,
                buttons({ok_button("Odúčtovat", confirm).named("oductovat"), cancel_button("Konec")})});
    rows.move_to(0);
    dialog.run();
    return locks;
}

QStringList import_chain_settlement(Kh& kh, Date& datum) {
    const auto chosen = kh.prompts().choose(kh.tx("Nahrát seznam uhrazených faktur ze souboru"), chain_file_captions());
    if (!chosen)
        return {};
    auto content = nacti_soubor(kh, static_cast<ChainFile>(*chosen));
    if (!content)
        return {};
    // Not const, because the dialog writes the user's accounts, mark and date into it. The content
    // is moved in, so the file's path is later taken from the settlement.
    BulkSettlement settlement = prepare_bulk_settlement(kh, std::move(*content), datum);
    QStringList settled;
    {
        // The inner block ends the life of the locks once posting is done, before the closing
        // message waits for the user.
        const PostingLocks locks = fmuctfas_h(kh, settlement);
        if (!locks) {
            kh.stop("Faktury nebyly odúčtovány.");
            return {};
        }
        datum = settlement.datum;
        settled = post_bulk_settlement(kh, locks, settlement);
    }
    kh.inform("Počet odúčtovaných faktur: " + QString::number(settled.size()));
    // Reached only after posting; a cancelled summary returns earlier and leaves the file under
    // its name.
    rename_settled_file(kh, settlement.path);
    return settled;
}

}
