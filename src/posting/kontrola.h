#pragma once

#include "frame/chart_of_accounts.h"

#include <QString>

namespace vorn {

class Kh;

/// Where an amount is posted: account, cost centre and job.
struct Assignment {
    int ucet = 0;
    int str = 0;
    QString zak = {};

    bool operator==(const Assignment&) const = default;
};

/// The cost-centre and job rule of every posting line. An account that is not kept by centres goes to the firm's
/// overhead centre, one that is not kept by jobs loses its job, and a firm that uses neither gets neither.
Assignment with_account_rules(Kh& kh, const Assignment& wanted);

/// Checks a posting line against the chart of accounts, the cost centres and the jobs. It shows nothing.
class Kontrola {
public:
    enum class Fault { None, Account, Centre, Job, ClosedJob };

    explicit Kontrola(Kh& kh) : kh_(kh) {}

    /// A line that passes is left with the centre and job that its account allows; one that fails is left alone.
    bool ok(Assignment& line);

    // Of the last check.
    Fault fault() const { return fault_; }
    const QString& hlaseni() const { return hlaseni_; }

private:
    bool fail(Fault fault, const QString& message);

    Kh& kh_;
    Fault fault_ = Fault::None;
    QString hlaseni_;
};

}
