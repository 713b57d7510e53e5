// The carry-over of settings, code lists and counters into the new year, and the conversion of account numbers.

#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/blokypoh.h"
#include "dictionary/ccenik.h"
#include "dictionary/cfg_form.h"
#include "dictionary/dandok.h"
#include "dictionary/danej.h"
#include "dictionary/do_vzory.h"
#include "dictionary/dod.h"
#include "dictionary/dod_xml.h"
#include "dictionary/dodf.h"
#include "dictionary/dodn.h"
#include "dictionary/drudokl.h"
#include "dictionary/drufakt.h"
#include "dictionary/fa_poc.h"
#include "dictionary/fa_vzory.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/faktvz.h"
#include "dictionary/filtry.h"
#include "dictionary/firmy.h"
#include "dictionary/meny.h"
#include "dictionary/mrcesty.h"
#include "dictionary/nast_vf.h"
#include "dictionary/nastimp.h"
#include "dictionary/opisy.h"
#include "dictionary/ost_akce.h"
#include "dictionary/pdp_cis.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/predkb.h"
#include "dictionary/prg_nast.h"
#include "dictionary/soubory.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uctyb.h"
#include "dictionary/udod.h"
#include "dictionary/uhradyk.h"
#include "dictionary/uhradyo.h"
#include "dictionary/uzakaz.h"
#include "dictionary/uzivatel.h"
#include "dictionary/vstup.h"
#include "dictionary/vykazy.h"
#include "frame/account_numbers.h"
#include "frame/kh.h"
#include "yeartransition/transition_run.h"

namespace vorn {
namespace {

/// A window that the user edits a carried table in before the run goes on.
enum class View { None, AllFields, ImportFields };

/// One carried code list: what the new year changes in it, and how much the run depends on it.
struct CarriedTable {
    const TableDeclaration* table;
    /// The run cannot go on without it: a failed copy ends the run.
    bool stops = false;
    /// When the old year has no such table, its changes are made on the new installation's own rows.
    bool own_rows = false;
    // Works on the rows in memory before they are written. Null carries the table over as it is.
    void (*change)(TransitionRun& run, std::vector<Row>& rows) = nullptr;
    View view = View::None;
};

void for_each_row(std::vector<Row>& rows, const std::function<void(Row&)>& change) {
    std::ranges::for_each(rows, change);
}

// Changes only the first row. It also leaves the old year's periods in the run, where
// change_mrcesty picks them up, so DOD has to stand before MRCESTY in code_lists.
void change_dod(TransitionRun& run, std::vector<Row>& rows) {
    if (rows.empty())
        return;
    Row& dod = rows.front();
    const int nobdobi = run.choice.nobdobi;
    for (const auto* field : {&DOD::DOBD, &DOD::DOBDP, &DOD::DOBDB, &DOD::DOBDD, &DOD::DOBDO, &DOD::DOBDU,
                              &DOD::DOBDP_POR, &DOD::DOBDB_POR})
        dod.set(*field, nobdobi);
    // The whole-number division drops the last two digits, so 202401 becomes 202400.
    for (const auto* field : {&DOD::DOBDZP, &DOD::DOBDZB, &DOD::DOBDZO, &DOD::DOBDZD})
        dod.set(*field, nobdobi / 100 * 100);
    // The old periods must be read before DOBDU1 and DOBDU2 are overwritten below. They move to
    // DOBDS1 and DOBDS2, and adding 100 shifts the current pair by one year: 202301 becomes
    // 202401.
    run.mr_obdu1 = dod[DOD::DOBDU1];
    run.mr_obdu2 = dod[DOD::DOBDU2];
    dod.set(DOD::DOBDS1, run.mr_obdu1).set(DOD::DOBDS2, run.mr_obdu2);
    dod.set(DOD::DOBDU1, run.mr_obdu1 + 100).set(DOD::DOBDU2, run.mr_obdu2 + 100);
    dod.set(DOD::DSFAD, 1).set(DOD::DSFAO, 1).set(DOD::DCDOK, 1).set(DOD::DCZAPOC, 1);
    // The two arrays are matched by position: DSD1 gets 15, DSD2 gets 21, and so on to DSD6 with
    // 19. A rate added to one needs its field in the other and a new loop limit.
    const int rates[] = {15, 21, 14, 20, 10, 19};
    const Field<Decimal>* rate_fields[] = {&DOD::DSD1, &DOD::DSD2, &DOD::DSD3, &DOD::DSD4, &DOD::DSD5, &DOD::DSD6};
    for (int rate = 0; rate < 6; ++rate)
        dod.set(*rate_fields[rate], Decimal(rates[rate]));
    dod.set(DOD::DCKNIHAS, run.kh.paths().stored_folder(run.dir_s));
    dod.set(DOD::VER_STRU, verze_struktur).set(DOD::POSL_DOKL, QString());
    // The copy waits here for the user, who is offered the old caption. When the prompt gives back
    // no text, FMTEXT is emptied.
    const auto caption = run.kh.prompts().ask_text({"Název okna:", "OK", dod[DOD::FMTEXT], 12});
    dod.set(DOD::FMTEXT, caption.value_or(QString()));
}

void change_dodf(TransitionRun&, std::vector<Row>& rows) {
    // The counters start from these fixed numbers, whatever the old year had reached.
    for_each_row(rows, [](Row& dodf) {
        dodf.set(DODF::DFAK, qint64(214001)).set(DODF::DFAZ, qint64(2148001)).set(DODF::DFAP, qint64(2149001));
        dodf.set(DODF::DCDDPL, qint64(1));
    });
}

// Lifts outdated rates to the next current one: 19 and 20 become 21, 10 and 14 become 15. Zero,
// 15, 21 and anything above stay as they are, so a second pass changes nothing.
void change_ccenik(TransitionRun&, std::vector<Row>& rows) {
    for_each_row(rows, [](Row& item) {
        const Decimal rate = item[CCENIK::CSAZ];
        if (rate > 15 && rate < 21)
            item.set(CCENIK::CSAZ, Decimal(21));
        else if (rate > 0 && rate < 15)
            item.set(CCENIK::CSAZ, Decimal(15));
    });
}

// Adds the two kinds of the reverse charge when the old list lacks them. Rows already there are
// not touched, even if their return rows differ from those set here.
void change_dandok(TransitionRun& run, std::vector<Row>& rows) {
    const auto has_kind = [&](const QString& kind) {
        // Trimmed, so that a code padded with blanks still counts as present and no second row is
        // added.
        return std::ranges::any_of(rows, [&](const Row& row) { return row[DANDOK::DRUDD].trimmed() == kind; });
    };
    // The new year's table must be open under the alias NOVY while a change runs, because blank
    // rows are taken from it.
    Table& dandok = *run.kh.session().find("NOVY");
    if (!has_kind("AP"))
        rows.push_back(dandok.blank()
                           .set(DANDOK::DRUDD, "AP")
                           .set(DANDOK::NAZDD, "Nákup-režim PDP")
                           .set(DANDOK::SMEDD, "N")
                           .set(DANDOK::PDP_ANO, true)
                           .set(DANDOK::VYP_DPH, true)
                           .set(DANDOK::R9_PR1, 44)
                           .set(DANDOK::R9_PR2, 43)
                           .set(DANDOK::R9_OD1, 11)
                           .set(DANDOK::R9_OD2, 10));
    if (!has_kind("BP"))
        rows.push_back(dandok.blank()
                           .set(DANDOK::DRUDD, "BP")
                           .set(DANDOK::NAZDD, "Prod.-režim PDP")
                           .set(DANDOK::SMEDD, "P")
                           .set(DANDOK::PDP_ANO, true)
                           .set(DANDOK::R9_PR0, 25)
                           .set(DANDOK::R9_PR1, 25)
                           .set(DANDOK::R9_PR2, 25));
}

void change_pdp_cis(TransitionRun& run, std::vector<Row>& rows) {
    // Only an empty list gets the two default rows; a list with entries of its own is carried
    // unchanged.
    if (!rows.empty())
        return;
    const Table& kinds = *run.kh.session().find("NOVY");
    rows.push_back(kinds.blank()
                       .set(PDP_CIS::ID_PLN, 1)
                       .set(PDP_CIS::KOD_PLN, "4")
                       .set(PDP_CIS::NAZEV, "stav.,mont.práce")
                       .set(PDP_CIS::JEDNOTKA, ""));
    rows.push_back(kinds.blank()
                       .set(PDP_CIS::ID_PLN, 2)
                       .set(PDP_CIS::KOD_PLN, "5")
                       .set(PDP_CIS::NAZEV, "dle přílohy č.5")
                       .set(PDP_CIS::JEDNOTKA, "kilogram"));
}

// An empty list gets one general kind, and otherwise the number of each kind goes back to zero.
// The table is not marked own_rows, so this runs only on rows being copied from the old year.
void change_drudokl(TransitionRun& run, std::vector<Row>& rows) {
    if (rows.empty())
        rows.push_back(
            run.kh.session().find("NOVY")->blank().set(DRUDOKL::DRUH, "OD").set(DRUDOKL::NAZEV, "Ostatní doklady"));
    else
        for_each_row(rows, [](Row& kind) { kind.set(DRUDOKL::CISLO, qint64(0)); });
}

void change_pokl(TransitionRun& run, std::vector<Row>& rows) {
    for_each_row(rows, [&](Row& desk) {
        desk.set(POKL::CISPOP, qint64(0)).set(POKL::CISPOV, qint64(0));
        desk.set(POKL::OBDJP, run.choice.nobdobi).set(POKL::OBDJP_POR, run.choice.nobdobi);
    });
}

void change_uctyb(TransitionRun& run, std::vector<Row>& rows) {
    for_each_row(rows, [&](Row& account) {
        account.set(UCTYB::OBDJB, run.choice.nobdobi).set(UCTYB::OBDJB_POR, run.choice.nobdobi);
        // The year's closing figure becomes the opening one: ZUSTUC goes to POC_ROK. The second
        // pair is carried only where CIZMUC is set; other accounts keep the POC_ROKM they had.
        account.set(UCTYB::POC_ROK, account[UCTYB::ZUSTUC]);
        if (account[UCTYB::CIZMUC])
            account.set(UCTYB::POC_ROKM, account[UCTYB::ZUSTMUC]);
    });
}

void change_drufakt(TransitionRun& run, std::vector<Row>& rows) {
    for_each_row(rows, [&](Row& kind) { kind.set(DRUFAKT::CISFA, 0).set(DRUFAKT::OBDJF, run.choice.nobdobi); });
}

// Adds one row that leads back to the year just left, beside the rows of earlier years. The
// periods come from change_dod, and 202301 / 100 gives the year 2023. The folder is the same one
// that change_dod writes to DCKNIHAS.
void change_mrcesty(TransitionRun& run, std::vector<Row>& rows) {
    rows.push_back(run.kh.session()
                       .find("NOVY")
                       ->blank()
                       .set(MRCESTY::MROK, run.mr_obdu1 / 100)
                       .set(MRCESTY::MCESTA, run.kh.paths().stored_folder(run.dir_s))
                       .set(MRCESTY::DOBDU1, run.mr_obdu1)
                       .set(MRCESTY::DOBDU2, run.mr_obdu2));
}

// The order is that of the carry-over. Tags live in memory, so no table needs reindexing after its copy.
const CarriedTable code_lists[] = {
    {&DOD::table, true, false, change_dod},
    {&DODF::table, true, false, change_dodf},
    {&FILTRY::table},
    {&CFG_FORM::table},
    {&UDOD::table},
    {&DODN::table},
    {&DOD_XML::table},
    {&MENY::table},
    {&AFM::table},
    {&FAKTVZ::table},
    {&CCENIK::table, true, false, change_ccenik},
    {&PREDKB::table},
    {&UHRADYK::table},
    {&DANEJ::table},
    {&VSTUP::table, false, false, nullptr, View::AllFields},
    {&NAST_VF::table, false, false, nullptr, View::AllFields},
    {&SYUCTY::table},
    {&ANUCTY::table},
    {&STR::table},
    {&UZAKAZ::table},
    {&DANDOK::table, true, false, change_dandok},
    {&PDP_CIS::table, false, true, change_pdp_cis},
    {&DRUDOKL::table, false, false, change_drudokl},
    {&VYSL1::table},
    {&VYSL2::table},
    {&ROZV1::table},
    {&ROZV2::table},
    {&CFLOW1::table},
    {&CFLOW2::table},
    {&POKL::table, false, true, change_pokl},
    {&UCTYB::table, false, true, change_uctyb},
    {&DRUFAKT::table, false, true, change_drufakt},
    {&NASTIMP::table, false, false, nullptr, View::ImportFields},
    {&FA_VZORY::table},
    {&DO_VZORY::table},
    {&OST_AKCE::table},
    {&BLOKYPOH::table},
    {&MRCESTY::table, false, true, change_mrcesty},
};

/// The year's changes made on the rows that the new installation has of its own.
void change_own_rows(TransitionRun& run, const CarriedTable& carried) {
    // The attempted copy may have left tables open, so all are closed before the new one is opened
    // again.
    run.kh.session().close_all();
    Table& novy = run.open_new(*carried.table, false);
    try {
        std::vector<Row> rows = novy.rows();
        carried.change(run, rows);
        // The change has already run in memory, so the transaction covers only the writes. A row
        // with number 0 came from blank() and is appended; a stored row is written only if the
        // change altered it. The commit comes after the last row, and an error on the way goes to
        // stop_at with the table's name.
        Transaction transaction(run.kh.session());
        for (Row& row : rows)
            if (row.number() == 0)
                novy.append(row);
            else if (row.is_changed())
                novy.update(row);
        transaction.commit();
    } catch (const Error& error) {
        stop_at(*carried.table, error);
    }
}

// Needs NOVY still open from the copy, so it has to be called before close_all. Without plugged-in
// views it does nothing, and the run goes on with no window.
void show_for_editing(TransitionRun& run, const CarriedTable& carried) {
    auto* views = run.kh.plugged<TransitionViews>();
    Table* novy = run.kh.session().find("NOVY");
    if (!views || !novy)
        return;
    // Only ImportFields names its columns; for AllFields the list stays empty.
    const QStringList fields = carried.view == View::ImportFields
                                   ? QStringList{"NAZEV", "TYPIMP", "SOUBEX", "SOUBVF", "SOUBUC"}
                                   : QStringList();
    views->edit_table(run.kh, *novy, fields);
}

// A missing old file gives a notice and the run goes on with the next table. The window opens only
// after a whole copy, and only when shown is set.
void take_settings_table(TransitionRun& run, const TableDeclaration& table, const char* file,
                         const std::function<void(std::vector<Row>&)>& change, bool shown) {
    if (!run.old_exists(table)) {
        run.kh.notice("Není soubor " + run.kh.paths().shown_file(run.dir_s_uz) + file);
        return;
    }
    // The copy leaves the rows marked as deleted behind, so it is packed as well.
    if (run.xappe(table, change) == Copied::Whole && shown)
        show_for_editing(run, {&table, false, false, nullptr, View::AllFields});
}

}

void carry_settings_tables(TransitionRun& run, bool iq_uzivatel, bool iq_prgn, bool iq_firmy) {
    if (iq_uzivatel)
        take_settings_table(run, UZIVATEL::table, "uzivatel.dbf", {}, false);
    if (iq_prgn)
        take_settings_table(
            run, PRG_NAST::table, "prg_nast.dbf",
            [](std::vector<Row>& rows) {
                // The copied row would otherwise bring along the settings version of the old
                // installation.
                for_each_row(rows, [](Row& row) { row.set(PRG_NAST::STRU_NAST, verze_nastaveni); });
            },
            false);
    if (iq_firmy)
        take_settings_table(run, FIRMY::table, "firmy.dbf", {}, true);
    // Closing waits until here because the window for FIRMY edits the table that the copy left
    // open.
    run.kh.session().close_all();
}

// Takes the tables strictly in the order of code_lists. A copy that is not whole has one of three
// outcomes: DOD ends the run, POKL gets its changes on the new installation's own rows, and FILTRY
// is passed over without a message.
void carry_code_lists(TransitionRun& run) {
    run.kh.notice("Číselníky");
    for (const CarriedTable& carried : code_lists) {
        // Some tables have no change, so the test for null sits in this wrapper and xappe can be
        // called the same way for all.
        const auto change = [&](std::vector<Row>& rows) {
            if (carried.change)
                carried.change(run, rows);
        };
        const Copied copied = run.xappe(*carried.table, change);
        if (copied != Copied::Whole && carried.stops) {
            // The throw skips the close_all at the end of the function, so the tables are closed
            // here first.
            run.kh.session().close_all();
            throw TransitionStop(QString("Soubor ") + carried.table->alias + " - Převod se nazdařil.");
        }
        // The user edits the table before the next one is copied, while it is still the one open
        // as NOVY.
        if (copied == Copied::Whole && carried.view != View::None)
            show_for_editing(run, carried);
        // Reached only by tables that do not stop the run. The change then works on what the new
        // installation already holds, so a change used with own_rows must suit both sources.
        if (copied != Copied::Whole && carried.own_rows && carried.change)
            change_own_rows(run, carried);
    }
    run.kh.session().close_all();
}

void prevest_ucty(TransitionRun& run) {
    run.kh.notice("Převádím bankovní účty");
    // The conversion gets only kh and not the run, so the tables the run had open are closed
    // before it starts. They are closed again afterwards, so that the next step starts with none
    // open.
    run.kh.session().close_all();
    convert_account_numbers(run.kh);
    run.kh.session().close_all();
}

}
