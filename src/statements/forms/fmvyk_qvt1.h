#pragma once

#include "statements/user_reports.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

class ComboBox;

/// Keeps the list of ledger reports that the user defines, and lets the user add one and set its rows.
class FmVykQvt1 final : public FrmParent {
public:
    explicit FmVykQvt1(Station& station);

private:
    bool usefiles() override;
    void nastavit();
    void novy_vykaz();
    void vytvorit_kopii();
    std::optional<QString> asked_name(const QString& proposed);
    void show_added(const UserReport& report);
    void show_list();

    std::vector<UserReport> la_vykazy_;
    QString id_vykaz_;
    int obdobi1_ = 0;
    int obdobi2_ = 0;
    ComboBox* list_ = nullptr;
};

/// Lets the user edit the rows of a report. True when they are to be saved.
bool fmvyk_qvt2(Kh& kh, MemoryRows& rows);

}
