/*
 * Checks the stored books against each other and collects a Czech sentence for each mismatch. The
 * journal is summed once, by operation and by document and account; the rules then compare these
 * sums, the documents and the pairings with the balances and remainders that the tables hold.
 * `books_faults` builds the audit first, because the payment and bank rules look into the sums,
 * and then runs the rules table by table. Nothing is written to the tables.
 */
#include "posting/books_audit.h"

#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"

namespace vorn {
namespace {

// Lives for one run of `books_faults`. The checks add to `faults` and go on, so one mismatch does
// not hide the others.
class Audit {
public:
    /// Reads the journal once for all the rules.
    explicit Audit(Kh& kh) : kh_(kh) {
        kh_.table(HLAKNIF::table).scan([&](const Row& line) {
            const Decimal net = line[HLAKNIF::MD] - line[HLAKNIF::DAL];
            // A debit counts as plus and a credit as minus, so a balanced operation sums to 0.
            operations_[line[HLAKNIF::ID_OPERACE]] += net;
            posted_[{line[HLAKNIF::DID], line[HLAKNIF::UCET]}] += net;
        });
    }

    // Lines without an operation are summed under the empty id: they too must balance, but no row
    // of OPERACE is sought for them.
    void check_operations() {
        for (const auto& [id, balance] : operations_) {
            expect("zůstatek operace " + id, balance, 0);
            if (!id.isEmpty())
                expect("počet vět OPERACE pro " + id, kh_.table(OPERACE::table).find_all(OPERACE::ID, id).size(), 1);
        }
    }

    // Follows the desk's balance from document to document. `find_all` has to give them in the
    // order in which they moved the balance, as each is compared with the one before it.
    void check_desk(const Row& desk) {
        using namespace POKLADNA;
        // Empty until a first document has been read. That one is then compared with itself and
        // passes, as does the balance of a desk without documents.
        std::optional<Decimal> crowns;
        std::optional<Decimal> currency;
        const auto follow = [&](const QString& where, const Decimal& found, const Decimal& found_in_currency) {
            expect("zůstatek " + where, found, crowns.value_or(found));
            if (desk[POKL::CIZMPO])
                expect("zůstatek v měně " + where, found_in_currency, currency.value_or(found_in_currency));
        };
        for (const Row& row : kh_.table(table).find_all(OZNPO, desk[POKL::DRUPO])) {
            // A closing moves the rest to another account, and a split document is posted through its parts.
            if (!row[STAPO] && !row[HLAV])
                check_payment(row[ID], row[ANUPO], row[CASPOP] - row[CASPOV] - row[ZBYPO]);
            // The remainder in the currency counts for foreign documents; for others 0 stands in,
            // and crowns alone decide.
            check_settled(row[ID], row[ZRUPO], row[ZBYPO], row[CIZMPO] ? row[ZBYPOM] : 0);
            // A row with IDH set takes no part in the chain of balances; its posting and its
            // settled flag have been checked above.
            if (!row[IDH].isEmpty())
                continue;
            follow("před dokladem " + row[ID], row[CASPOZ], row[CASPOZM]);
            // A document that starts at 1000, receives 200 and pays out 50 makes 1150 the expected
            // start of the next. The sum builds on the document's own stored start, so one break
            // in the chain is told once and not again at each later document.
            crowns = row[CASPOZ] + row[CASPOP] - row[CASPOV];
            currency = row[CASPOZM] + row[CASPOPM] - row[CASPOVM];
        }
        // The chain ends at the desk itself, whose stored balance must be what the last document
        // left.
        follow("pokladny " + desk[POKL::DRUPO], desk[POKL::ZUSTPO], desk[POKL::ZUSTMPO]);
    }

    /// The account's balance is its opening one, what the journal holds of its items on their own account, and what
    /// of them is still to be posted. A closing has moved an item's rest elsewhere, so such an item counts whole.
    void check_bank_account(const Row& account) {
        using namespace PLATBY;
        Decimal crowns = account[UCTYB::POC_ROK];
        Decimal currency = account[UCTYB::POC_ROKM];
        for (const Row& item :
             kh_.table(table).rows([&](const Row& row) { return row[BANPL] == account[UCTYB::DRUUC]; })) {
            // An item of 1000 with 400 still open has 600 in the journal, and 600 + 400 gives the
            // whole 1000 again. An item without journal lines adds just its remainder.
            crowns += item[STAPL] ? item[CASPL] : posted_[{item[ID], item[ANUPL]}] + item[ZBYPL];
            // The sum in the currency comes from the items alone, as the journal sums are in
            // crowns.
            currency += item[CIZMPL] ? item[CASPLM] : item[CASPL];
        }
        const QString code = account[UCTYB::DRUUC];
        expect("zůstatek bankovního účtu " + code + " podle zaúčtování", account[UCTYB::ZUSTUC], crowns);
        if (account[UCTYB::CIZMUC])
            expect("zůstatek v měně bankovního účtu " + code, account[UCTYB::ZUSTMUC], currency);
    }

    void check_bank_item(const Row& item) {
        using namespace PLATBY;
        // After a closing the journal no longer matches amount less remainder, so the posting of
        // such an item is not compared.
        if (!item[STAPL])
            check_payment(item[ID], item[ANUPL], item[CASPL] - item[ZBYPL]);
        check_settled(item[ID], item[ZRUPL], item[ZBYPL], item[CIZMPL] ? item[ZBYPLM] : 0);
    }

    // The settled flag is checked for all invoices, the remainder for those that are not advances.
    void check_invoice(const Row& invoice) {
        using namespace FAKTURY;
        check_settled(invoice[ID], invoice[ZRUFA], invoice[ZBYFA], invoice[CIZMFA] ? invoice[ZBYFAM] : 0);
        if (invoice[ZALOHOVA]) // It is written off without a pairing.
            return;
        // An invoice carried over from an earlier year starts this year from what was open at its start, which its
        // payments of that year, not kept here, brought it down to.
        const bool carried =
            invoice[OBDFA] < kh_.firm().urok1 && (!invoice[ZBYFAR].is_zero() || !invoice[ZBYFARM].is_zero());
        // An invoice of 1000 carried over with 400 open and paired with 150 this year must have
        // 250 left; one from this year would need 850.
        Decimal crowns = carried ? invoice[ZBYFAR] : invoice[CASFA];
        Decimal currency = carried ? invoice[ZBYFARM] : invoice[CASMFA];
        for (const Row& pairing : kh_.table(PLAFA::table).find_all(PLAFA::ZIDFA, invoice[ID])) {
            crowns -= pairing[PLAFA::ZCASFA];
            currency -= pairing[PLAFA::ZCASFAM];
        }
        // With ZBYKFA set, the remainder in crowns need not follow from the pairings. The one in
        // the currency still must.
        const bool is_revalued = invoice[CIZMFA] && invoice[ZBYKFA] != 0;
        if (!is_revalued)
            expect("zbytek k úhradě faktury " + invoice[ID], invoice[ZBYFA], crowns);
        if (invoice[CIZMFA])
            expect("zbytek k úhradě v měně faktury " + invoice[ID], invoice[ZBYFAM], currency);
    }

    // The two documents are sought independently, so one pairing can give two faults.
    void check_pairing(const Row& pairing) {
        const QString operation = pairing[PLAFA::ID_OPERACE];
        if (!kh_.table(FAKTURY::table).find(FAKTURY::ID, pairing[PLAFA::ZIDFA]))
            faults << "úhrada " + operation + " nemá fakturu";
        if (!kh_.table(OPERACE::table).find(OPERACE::ID, operation))
            faults << "úhrada " + operation + " nemá operaci";
    }

    QStringList faults;

private:
    // The comparison is exact, without a tolerance: a difference of one heller is a fault.
    void expect(const QString& what, const Decimal& found, const Decimal& expected) {
        if (found != expected)
            faults << what + " je " + found.to_string() + ", má být " + expected.to_string();
    }

    // For a receipt of 1000 with 300 open, `used` is 700, and debits less credits on its account
    // must be 700. For money paid out both are negative. A document that the journal lacks counts
    // as 0.
    void check_payment(const QString& id, int account, const Decimal& used) {
        expect("zaúčtování dokladu " + id + " na jeho účtu", posted_[{id, account}], used);
    }

    void check_settled(const QString& id, bool is_settled, const Decimal& crowns, const Decimal& currency) {
        // Settled means that both remainders are 0. With 0 crowns but 5 in the currency the
        // document must still be open.
        if (is_settled != (crowns == 0 && currency == 0))
            faults << id + (is_settled ? " je uhrazen a zbývá " : " je otevřen a zbývá ") + crowns.to_string();
    }

    // The tables are read through this reference, so the audit must not outlive it.
    Kh& kh_;
    /// Debits less credits by operation.
    std::map<QString, Decimal> operations_;
    /// Debits less credits by document and account.
    std::map<std::pair<QString, int>, Decimal> posted_;
};

}

QStringList books_faults(Kh& kh) {
    Audit audit(kh);
    audit.check_operations();
    kh.table(POKL::table).scan([&](const Row& desk) { audit.check_desk(desk); });
    kh.table(PLATBY::table).scan([&](const Row& item) { audit.check_bank_item(item); });
    kh.table(UCTYB::table).scan([&](const Row& account) { audit.check_bank_account(account); });
    kh.table(FAKTURY::table).scan([&](const Row& invoice) { audit.check_invoice(invoice); });
    kh.table(PLAFA::table).scan([&](const Row& pairing) { audit.check_pairing(pairing); });
    return audit.faults;
}

}
