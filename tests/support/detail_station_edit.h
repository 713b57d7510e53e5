#pragma once

#include "support/two_station_cases.h"

#include <array>

namespace vorn {

/// The editor of a detail that a window copies from one row, such as a setting of a settings list, as the table of
/// two-station cases drives it: two of its text fields, and its save. A detail has no lines.
template <class Detail>
class DetailStationEdit : public StationEdit {
public:
    using Fields = std::array<QString Detail::*, 2>;
    using Save = std::function<bool(Kh& kh, int record, Detail& read, Detail& window)>;

    DetailStationEdit(Kh& kh, int record, Detail read, Fields fields, Save save)
        : kh_(kh), record_(record), read_(read), window_(std::move(read)), fields_(fields), save_(std::move(save)) {}

    QString field(int which) const override { return window_.*fields_[which]; }
    void set_field(int which, const QString& value) override { window_.*fields_[which] = value; }
    bool save() override { return save_(kh_, record_, read_, window_); }

    /// The two fields of a stored detail.
    static StoredEdit stored(const Detail& detail, Fields fields) {
        return {{detail.*fields[0], detail.*fields[1]}, {}};
    }

private:
    Kh& kh_;
    int record_;
    Detail read_;
    Detail window_;
    Fields fields_;
    Save save_;
};

}
