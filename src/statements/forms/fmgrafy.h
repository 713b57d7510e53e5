#pragma once

#include "statements/ledger_graphs.h"
#include "ui/windows/frm_parent.h"

class QChartView;

namespace vorn {

/// Draws a ledger indicator period by period, and keeps the pictures of graphs to print them several to a page.
class FmGrafy final : public FrmParent {
public:
    explicit FmGrafy(Station& station);
    ~FmGrafy() override;

private:
    /// A place for a picture, "2_1" to "4_4".
    struct Slot {
        QString name;
        QString file;
        QString title;
    };

    void vytvor_graf();
    void change_indicator();
    bool has_graph() const;
    QImage picture() const;
    /// Writes the graph into a new file of the scratch folder.
    QString picture_file() const;
    void do_schranky();
    void vytisknout();
    void uloz_jako();
    void uloz_obrazek(Slot& slot);
    void tisk_radku(int pictures);
    void smaz_obrazky(bool asking);
    bool may_close() override;

    LedgerGraphs graphs_;
    int typ_grafu_ = 1;
    bool monochrom_ = false;
    QChartView* view_ = nullptr;
    Control* synthetic_box_ = nullptr;
    Control* analytic_box_ = nullptr;
    bool drawn_ = false;
    std::vector<Slot> slots_;
};

}
