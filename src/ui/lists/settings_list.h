#pragma once

#include "platform/xbase/declaration.h"
#include "ui/controls/containers.h"
#include "ui/grid/kh_grid.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// What makes one list of settings differ from the others.
struct SettingsListPlan {
    GridColumns columns;
    /// The controls of the detail page, bound to the window's copy of the current setting.
    Controls detail;
    /// Buttons after the save button and the steps on the detail page.
    Controls more_buttons;
    /// Asked before a new setting is added: "Založit nový import z banky ?".
    QString add_question;
    /// The field that names a setting in the question before it is deleted.
    AnyField name;
    /// Whether the question before a new setting offers Yes first, and the one before a deletion.
    bool add_yes_first = false;
    bool remove_yes_first = false;
};

/// The window of the settings of one kind that share a table with others: a list, and the detail of the current
/// setting, which is the window's own copy until the save button writes it back. The rows are written by the
/// subsystem's logic, which the window reaches through the four hooks below.
class SettingsList : public FrmParent {
protected:
    /// The list shows the rows of `table` that `belongs` accepts.
    SettingsList(Station& station, const TableDeclaration& table, RowFilter belongs);

    void declare(SettingsListPlan plan);

    /// Copies the current row into the detail; with no row, clears the detail.
    virtual void load() = 0;
    /// Writes the detail into the stored row of the setting it shows, which another station may have deleted. False
    /// when nothing was written: the window stays on the detail, which shows what the hook left in it.
    virtual bool store(const Row& stored) = 0;
    /// Adds a setting and answers its record number.
    virtual int add_setting() = 0;
    virtual void remove_setting(const Row& stored) = 0;

    Cursor& settings;
    /// The stored row of the setting that the detail shows, also where the list has since dropped it because another
    /// station deleted it; nothing when the detail shows none.
    std::optional<Row> shown_row() const;

private:
    /// Loads the current row into the detail, which then shows that setting.
    void show_current();
    void save();
    void step(int direction);
    void add_new();
    void remove();

    /// The record of the setting that the detail shows; 0 for none.
    RecordNumber shown_ = 0;
    KhGrid* grid_ = nullptr;
    FormPage* detail_page_ = nullptr;
    QString add_question_;
    AnyField name_{"", FieldType::Text, 0};
    bool add_yes_first_ = false;
    bool remove_yes_first_ = false;
};

}
