#pragma once

#include <QString>

#include <vector>

namespace vorn {

class Kh;

/// How the user has arranged one column of a grid.
struct ColumnLayout {
    /// Counted from 1.
    int position;
    int width;
    bool visible;

    bool operator==(const ColumnLayout&) const = default;
};
/// The columns in the order of their declaration.
using GridLayout = std::vector<ColumnLayout>;

QString layout_text(const GridLayout& layout);
/// Pieces that make no sense, or that name a column the grid lacks, are skipped.
void apply_layout_text(const QString& text, GridLayout& layout);

/// Where a user's layout of one grid is kept: in CFG_FORM, or in the user's INI file when the firm lacks that table.
struct LayoutStore {
    QString form_name;
    /// In CFG_FORM it takes the place of the form's name, unless it is blank.
    QString cfg_name;
    QString grid_name;

    /// Empty when none is stored.
    QString load(Kh& kh) const;
    void save(Kh& kh, const QString& text) const;
};

}
