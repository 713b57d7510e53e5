#pragma once

#include "ui/logic/user_filter.h"

namespace vorn {

class Kh;

/// The filters of one list: those that the program offers, and those that the firm's users keep in FILTRY.
class KhFiltr {
public:
    /// One line of the filter bar's list.
    struct Entry {
        QString text;
        /// Negative for a program filter, 0 for the line that starts a new one.
        int id;
    };

    explicit KhFiltr(Kh& kh) : kh_(kh) {}

    /// The key that parts this list's stored filters from those of other lists; at most ten characters.
    QString form;

    /// Adds to the fields that conditions can be built on.
    void napln(const std::vector<FilterField>& fields);
    /// Adds a program filter after "VŠE", which every list has.
    void naplnp(const QString& description, RowFilter condition);
    const std::vector<FilterField>& fields() const { return fields_; }

    std::vector<Entry> nast_filtry() const;
    /// What an entry selects, a stored filter with its stored values.
    Selection selection(int id) const;

    /// A new filter when none is stored under the id. Conditions on fields that the list lacks are dropped.
    UserFilter otevrit(int id) const;
    /// Gives a new filter its id. A filter without conditions is removed.
    void ulozit(UserFilter& filter, bool as_new = false);
    void smazat(int id);

private:
    void ulozitp(const UserFilter& filter, int index, Row& row) const;

    Kh& kh_;
    std::vector<FilterField> fields_;
    std::vector<Selection> filtryp_{{{}, "VŠE"}};
};

}
