/*
 * Selects records from the cash, bank and invoice tables into sorted rows in memory and words the
 * captions that go with them. AdvanceDocuments merges two books into the one layout of DAND0,
 * while CreditNotes copies whole invoice records and adds a group number. Rows and captions are
 * worked out separately from the same members, so these must not change between the calls or the
 * text no longer fits the rows.
 */
#include "vat/tax_lists.h"

#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

QString period_text(int period) {
    return format(Decimal(period), "9999/99");
}

/// "2014/03", or from-to when the first is before the last.
QString range_text(const QString& name, const QString& from, const QString& to, bool is_range) {
    return is_range ? from + "<=" + name + "<=" + to : name + "=" + from;
}

constexpr auto uplat = fields::number("UPLAT", 1);

}

MemoryRows AdvanceDocuments::rows(Kh& kh) const {
    MemoryRows overview(DAND0::columns);
    // A filter that is not set admits everything, and both set filters must agree. The limits are
    // inclusive at both ends.
    const auto admits = [&](int period, const Date& day) {
        return (!periods || periods->contains(period)) && (!days || (day >= days->first && day <= days->second));
    };
    if (cash)
        kh.table(POKLADNA::table).scan([&](const Row& row) {
            // A movement without a registration number is left out even when its type is that of a
            // tax document.
            if (row[POKLADNA::TYPPO] != payment_type::tax_document || row[POKLADNA::CDDPO] == 0 ||
                !admits(row[POKLADNA::OBDPO], row[POKLADNA::DATPO]))
                return;
            // The cash desk's fields have other names than those of DAND0, so each is carried over
            // by hand. The amount is receipt less payment: a receipt of 500 gives 500, a payment
            // of 200 gives -200.
            overview.append(overview.blank()
                                .set(DAND0::CDDPL, row[POKLADNA::CDDPO])
                                .set(DAND0::OBDPL, row[POKLADNA::OBDPO])
                                .set(DAND0::BP, "P")
                                .set(DAND0::OZNPL, row[POKLADNA::OZNPO])
                                .set(DAND0::CVUPL, row[POKLADNA::CVUPO])
                                .set(DAND0::DATPL, row[POKLADNA::DATPO])
                                .set(DAND0::CASPL, row[POKLADNA::CASPOP] - row[POKLADNA::CASPOV])
                                .set(DAND0::CFMPL, row[POKLADNA::CFMPO])
                                .set(DAND0::ADRPL, row[POKLADNA::NAZPO])
                                .set(DAND0::CISPL, row[POKLADNA::CISPO])
                                .set(DAND0::CASPL0, row[POKLADNA::CASPO0])
                                .set(DAND0::CASPL1, row[POKLADNA::CASPO1])
                                .set(DAND0::CASPL2, row[POKLADNA::CASPO2])
                                .set(DAND0::DANPL1, row[POKLADNA::DANPO1])
                                .set(DAND0::DANPL2, row[POKLADNA::DANPO2]));
        });
    if (bank)
        kh.table(PLATBY::table).scan([&](const Row& row) {
            if (row[PLATBY::TYPPL] != payment_type::tax_document || row[PLATBY::CDDPL] == 0 ||
                !admits(row[PLATBY::OBDPL], row[PLATBY::DATPL]))
                return;
            // The bank record shares its field names with DAND0, so a copy brings them over; the
            // book mark and the account still have to be set.
            overview.append(overview.blank().copy_from(row).set(DAND0::BP, "B").set(DAND0::OZNPL, row[PLATBY::BANPL]));
        });
    // Sorting comes last because it interleaves cash and bank documents into one series of
    // numbers.
    overview.sort({DAND0::CDDPL});
    return overview;
}

QString AdvanceDocuments::napis() const {
    QStringList parts;
    if (cash)
        parts << "POKL.";
    if (bank)
        parts << "BANKA";
    if (periods)
        parts << range_text("OBDOBĺ", period_text(periods->from), period_text(periods->to),
                            periods->from < periods->to);
    if (days)
        parts << range_text("DATUM", days->first.to_text(), days->second.to_text(), days->first < days->second);
    return parts.join(" & ");
}

MemoryRows CreditNotes::rows(Kh& kh) const {
    // An upper limit below the lower one, such as an unset 0, narrows the range to the single
    // period `from`. period_text() applies the same rule, so the caption agrees.
    const PeriodRange range{periods.from, std::max(periods.from, periods.to)};
    std::vector<AnyField> columns(std::begin(FAKTURY::columns), std::end(FAKTURY::columns));
    columns.push_back(uplat);
    MemoryRows notes(columns);
    const auto posted = [&](const Row& row) { return range.contains(row[FAKTURY::OBDFA]); };
    const auto claimed = [&](const Row& row) { return range.contains(row[FAKTURY::DDOBDFA]); };
    kh.table(FAKTURY::table).scan([&](const Row& stored) {
        if (stored[FAKTURY::SMEFA] != "O" || stored[FAKTURY::DOBROPIS] <= 0)
            return;
        // All takes a note when either period lies in the range. The other two selections are
        // exclusive: a note with both periods in the range is neither Posted nor Claimed.
        const bool taken = vyber == All      ? posted(stored) || claimed(stored)
                           : vyber == Posted ? posted(stored) && !claimed(stored)
                                             : claimed(stored) && !posted(stored);
        if (!taken)
            return;
        // Works on a copy, so the VAT period filled in below reaches the listing but not the
        // stored invoice.
        Row note = notes.blank().copy_from(stored);
        // A verified credit note without a VAT period of its own is claimed when it is posted.
        if (note[FAKTURY::DOBROPIS] == 2 && note[FAKTURY::DDOBDFA] == 0 && note[FAKTURY::DDPRIZ] == 0)
            note.set(FAKTURY::DDOBDFA, note[FAKTURY::OBDFA]);
        // The group is judged after the VAT period has been filled in. With the range 201403, a
        // note with DOBROPIS 2 posted in 201403 and without a VAT period or DDPRIZ becomes group
        // 1.
        note.set(uplat, posted(note) && claimed(note) ? 1 : posted(note) ? 2 : 3);
        notes.append(note);
    });
    notes.sort({uplat, FAKTURY::DDDFA, FAKTURY::DUZPFA, FAKTURY::PRIFA});
    return notes;
}

// The member hides the free function of the same name, hence the qualified calls.
QString CreditNotes::period_text() const {
    const int last = std::max(periods.from, periods.to);
    return periods.from == last ? vorn::period_text(periods.from)
                                : vorn::period_text(periods.from) + "-" + vorn::period_text(last);
}

QString CreditNotes::nadpis() const {
    switch (vyber) {
    case Posted:
        return "Dobropisy zaúčtované v období: " + period_text();
    case Claimed:
        return "Dobropisy uplatněné v období: " + period_text();
    default:
        return "Dobropisy uplatněné nebo zaúčtované v období: " + period_text();
    }
}

// Takes the UPLAT value of a group, not a Selection: 1 here means posted and claimed, whereas All
// means either of them.
QString CreditNotes::anadpis(int group) const {
    switch (group) {
    case 1:
        return "Dobropisy uplatněné a zaúčtované v období: " + period_text();
    case 2:
        return "Dobropisy zaúčtované v období: " + period_text() + ", ale neuplatněné";
    default:
        return "Dobropisy uplatněné v období: " + period_text() + ", ale zaúčtované v jiném";
    }
}

}
