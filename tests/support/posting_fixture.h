#pragma once

#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "platform/base/error.h"
#include "posting/banka.h"
#include "posting/faktura.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"
#include "posting/pokladna.h"
#include "posting/posting_dialogs.h"
#include "posting/write_off.h"
#include "support/books_check.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <gmock/gmock.h>

namespace vorn {

/// Stands in for the dialogs. Each hook makes the user's entries; without one the user cancels.
struct ScriptedPostingDialogs : PostingDialogs {
    std::optional<Amounts> ask_part(Kh&, const PartRequest&) override { return part; }
    PostingLocks confirm_lines(Kh& kh, Doklad& doklad, const Books& books) override;
    PostingLocks settle_difference(Kh&, PlaFa& pairing) override;
    PostingLocks ask_return(Kh&, LedgerReturn& request) override;

    std::optional<Amounts> part;
    std::function<void(Doklad&)> edit_lines = [](Doklad&) {};
    std::function<void(PlaFa&)> decide_difference;
    std::function<void(LedgerReturn&)> decide_return;
};

/// The template firm with 10 000 in the desk P1, and a desk PE with 1 000 EUR.
struct PostingTest : testing::Test, TestInstallation {
    PostingTest();

    /// Fills in a new universal document: a receipt when the amount is positive. With a rate it is in EUR at PE.
    void fill(Pokladna& document, const Decimal& amount, const Decimal& rate = 0);
    // These store a document and give its identity.
    QString cash(const Decimal& amount, const Decimal& rate = 0);
    QString bank(const Decimal& amount);
    /// A posted invoice without VAT, of the kind OF or DF, or with a rate of OE or DE.
    QString invoice(const QString& kind, const Decimal& amount, const Decimal& rate = 0);
    /// Likewise, with a variable symbol.
    QString numbered_invoice(const QString& kind, qint64 symbol, const Decimal& amount);
    /// Booked without posting lines, so that it waits to be posted.
    QString unposted_invoice(const QString& kind, const Decimal& amount);
    void fill(Faktura& invoice, const QString& kind, const Decimal& amount, const Decimal& rate = 0);

    bool pair(const QString& payment_id, const QString& invoice_id);
    std::unique_ptr<Payment> load_payment(const QString& id);

    /// Of a cash document, a bank item or a booked invoice.
    Row stored(const QString& id);
    void change(const TableDeclaration& table, const AnyField& tag, const Value& key,
                const std::function<void(Row&)>& edit);
    /// The journal's lines as by `as_text`, from that record on.
    QStringList journal(RecordNumber from = 1);
    RecordNumber next_line() { return kh.table(HLAKNIF::table).record_count() + 1; }

    std::shared_ptr<ScriptedPostingDialogs> dialogs = std::make_shared<ScriptedPostingDialogs>();
};

/// "21100 MD 100", "60200/2/ZAK Dal 99.5"
QStringList as_text(const std::vector<Row>& lines);
inline QStringList as_text(const Doklad& doklad) {
    return as_text(doklad.lines.rows());
}

}
