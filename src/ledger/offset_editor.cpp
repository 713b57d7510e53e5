/*
 * Prepares an offset in memory: the partners' open invoices are listed in `zapocet.pomzap`, and
 * the user's ticks and amounts change that list until `uloz` stores it. `vyber` fills the list
 * from the ledger, and a changed partner number makes it start afresh. `tick`, `fit` and
 * `tick_all` act on the list's rows, and `rozdil` gives the balance that `fit`, `uloz` and `opis`
 * work from. The print and the spreadsheet take the ticked rows as they stand in memory, stored or
 * not.
 */
#include "ledger/offset_editor.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/faktury.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

using namespace POMZAP;

/// The ticked invoices as the spreadsheet has them.
namespace OFFSET_XLS {
// clang-format off
#define VORN_LIST(F) \
    F(DRUH, text, 2) \
    F(SBORNIK, number, 7) \
    F(VARS, long_number, 10) \
    F(CASTKA, decimal, 16, 2) \
    F(DOSLO, date) \
    F(SPLATNO, date) \
    F(KUHRADE, decimal, 16, 2) \
    F(CM_MENA, text, 3) \
    F(CM_KURS, decimal, 12, 3) \
    F(CM_CASTKA, decimal, 16, 2) \
    F(CM_KUHR, decimal, 16, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

bool is_issued(const Row& item) {
    return item[SMEFA] == invoice_side::issued;
}

}

OffsetEditor::OffsetEditor(Kh& kh) : zapocet(kh), kh_(kh) {
    zapocet.set(ZAPOCTY::ZCISLO, kh.dod()[DOD::DCZAPOC]);
    choose_kind(Agreement);
    due_from = Date(1990, 1, 1);
    due_to = kh.datum();
}

bool OffsetEditor::nacti(const QString& offset_id) {
    if (!zapocet.nacti(offset_id)) {
        kh_.stop("Nebyl nalezen zápočet ID:" + offset_id + ".");
        return false;
    }
    read_only_ = zapocet[ZAPOCTY::ZSOU] || zapocet[ZAPOCTY::ZUCT];
    // The stored partners count as applied, so accepting the same numbers again does not rebuild
    // the loaded list and lose its amounts.
    applied1_ = zapocet[ZAPOCTY::ZCFM1];
    applied2_ = zapocet[ZAPOCTY::ZCFM2];
    return true;
}

void OffsetEditor::vyber(bool keep) {
    MemoryRows& list = zapocet.pomzap;
    if (!keep)
        list.clear();
    const qint64 first = zapocet[ZAPOCTY::ZCFM1];
    // A second partner of 0 stands for the first, so that invoices with partner number 0 do not
    // come in beside the first partner's.
    const qint64 second = zapocet[ZAPOCTY::ZCFM2] != 0 ? zapocet[ZAPOCTY::ZCFM2] : first;
    std::vector<Row> open =
        kh_.table(FAKTURY::table)
            .rows(
                [&](const Row& invoice) {
                    const qint64 partner = invoice[FAKTURY::CFMFA];
                    return !invoice[FAKTURY::ZRUFA] && !invoice[FAKTURY::ZBYFA].is_zero() &&
                           (partner == first || partner == second) &&
                           (!by_due_date ||
                            (invoice[FAKTURY::DATFA] >= due_from && invoice[FAKTURY::DATFA] <= due_to)) &&
                           (!by_symbol ||
                            (invoice[FAKTURY::CISFA] >= symbol_from && invoice[FAKTURY::CISFA] <= symbol_to));
                },
                {FAKTURY::SMEFA, FAKTURY::DATFA});
    // Only the rows that this selection adds are offered whole; an amount the user typed stays. An invoice that
    // another station put into this offset meanwhile comes with the amount it holds it for.
    const QString own = zapocet.id();
    for (const Row& invoice : open)
        if (!list.find(ID, invoice[FAKTURY::ID])) {
            Row item = zapocet.offered(invoice);
            // While the offset has no id, an empty `own` would equal the empty ID_ZAPOC of a free
            // invoice, hence the test for it.
            const bool held_here = !own.isEmpty() && invoice[FAKTURY::ID_ZAPOC] == own;
            list.append(item.set(ZAPOCFA, held_here ? invoice[FAKTURY::Z_CASTKA] : item[ZBYFA]));
        }
    for (Row item : list.rows())
        if (!own.isEmpty() && item[ID_ZAPOC] == own && !item[VYBERFA])
            list.update(item.set(VYBERFA, true));
}

// A changed first partner also becomes the second, and the list starts afresh, which drops ticks
// and typed amounts. An unchanged one refreshes the name and leaves the list alone.
void OffsetEditor::partner1_accepted() {
    const qint64 partner = zapocet[ZAPOCTY::ZCFM1];
    zapocet.set(ZAPOCTY::ZFNA1, partner_name(partner));
    if (partner != applied1_) {
        zapocet.set(ZAPOCTY::ZCFM2, partner);
        vyber(false);
    }
    applied1_ = partner;
    applied2_ = zapocet[ZAPOCTY::ZCFM2];
}

void OffsetEditor::partner2_accepted() {
    if (zapocet[ZAPOCTY::ZCFM2] != applied2_)
        vyber(false);
    applied1_ = zapocet[ZAPOCTY::ZCFM1];
    applied2_ = zapocet[ZAPOCTY::ZCFM2];
}

QString OffsetEditor::partner_name(qint64 number) const {
    const auto partner = kh_.table(AFM::table).find(AFM::FCIS, number);
    return partner ? (*partner)[AFM::FNA1] : QString();
}

void OffsetEditor::choose_kind(int kind) {
    const Row texts = kh_.dodn();
    const bool unilateral = kind == Unilateral;
    QString heading = texts[unilateral ? DODN::ZAP2_NADP : DODN::DTZAPOCN].trimmed();
    // An agreement without a heading gets the standard one; for a unilateral notice the heading
    // stays empty.
    if (heading.isEmpty() && !unilateral)
        heading = default_offset_heading;
    zapocet.set(ZAPOCTY::DRUH, kind);
    zapocet.set(ZAPOCTY::ZNADPIS, heading);
    zapocet.set(ZAPOCTY::ZTEXT, texts[unilateral ? DODN::ZAP2_HLAVA : DODN::DTZAPOC]);
    zapocet.set(ZAPOCTY::ZTEXTP, texts[unilateral ? DODN::ZAP2_PATA : DODN::DTZAPOCP]);
}

// Issued 1,000 and received 700 give 300; a negative result means that the received invoices weigh
// more.
Decimal OffsetEditor::rozdil() const {
    Decimal balance;
    zapocet.pomzap.scan([&](const Row& item) {
        if (item[VYBERFA])
            balance += is_issued(item) ? item[ZAPOCFA] : -item[ZAPOCFA];
    });
    return balance;
}

// While this offset has no id, an invoice with any offset's id counts as held elsewhere.
bool OffsetEditor::is_held_elsewhere(const Row& item) const {
    return !item[ID_ZAPOC].trimmed().isEmpty() && item[ID_ZAPOC] != zapocet.id();
}

void OffsetEditor::tick(RecordNumber number, bool ticked) {
    if (read_only_)
        return;
    Row item = zapocet.pomzap.read(number);
    // The check is made on ticking alone, so a held row can still be unticked. After a refusal the
    // row is written back unticked.
    if (ticked && is_held_elsewhere(item)) {
        ticked = false;
        kh_.inform("Faktura je již použita v zápočtu č. " + QString::number(item[ZAPOCET]) + " !");
    }
    zapocet.pomzap.update(item.set(VYBERFA, ticked));
}

void OffsetEditor::fit(RecordNumber number) {
    Row item = zapocet.pomzap.read(number);
    if (read_only_ || !item[VYBERFA])
        return;
    const Decimal amount = item[ZAPOCFA];
    const Decimal balance = rozdil();
    // The balance already includes this row, so lowering a received row helps when the balance is
    // negative, and lowering an issued one when it is positive; otherwise the amount would have to
    // grow, and the row is left alone. At a balance of -300, a received 500 drops to 200 and the
    // offset balances; a received 200 is unticked and leaves -100.
    if (!is_issued(item) && balance < 0) {
        if (amount + balance <= 0)
            item.set(VYBERFA, false);
        else
            item.set(ZAPOCFA, amount + balance);
    } else if (is_issued(item) && balance > 0) {
        // The mirror case: at a balance of 300, an issued 500 drops to 200, while one of 300 or
        // less leaves the offset.
        if (balance - amount >= 0)
            item.set(VYBERFA, false);
        else
            item.set(ZAPOCFA, amount - balance);
    } else {
        return;
    }
    zapocet.pomzap.update(item);
}

// A row held elsewhere is set to unticked, not skipped, and without the message that `tick` shows.
void OffsetEditor::tick_all() {
    for (Row item : zapocet.pomzap.rows())
        zapocet.pomzap.update(item.set(VYBERFA, !is_held_elsewhere(item)));
}

void OffsetEditor::untick_all() {
    for (Row item : zapocet.pomzap.rows())
        zapocet.pomzap.update(item.set(VYBERFA, false));
}

bool OffsetEditor::uloz() {
    if (read_only_)
        return false;
    // An unbalanced offset may be stored. `prepare_booking` asks the same question again, there
    // about the balance in crowns.
    if (!rozdil().is_zero() && !kh_.ask("Zápočet není vyrovnaný. Pokračovat ?"))
        return false;
    return zapocet.uloz();
}

std::vector<Row> OffsetEditor::ticked_rows() const {
    return zapocet.pomzap.rows([](const Row& item) { return item[VYBERFA]; });
}

void OffsetEditor::opis() {
    const Row dod = kh_.dod();
    const auto partner = kh_.table(AFM::table).find(AFM::FCIS, zapocet[ZAPOCTY::ZCFM1]);
    // A partner that is not found in AFM prints with a blank address; the name in the caption
    // comes from the offset itself.
    const Row address = partner.value_or(kh_.table(AFM::table).blank());
    const QString firm = dod[DOD::DNA1].trimmed(), name = zapocet[ZAPOCTY::ZFNA1].trimmed();
    const Decimal balance = rozdil();
    // Issued 700 against received 1,000 gives -300, so the firm owes the partner.
    const QString caption = balance.is_zero() ? QString("CELKEM:")
                            : balance < 0     ? firm + " dluží firmě " + name + ":"
                                              : name + " dluží firmě " + firm + ":";
    // The layout groups the invoices by their side.
    std::vector<Row> rows = ticked_rows();
    // The stable sort keeps the list's own order within a side, which is by due date after a fresh
    // selection.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a[SMEFA] < b[SMEFA]; });
    tiskw(kh_, PrintJob("r0zapoc", zapocet.pomzap.schema(), std::move(rows))
                   .record("IN", zapocet.row)
                   .value("rozdil", balance)
                   .value("zfna2", zapocet.zfna2())
                   .value("pfna1", address[AFM::FNA1])
                   .value("pfna2", address[AFM::FNA2])
                   .value("pfuli", address[AFM::FULI])
                   .value("pfobe", address[AFM::FOBE])
                   .value("pfpsc", address[AFM::FPSC])
                   .value("tx_zapocet", caption));
}

void OffsetEditor::export_xls() {
    MemoryRows sheet(OFFSET_XLS::columns);
    std::vector<Row> rows = ticked_rows();
    // The side orders the rows although the sheet has no column for it.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::pair(a[SMEFA], a[DATFA]) < std::pair(b[SMEFA], b[DATFA]);
    });
    for (const Row& item : rows) {
        const bool foreign = item[CIZMFA];
        sheet.append(sheet.blank()
                         .set(OFFSET_XLS::DRUH, item[DRUFA])
                         .set(OFFSET_XLS::SBORNIK, item[SBOFA])
                         .set(OFFSET_XLS::VARS, item[CISFA])
                         .set(OFFSET_XLS::CASTKA, item[CASFA])
                         .set(OFFSET_XLS::DOSLO, item[PRIFA])
                         .set(OFFSET_XLS::SPLATNO, item[DATFA])
                         .set(OFFSET_XLS::KUHRADE, item[ZBYFA])
                         .set(OFFSET_XLS::CM_MENA, foreign ? item[MENAFA] : QString())
                         .set(OFFSET_XLS::CM_KURS, foreign ? item[KURSFA] : Decimal(0))
                         .set(OFFSET_XLS::CM_CASTKA, foreign ? item[CASMFA] : Decimal(0))
                         .set(OFFSET_XLS::CM_KUHR, foreign ? item[ZBYFAM] : Decimal(0)));
    }
    // Without a file name nothing is written, and the message follows a successful write alone.
    const auto file = ulozxls(kh_);
    if (file && copytoxls(kh_, sheet, *file, XlsStyle::Plain))
        kh_.inform(kh_.tx("Uloženo do souboru") + " " + *file);
}

}
