/*
 * Sums DANE rows into the numbered rows of a VAT return and prepares the result for print.
 * dp_2011() passes each row to ReturnSums, which looks up the document's kind and picks the target
 * rows from its settings and the rate; then it rounds the sums and fills in periods and preparer.
 * The totals and the balance are not part of that step: prepocet() derives them from the rounded
 * rows and must run again whenever one of its inputs changes. Amounts are addressed by names such
 * as "R40D", which tie summing, totals and print together.
 */
#include "vat/vat_return.h"

#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "frame/kh.h"
#include "platform/xbase/table.h"

#include <algorithm>

namespace vorn {
namespace {

// The number is padded to two digits, so row 4 and column 'Z' give "R04Z". Names written out as
// literals must keep that form.
QString row_name(int row, char column) {
    return QString("R%1%2").arg(row, 2, 10, QChar('0')).arg(QChar(column));
}

// Lists the rows a return starts with. Z holds the base, D the VAT and K the VAT that is deducted
// in a reduced amount, which exists for rows 40 to 47 only.
std::vector<QString> all_row_names() {
    std::vector<QString> names;
    const auto add = [&](int first, int last, const char* columns) {
        for (int row = first; row <= last; ++row)
            for (const char* column = columns; *column; ++column)
                names.push_back(row_name(row, *column));
    };
    add(1, 13, "ZD");
    add(20, 26, "ZD");
    add(30, 34, "ZD");
    add(40, 47, "ZDK");
    add(50, 50, "ZD");
    names.insert(names.end(), {"R51NO", "R51BO", "R52D", "R53D"});
    add(60, 66, "D");
    return names;
}

bool is_among(int value, std::initializer_list<int> accepted) {
    return std::ranges::find(accepted, value) != accepted.end();
}

bool is_exempt_row(int row) {
    return row >= 20 && row <= 26;
}

QString book_name(const QString& book) {
    static const std::map<QString, const char*> names{{"P", "Pokladna"}, {"B", "Banka"},     {"D", "Dod.f."},
                                                      {"O", "Odb.f."},   {"I", "Ost.dokl."}, {"J", "Jiný dokl."}};
    const auto found = names.find(book);
    return found == names.end() ? book : QString(found->second);
}

/// Adds the rows of DANE into a return, one by one, by the settings of their kinds.
class ReturnSums {
public:
    ReturnSums(Kh& kh, VatReturn& sums) : kh_(kh), firm_(kh.firm()), sums_(sums) {}

    // Expects the rows as collected, without those of with_assessed_tax(): a purchase with VYP_DPH
    // already yields its output tax here, and an added "P" row would count it twice. An unknown
    // kind is reported and adds nothing.
    void add(const Row& row) {
        const auto kind = kh_.table(DANDOK::table).find(DANDOK::DRUDD, row[DANE::drd]);
        if (!kind) {
            kh_.stop(kh_.tx("Chybný druh daňového dokladu: '") + row[DANE::drd] + "'\n" + kh_.tx("Doklad: ") +
                     kh_.tx(book_name(row[DANE::sme])) + " " + row[DANE::dru] + "-" + QString::number(row[DANE::sbo]) +
                     ".");
            return;
        }
        if ((*kind)[DANDOK::NEPRIZNAT])
            return;
        // Cleared by the first row whose kind belongs in the return, even if no target row is
        // found for it afterwards.
        sums_.udaje_ne = false;
        if (row[DANE::np] == "N") {
            add_deduction(*kind, row);
            if ((*kind)[DANDOK::VYP_DPH])
                add_assessed(*kind, row);
        } else {
            add_output(*kind, row);
        }
    }

private:
    // A rate slot left at zero equals the rate of an untaxed row, so add_deduction() tests for
    // zero beforehand and add_assessed() drops such rows afterwards.
    bool is_basic(const Decimal& rate) const {
        return rate == firm_.cfsd2 || rate == firm_.cfsd4 || rate == firm_.cfsd6;
    }
    bool is_reduced(const Decimal& rate) const {
        return rate == firm_.cfsd1 || rate == firm_.cfsd3 || rate == firm_.cfsd5;
    }
    void add_to(const QString& name, const Decimal& amount) { sums_[name] += amount; }

    // A taxed purchase whose kind names no accepted row falls back to 40 at the basic and 41 at
    // the reduced rate. A zero rate counts only for kinds set to row 30, and a rate the firm does
    // not know counts nowhere.
    void add_deduction(const Row& kind, const Row& row) {
        const Decimal& rate = row[DANE::saz];
        int target = 0;
        if (rate.is_zero())
            target = kind[DANDOK::R9_OD0] == 30 ? 30 : 0;
        else if (is_basic(rate))
            target = is_among(kind[DANDOK::R9_OD2], {40, 42, 43, 45}) ? kind[DANDOK::R9_OD2] : 40;
        else if (is_reduced(rate))
            target = is_among(kind[DANDOK::R9_OD1], {41, 42, 44, 45}) ? kind[DANDOK::R9_OD1] : 41;
        if (target == 0)
            return;
        const char vat_column = kind[DANDOK::KRATIT] ? 'K' : 'D';
        // With R9_OD48 the same amounts go into row 47 as well. A kind with KRATIT, base 1000 and
        // VAT 210 at the basic rate then fills R40Z and R47Z with 1000, R40K and R47K with 210.
        // Row 47 stays outside the total in prepocet(), so nothing is deducted twice.
        for (const int into : {target, kind[DANDOK::R9_OD48] ? 47 : 0}) {
            if (into == 0)
                continue;
            add_to(row_name(into, 'Z'), row[DANE::cas]);
            // Row 30 takes the base alone.
            if (into != 30)
                add_to(row_name(into, vat_column), row[DANE::dan]);
        }
    }

    /// The output tax that the buyer itself assesses on a purchase.
    void add_assessed(const Row& kind, const Row& row) {
        // Runs in addition to add_deduction() for the same document, so the tax appears both as
        // output and as deduction. Kinds without an accepted row fall back to 3 and 4.
        const Decimal& rate = row[DANE::saz];
        int target = 0;
        if (is_basic(rate))
            target = is_among(kind[DANDOK::R9_PR2], {3, 5, 7, 10, 12}) ? kind[DANDOK::R9_PR2] : 3;
        else if (is_reduced(rate))
            target = is_among(kind[DANDOK::R9_PR1], {4, 6, 8, 11, 13}) ? kind[DANDOK::R9_PR1] : 4;
        if (target == 0 || rate.is_zero())
            return;
        add_to(row_name(target, 'Z'), row[DANE::cas]);
        add_to(row_name(target, 'D'), row[DANE::dan]);
    }

    void add_output(const Row& kind, const Row& row) {
        const Decimal& rate = row[DANE::saz];
        // An exempt row may be set for a taxed rate too, but is accepted only if the document
        // carries no VAT. A setting of 25 holds for VAT 0; with VAT 210 the row falls back to 1 or
        // 2.
        const bool untaxed = row[DANE::dan].is_zero();
        const auto taxed_row = [&](int setting, std::initializer_list<int> accepted, int otherwise) {
            return is_among(setting, accepted) || (untaxed && is_exempt_row(setting)) ? setting : otherwise;
        };
        int target = 0;
        // The second rates are compared only when they are set, otherwise a zero there would catch
        // untaxed rows before the branch for rate zero.
        if (rate == firm_.cfsd1 || (!firm_.cfsd3.is_zero() && rate == firm_.cfsd3))
            target = taxed_row(kind[DANDOK::R9_PR1], {2, 11, 13}, 2);
        else if (rate == firm_.cfsd2 || (!firm_.cfsd4.is_zero() && rate == firm_.cfsd4))
            target = taxed_row(kind[DANDOK::R9_PR2], {1, 10, 12}, 1);
        else if (rate.is_zero())
            target = is_exempt_row(kind[DANDOK::R9_PR0]) || is_among(kind[DANDOK::R9_PR0], {31, 50, 51})
                         ? kind[DANDOK::R9_PR0]
                         : 0;
        if (target == 0)
            return;
        // Row 51 has no Z or D column; its base goes to one of two columns by R9_PR51NAR, and the
        // method ends before the general names are built.
        if (target == 51) {
            add_to(kind[DANDOK::R9_PR51NAR] ? "R51NO" : "R51BO", row[DANE::cas]);
            return;
        }
        add_to(row_name(target, 'Z'), row[DANE::cas]);
        if (!rate.is_zero())
            add_to(row_name(target, 'D'), row[DANE::dan]);
        if (target == 1 || target == 2) {
            // Tax corrected on claims against a debtor in insolvency.
            const int od1 = kind[DANDOK::R9_OD1];
            // The deduction settings serve a second purpose for issued documents. The sign is
            // turned: a correction with VAT -210 lowers row 1 or 2 and shows as 210 in row 33 or
            // 34, which prepocet() does not add to the output tax.
            const int od2 = kind[DANDOK::R9_OD2];
            if (od1 == 33 || od2 == 33)
                add_to("R33D", -row[DANE::dan]);
            if (od1 == 34 || od2 == 34)
                add_to("R34D", -row[DANE::dan]);
        }
    }

    Kh& kh_;
    const Firm& firm_;
    VatReturn& sums_;
};

}

const std::vector<QString>& VatReturn::row_names() {
    static const std::vector<QString> names = all_row_names();
    return names;
}

// Every row starts at zero, so rows that no document touches are still handed to the print.
VatReturn::VatReturn() {
    for (const QString& name : row_names())
        rows[name] = Decimal();
}

// The order matters: row 46 feeds 52, and both feed 63. R53D, R60D and R61D are taken as they
// stand, and none of the inputs is overwritten, so a repeated call gives the same result.
void VatReturn::prepocet() {
    VatReturn& r = *this;
    r["R46D"] = r["R40D"] + r["R41D"] + r["R42D"] + r["R43D"] + r["R44D"] + r["R45D"];
    r["R46K"] = r["R40K"] + r["R41K"] + r["R42K"] + r["R43K"] + r["R44K"] + r["R45K"];
    // The reduced deduction is the share koef_z in percent: 1000 in R46K at 80 gives 800.
    r["R52D"] = mul_div(r["R46K"], koef_z, 100, 0);
    Decimal output;
    for (int row = 1; row <= 13; ++row)
        output += r[row_name(row, 'D')];
    r["R62D"] = output - r["R61D"];
    r["R63D"] = r["R46D"] + r["R52D"] + r["R53D"] + r["R60D"];
    // Output 210 against deductions of 300 gives -90. An additional return keeps the sign in row
    // 66; the other kinds show 90 in row 65 and zero in row 64.
    const Decimal difference = r["R62D"] - r["R63D"];
    if (dp_druh == ReturnKind::Additional) {
        r["R64D"] = 0;
        r["R65D"] = 0;
        r["R66D"] = difference;
    } else {
        r["R64D"] = difference > Decimal() ? difference : Decimal();
        r["R65D"] = difference > Decimal() ? Decimal() : -difference;
        r["R66D"] = 0;
    }
}

void set_period_texts(VatReturn& vat_return, PeriodRange periods) {
    vat_return.periods = periods;
    vat_return.napr = QString::number(periods.from / 100);
    const int first_month = periods.from % 100;
    vat_return.napm = periods.from == periods.to ? QString::number(first_month).rightJustified(2) : QString();
    // A quarter starts in month 1, 4, 7 or 10 and ends two months later: 201404 to 201406 gives 4
    // / 3 + 1 = 2. Ranges that are neither a month nor a quarter leave both texts empty.
    const bool is_quarter = first_month % 3 == 1 && periods.to == periods.from + 2;
    vat_return.napq = is_quarter ? QString::number(first_month / 3 + 1) : QString();
}

// The preparer set in DODN goes first, and without a surname there the signed-in user's name is
// used. The telephone is chosen on its own, so it may come from DODN even when the name does not.
Preparer Preparer::of(Kh& kh) {
    const Row dodn = kh.dodn();
    Preparer preparer;
    if (!dodn[DODN::DPHS_PRI].trimmed().isEmpty()) {
        preparer.surname = dodn[DODN::DPHS_PRI].trimmed();
        preparer.first_name = dodn[DODN::DPHS_JME].trimmed();
    } else {
        const QString& name = kh.user().uz_jmeno;
        const qsizetype blank = name.indexOf(' ');
        // The part before the first blank is taken as the surname. A name without a blank, or
        // starting with one, becomes the surname as a whole.
        if (blank <= 0) {
            preparer.surname = name.trimmed();
        } else {
            constexpr int first_name_length = 20;
            preparer.surname = name.left(blank).trimmed();
            preparer.first_name = name.mid(blank + 1, first_name_length).trimmed();
        }
    }
    preparer.telephone = dodn[DODN::DPHS_TEL].trimmed().isEmpty() ? kh.dod()[DOD::DTLF] : dodn[DODN::DPHS_TEL];
    return preparer;
}

VatReturn dp_2011(Kh& kh, const RowSet& dane, PeriodRange periods, ReturnKind kind, int vzor) {
    VatReturn sums;
    sums.vzor = vzor;
    sums.dp_druh = kind;
    // The settlement coefficient is preset to 100 only for a range that ends in December.
    sums.koef_v = periods.to % 100 == 12 ? 100 : 0;
    if (const Decimal coefficient = kh.dod()[DOD::DPH_KZ]; !coefficient.is_zero())
        sums.koef_z = coefficient;

    ReturnSums adder(kh, sums);
    dane.scan([&](const Row& row) { adder.add(row); });
    // The return rounds its sums, never single documents.
    for (auto& [name, value] : sums.rows)
        value = value.rounded(0);

    set_period_texts(sums, periods);
    const Preparer preparer = Preparer::of(kh);
    sums.dps_pri = preparer.surname;
    sums.dps_jme = preparer.first_name;
    sums.dp_telefon = preparer.telephone;
    return sums;
}

PrintJob vat_return_print(const VatReturn& r) {
    PrintJob job(r.vzor == 17 ? "r4dane17" : "r4dane18");
    // Each row goes to the layout under its own name, so a renamed row has to be renamed in the
    // layouts too.
    for (const auto& [name, value] : r.rows)
        job.value(name, value);
    job.value("koef_z", r.koef_z)
        .value("koef_v", r.koef_v)
        .value("vzor_text", "Vzor č. " + QString::number(r.vzor))
        .value("qqood", r.periods.from)
        .value("qqodo", r.periods.to)
        .value("dp_druh", static_cast<int>(r.dp_druh))
        .value("dp_platce", r.dp_platce)
        .value("napr", r.napr)
        .value("napm", r.napm.trimmed())
        .value("napq", r.napq)
        .value("napobd_od", r.napobd_od)
        .value("napobd_do", r.napobd_do)
        .value("dp_dat", r.dp_dat)
        .value("nap_kod", r.nap_kod.trimmed())
        .value("udaje_ne", r.udaje_ne)
        .value("dp_sestavil", r.dps_pri.trimmed() + " " + r.dps_jme.trimmed())
        .value("dp_telefon", r.dp_telefon);
    return job;
}

// Overwrites the row settings of received kinds with PDP_ANO, whatever they held. Output goes to
// rows 10 and 11, deduction to 43 and 44, all values that ReturnSums accepts for those settings.
// VYP_DPH is not touched, and add() assesses output tax only where it is set.
void set_reverse_charge_rows(Kh& kh) {
    Table& kinds = kh.table(DANDOK::table);
    for (Row kind : kinds.rows([](const Row& row) { return row[DANDOK::SMEDD] == "N" && row[DANDOK::PDP_ANO]; })) {
        kind.set(DANDOK::R9_PR0, 0)
            .set(DANDOK::R9_PR1, 11)
            .set(DANDOK::R9_PR2, 10)
            .set(DANDOK::R9_OD0, 0)
            .set(DANDOK::R9_OD1, 44)
            .set(DANDOK::R9_OD2, 43);
        kinds.update(kind);
    }
}

}
