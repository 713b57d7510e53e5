#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

#include <optional>

namespace vorn {

class Kh;
struct Firm;

/// One point of a graph: a period with the year's value and the value a year earlier, in whole thousands.
namespace GRAF {
#define VORN_LIST(F) F(OBDOBI, number, 6) F(CASTKA, decimal, 14, 2) F(MCASTKA, decimal, 14, 2)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Graphs of ledger indicators, one value per period, over this year and the earlier years that MRCESTY lists. A
/// year's postings are summed by period, account and centre once, and each graph is drawn from those sums.
class LedgerGraphs {
public:
    enum class Values { Turnovers = 1, Cumulative };

    explicit LedgerGraphs(Kh& kh);
    ~LedgerGraphs();

    /// The 21 indicators as the list offers them.
    static QStringList indicators();
    /// "LED/14", "POČ/14".
    static QString nazev_mesice(int period);

    /// The graph's points; nothing when there is nothing to draw, having said why.
    std::optional<MemoryRows> vytvor_graf(Kh& kh);
    /// The title of the last graph.
    const QString& nadpis() const { return nadpis_; }

    int ukazatel = 1;
    int c_ucet = 0; ///< Synthetic for indicator 1, analytic for indicator 2.
    int c_str = 999;
    int obdobi1 = 0;
    int obdobi2 = 0;
    bool porovnat = false;
    Values obraty = Values::Turnovers;
    bool aktualizovat = false;
    bool oddelit_hr = true;

    /// The postings of one period, account and centre.
    struct Sums;

private:
    struct Year;

    bool counts(const Sums& row, const Firm& firm) const;
    bool negated(const Firm& firm) const;
    QString title(Kh& kh) const;
    std::map<int, Decimal> period_sums(const Firm& firm, const Year& year, bool cumulative) const;

    std::unique_ptr<Year> current_;
    std::vector<Year> earlier_;
    QString nadpis_;
};

}
