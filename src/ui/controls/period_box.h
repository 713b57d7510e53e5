#pragma once

#include "ui/controls/box.h"
#include "ui/controls/containers.h"

namespace vorn {

/// The limits of a period box. A bound up to 100 is a month of every year; a higher one is a period YYYYMM.
struct PeriodBounds {
    int obd_min = 1;
    int obd_max = 12;

    int next(int period) const;
    int previous(int period) const;
    int clamped(int period) const;
};

/// The box for an accounting period YYYY/MM, whose arrows step through the months and across years.
class KhObdobi final : public DeclaredBox<KhObdobi> {
public:
    KhObdobi(QString caption, Binding binding);
    KhObdobi& bounds(int obd_min, int obd_max) { return bounds_ = {obd_min, obd_max}, *this; }

private:
    bool check(Key key) override;
    void step(int direction) override;

    PeriodBounds bounds_;
};

KhObdobi& period(QString caption, Binding binding);

/// Two boxes with a dash between. Leaving one beyond the other moves the other along.
FormRow& from_to(Box& from, Box& to);
FormRow& periods(QString caption, Binding from, Binding to, PeriodBounds bounds = {});

}
