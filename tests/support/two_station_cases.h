#pragma once

#include "frame/shared_editor.h"
#include "platform/base/error.h"
#include "platform/xbase/transaction.h"
#include "support/books_check.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {

/// One station's editor of one record, as the table of two-station cases drives it. The cases edit two fields of
/// the record and, where it has them, its lines; each line stands for a small whole number that the editor maps to
/// what its lines hold (an amount, a quantity, a base).
class StationEdit {
public:
    virtual ~StationEdit() = default;

    /// The field 0 or 1 as the window shows it.
    virtual QString field(int which) const = 0;
    virtual void set_field(int which, const QString& value) = 0;
    /// The lines as the window shows them, in its order.
    virtual std::vector<int> lines() const { return {}; }
    /// Changes the line at the place, counted from 0.
    virtual void change_line(int, int) {}
    /// Adds a line as the window adds one.
    virtual void add_line(int) {}
    virtual void remove_line(int) {}
    /// Puts a line before the one at the place, as the window's "vložit" does; an editor whose window has no such
    /// command adds it after the others.
    virtual void insert_line(int, int value) { add_line(value); }
    /// Saves as the window's command does: true when stored.
    virtual bool save() = 0;
};

/// The record as it is stored.
struct StoredEdit {
    QStringList fields;
    std::vector<int> lines;
};

/// One change that a case makes at a station.
struct EditStep {
    enum Kind { SetField, ChangeLine, AddLine, RemoveLine, InsertLine } kind;
    int which = 0; ///< the field, or the line's place
    QString text;  ///< the field's value
    int value = 0; ///< the line's value
};
using EditSteps = std::vector<EditStep>;

/// A case: what the other stations store meanwhile, what this station edits, how it answers, and what is stored.
struct TwoStationCase {
    std::string name;
    EditSteps there;
    EditSteps here;
    /// The answers to the questions of this station's save, in turn; none when nothing is asked.
    std::vector<Answer> answers;
    bool saved = true;
    QStringList fields;
    std::vector<int> lines;
    /// Stored by the other station while the question stands.
    EditSteps during;
    /// A third station's edits, stored after the other station's.
    EditSteps third;
    /// The record removed at the other station before this one saves.
    bool removed = false;
    /// Stored by another station before this one opens the record.
    EditSteps before;
    /// The values of the lines that a case puts between others: an editor that stores a line only after the others
    /// (`puts_lines_between` false) is expected to hold them last, in this order.
    std::vector<int> inserted;
    /// Saved once more afterwards, answering these; the stored record is then the window's `second_fields` and
    /// `second_lines`.
    std::optional<std::vector<Answer>> second_save;
    QStringList second_fields;
    std::vector<int> second_lines;

    // A save that fails after its writes, and the record removed while the question stands.
    /// This station's save fails at its commit, after all its writes, as a full disk fails it: nothing is stored, and
    /// the window keeps what it held. `between` is then stored at the other station, before the second save.
    bool fails_after_writes = false;
    EditSteps between;
    /// The record removed at the other station while this station's question stands.
    bool removed_during = false;
    /// This station saves inside a transaction that is already open, as a save nested in another's would: the save
    /// refuses to be entered (a `Bug`) before it asks, writes or shows anything, and the window keeps what it holds.
    bool inside_another_save = false;
};

/// The cases: the fields, and where the editor has lines, a line changed, added and removed at the first, a middle
/// and the last place by the other station and by this one, both on different lines, the conflicts answered "Ano"
/// and "Ne" and saved again, three stations, the record removed meanwhile or while the question stands, a save that
/// fails after its writes, a line put between stored ones at one station while the other changes or removes a line
/// after it, or changes or removes the line that a line put before it at the other moved, also where the line put is
/// a copy of that line as read, and two alike lines (the rows of one invoice) of which one station removes the first
/// while the other changes the second. Every record starts with
/// the fields "a" and "b" and the lines 10, 20 and 30.
std::vector<TwoStationCase> two_station_cases(bool with_lines);

/// The editor that the running table of cases names by the first word of its instantiation; none when no editor of
/// the program has that name.
const SharedEditor* editor_of_the_cases();

/// The table of two-station cases for one editor: a test program derives from it with its own fixture, opens and
/// lays down the record, and instantiates it:
///
///     struct CashDocumentCases : TwoStationCases<PostingTest> { ... };
///     TEST_P(CashDocumentCases, Run) { run(); }
///     INSTANTIATE_TWO_STATION_CASES(cash_document, CashDocumentCases, true);
///
/// The first word names the editor of shared records that the cases drive, as it joined the program's editors: each
/// case checks that this station's save went through it, and the program's editors are held against the tables run.
template <class Fixture>
struct TwoStationCases : Fixture, testing::WithParamInterface<TwoStationCase> {
    /// Lays down the record at this station and answers its identity.
    virtual QString make() = 0;
    virtual std::unique_ptr<StationEdit> open(Kh& kh, const QString& id) = 0;
    virtual StoredEdit stored(Kh& kh, const QString& id) = 0;
    /// Removes the record as another station's command does.
    virtual void remove(Kh& kh, const QString& id) = 0;
    /// The check of the books after each case.
    virtual testing::AssertionResult books(Kh& kh) { return books_are_true(kh); }
    /// Whether the editor's lines have an order of their own. A list that is a set, such as the invoices of an
    /// offset, which the window shows in the order it offers them, is compared whatever its order.
    virtual bool keeps_order() const { return true; }
    /// Whether the editor stores a line put between others in its place; one that stores it after the others holds it
    /// last once it is read again.
    virtual bool puts_lines_between() const { return false; }
    /// Whether another station can store the record while this station's question stands. An editor that holds a
    /// lock of the whole book from before its question refuses the other station then, and cannot take those cases.
    virtual bool others_save_during_the_question() const { return true; }
    /// Whether the editor has a second field that holds the letters of the cases. One that has a single one, such as
    /// a list of names beside check boxes, takes only the cases that leave the second field alone.
    virtual bool edits_two_fields() const { return true; }
    /// Whether another station can store the record while this station holds unsaved edits, as after a save that
    /// failed. An editor that locks the record from the first key typed refuses the other station then.
    virtual bool others_save_while_it_edits() const { return true; }
    /// Saves inside a transaction that is already open, as a save nested in another's would: the save refuses to be
    /// entered, and the window keeps what it holds (`fields`, `lines`). A window's command reports what it threw as a
    /// fault instead, which the windows' table checks.
    virtual void save_inside_another_save(StationEdit& here, const QStringList& fields, const std::vector<int>& lines) {
        {
            Transaction outer(this->kh.session());
            EXPECT_THROW(here.save(), Bug) << "the save ran inside another save";
        }
        expect_window(here, fields, lines);
    }

    void run() {
        const TwoStationCase& c = this->GetParam();
        if ((!c.during.empty() || c.removed_during) && !others_save_during_the_question())
            GTEST_SKIP() << "the editor holds a lock that refuses the other station while its question stands";
        if (!edits_two_fields() && touches_the_second_field(c))
            GTEST_SKIP() << "the editor has no second field";
        if (!c.between.empty() && !others_save_while_it_edits())
            GTEST_SKIP() << "the editor holds a lock that refuses the other station while its edits stand";
        const QString id = make();
        const std::unique_ptr<TestStation> other = this->second_station();
        const auto store_there = [&](TestStation& station, const EditSteps& steps) {
            const std::unique_ptr<StationEdit> there = open(station.kh, id);
            apply(*there, steps);
            ASSERT_TRUE(there->save()) << station.prompts.texts().join("\n").toStdString();
        };
        if (!c.before.empty())
            store_there(*other, c.before);
        const std::unique_ptr<StationEdit> here = open(this->kh, id);
        if (!c.there.empty())
            store_there(*other, c.there);
        if (!c.third.empty()) {
            const std::unique_ptr<TestStation> third = this->second_station("PC3 # jan");
            store_there(*third, c.third);
        }
        if (c.removed)
            remove(other->kh, id);
        apply(*here, c.here);
        // While the question about the other station's changes stands, not a window's own question before it.
        this->prompts.while_shown = [&, once = !c.during.empty() || c.removed_during](const Message& message) mutable {
            if (!message.text.contains("mezitím změnila jiná stanice") || !std::exchange(once, false))
                return;
            if (!c.during.empty())
                store_there(*other, c.during);
            if (c.removed_during)
                remove(other->kh, id);
        };
        for (const Answer answer : c.answers)
            this->prompts.will_answer(answer, "jiná stanice");
        const SharedEditor* editor = editor_of_the_cases();
        ASSERT_TRUE(editor) << "no editor of shared records is named after the instantiation of these cases";
        const long saves = editor->saves(this->kh.station());
        // The disk refuses the first commit of this station from now on, once.
        const auto failing = std::make_shared<bool>(c.fails_after_writes);
        if (c.fails_after_writes)
            this->kh.station().database().check_writes({}, [failing](const TableWrites&) {
                if (std::exchange(*failing, false))
                    throw Error("Na disku není dost místa.");
            });
        const QStringList window_fields{here->field(0), here->field(1)};
        const std::vector<int> window_lines = here->lines();
        bool saved = false;
        if (c.inside_another_save) {
            save_inside_another_save(*here, window_fields, window_lines);
            EXPECT_TRUE(this->prompts.texts().isEmpty()) << this->prompts.texts().join("\n").toStdString();
        } else {
            try {
                saved = here->save();
            } catch (const Error&) {
                if (!c.fails_after_writes)
                    throw;
            }
        }
        EXPECT_EQ(saved, c.saved) << this->prompts.texts().join("\n").toStdString();
        // A save that asks has come through the merge once at this station, as the editor that the cases name; the
        // other station's saves during the question count at that station.
        if (!c.answers.empty())
            EXPECT_EQ(editor->saves(this->kh.station()), saves + 1)
                << "this station's save did not go through the editor " << editor->name();
        this->prompts.while_shown = {};
        if (c.fails_after_writes) {
            EXPECT_FALSE(*failing) << "the save wrote nothing";
            // A save rolled back leaves the window as it was, record numbers and all.
            expect_window(*here, window_fields, window_lines);
        }
        if (c.removed || c.removed_during) {
            EXPECT_TRUE(this->prompts.last_text().contains("mezitím odstranila jiná stanice"))
                << this->prompts.last_text().toStdString();
        } else {
            const StoredEdit now = stored(this->kh, id);
            EXPECT_EQ(now.fields, c.fields);
            EXPECT_EQ(ordered(now.lines), ordered(placed(c, c.lines)));
            // What the window holds after the save, or after "Ne", is what is stored with the user's other edits.
            if (c.saved)
                expect_window(*here, now.fields, now.lines);
        }
        if (!c.between.empty())
            store_there(*other, c.between);
        if (c.second_save) {
            for (const Answer answer : *c.second_save)
                this->prompts.will_answer(answer, "jiná stanice");
            EXPECT_TRUE(here->save()) << this->prompts.texts().join("\n").toStdString();
            const StoredEdit now = stored(this->kh, id);
            EXPECT_EQ(now.fields, c.second_fields);
            EXPECT_EQ(ordered(now.lines), ordered(placed(c, c.second_lines)));
            expect_window(*here, c.second_fields, placed(c, c.second_lines));
        }
        EXPECT_TRUE(books(this->kh));
    }

private:
    std::vector<int> placed(const TwoStationCase& c, std::vector<int> lines) const {
        for (const int value : c.inserted)
            if (const auto put = std::ranges::find(lines, value); put != lines.end() && !puts_lines_between())
                std::rotate(put, put + 1, lines.end());
        return lines;
    }
    static bool touches_the_second_field(const TwoStationCase& c) {
        for (const EditSteps* steps : {&c.there, &c.here, &c.during, &c.third, &c.between})
            for (const EditStep& step : *steps)
                if (step.kind == EditStep::SetField && step.which == 1)
                    return true;
        return false;
    }
    std::vector<int> ordered(std::vector<int> lines) const {
        if (!keeps_order())
            std::ranges::sort(lines);
        return lines;
    }
    static void apply(StationEdit& edit, const EditSteps& steps) {
        for (const EditStep& step : steps)
            switch (step.kind) {
            case EditStep::SetField:
                edit.set_field(step.which, step.text);
                break;
            case EditStep::ChangeLine:
                edit.change_line(step.which, step.value);
                break;
            case EditStep::AddLine:
                edit.add_line(step.value);
                break;
            case EditStep::RemoveLine:
                edit.remove_line(step.which);
                break;
            case EditStep::InsertLine:
                edit.insert_line(step.which, step.value);
                break;
            }
    }
    void expect_window(const StationEdit& edit, const QStringList& fields, const std::vector<int>& lines) const {
        EXPECT_EQ((QStringList{edit.field(0), edit.field(1)}), fields) << "in the window";
        EXPECT_EQ(ordered(edit.lines()), ordered(lines)) << "in the window";
    }
};

std::string two_station_case_name(const testing::TestParamInfo<TwoStationCase>& info);
inline void PrintTo(const TwoStationCase& c, std::ostream* out) {
    *out << c.name;
}

#define INSTANTIATE_TWO_STATION_CASES(editor, suite, with_lines)                                                       \
    INSTANTIATE_TEST_SUITE_P(editor, suite, testing::ValuesIn(::vorn::two_station_cases(with_lines)),                  \
                             ::vorn::two_station_case_name)

}
