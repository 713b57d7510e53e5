#pragma once

#include <QStringList>

namespace vorn {

class Kh;
class Paths;
class Station;
class Table;

/// What the start dialog of the year transition asks. The new installation's folders are the station's own.
struct TransitionChoice {
    QString s_rok;            ///< The old year, named by the old folders' picker.
    bool iq_cis = true;       ///< Settings, code lists and counters.
    bool iq_pokl = true;      ///< Cash documents of the new year.
    bool iq_bank = true;      ///< Bank items of the new year.
    bool iq_fa = true;        ///< Open invoices and those of the new year, staging and issued documents.
    bool iq_struktury = true; ///< First repair the new installation and take over its settings tables.
    QString dir_s_uz;         ///< The old installation's settings folder.
    QString dir_s;            ///< The old installation's data folder.
    int uobdobi = 201312;     ///< The last period of the old year; shown only.
    int nobdobi = 201401;     ///< The first period of the new year: the threshold of everything carried.
};

/// What the run needs from the windows above it.
class TransitionViews {
public:
    virtual ~TransitionViews() = default;
    /// Shows the table's rows for editing and returns when the user closes the window. No fields: all of them.
    virtual void edit_table(Kh& kh, Table& table, const QStringList& fields) = 0;
};

/// Makes the installation's folders in the program folder where they are missing, and takes the folders saved there.
void prepare_installation(Station& station);
/// What the start dialog offers. The years follow from the working date: the year of the date is the new one, and in
/// December the coming year is. The old folders are those of the installation that lies beside this one under the
/// same name with the old year in place of the new, when there is one; otherwise they are left for the user to pick.
TransitionChoice default_choice(const Station& station);

/// Runs the year transition as chosen. It only reads the old installation. A table without which the run cannot go on
/// ends it with a stop box; what is written by then stays, but a table that somebody holds open in the old year is
/// found before anything is written.
void prevod(Kh& kh, const TransitionChoice& choice);

}
