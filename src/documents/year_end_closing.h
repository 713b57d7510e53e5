#pragma once

#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;
class Table;

/// The four accounts of a closing: the opening and the closing balance account, the profit and loss account and the
/// result awaiting approval.
struct ClosingAccounts {
    int u701 = 0;
    int u702 = 0;
    int u710 = 0;
    int u431 = 0;
};

/// 961, 962, 963 and 931 for a non-profit firm, else 701, 702, 710 and 431; each its first analytic account.
ClosingAccounts default_closing_accounts(Kh& kh);

/// Closes the previous year from its ledger, whose folder the firm settings name, and opens this one: the opening
/// balance becomes document 0 of this year and, when `zauctovat` (posting in the previous year) is set, the closing
/// entries become document 99999 of the previous year. Both years are written in one save, or neither is.
class YearEndClosing {
public:
    YearEndClosing(Kh& kh, bool zauctovat);

    ClosingAccounts accounts;
    /// DAT, DATUSKUT, UCTOVAL, ZAUCT and ODPOVED of both headers.
    Row lodoklad;

    /// True when both documents were stored; any refusal has been shown.
    bool uzaverka();
    bool zauctovat() const { return zauctovat_; }

    /// The lines of the last run, in the order in which they were stored (UCET, STR, ZAK, MD, DAL, SPARZN, SPARID).
    const MemoryRows& closing_lines() const { return uzaver_; }
    const MemoryRows& opening_lines() const { return pocatek_; }

private:
    struct Balance;
    struct Totals;
    /// An opening line of this year worth keeping: one that is paired or carries a pairing mark.
    struct KeptLine {
        Row line;
        bool pouzito = false;
    };
    /// The tables of the previous year that the closing writes, held from before anything is computed.
    struct PreviousYear {
        Table* draft = nullptr;
        Table* old_headers = nullptr; ///< Only when the closing is posted and the previous year keeps headers.
    };

    std::optional<PreviousYear> open_previous_year();
    void keep_paired_opening_lines();
    std::vector<Balance> previous_balances();
    void carry_rules(std::vector<Balance>& balances);
    Totals totals(const std::vector<Balance>& balances) const;
    void compute_closing(const Totals& sums);
    void compute_opening(const Totals& sums);
    void add_uzaver(int account, int centre, const Decimal& md, const Decimal& dal);
    void add_pocatek(int account, int centre, const QString& job, const Decimal& md, const Decimal& dal,
                     const QString& mark);
    void add_line(MemoryRows& lines, int account, int centre, const QString& job, const Decimal& md, const Decimal& dal,
                  const QString& mark, bool paired);
    bool is_balanced(const MemoryRows& lines, const QString& name);
    /// Names the accounts of the closing lines that the previous year's analytic chart lacks, and refuses.
    bool closes_onto_old_chart(const Table& old_analytic);
    void store(Table* previous_headers);
    void store_closing(Table* previous_headers);
    QString store_opening();
    void add_carried_accounts();

    Kh& kh_;
    bool zauctovat_;
    QString folder_;
    Decimal suma_md_;
    Decimal suma_dal_;
    std::vector<KeptLine> kept_;
    MemoryRows uzaver_;
    MemoryRows pocatek_;
};

}
