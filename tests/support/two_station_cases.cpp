#include "support/two_station_cases.h"

namespace vorn {
namespace {

EditStep set(int which, const QString& text) {
    return {EditStep::SetField, which, text};
}
EditStep change(int place, int value) {
    return {EditStep::ChangeLine, place, {}, value};
}
EditStep add(int value) {
    return {EditStep::AddLine, 0, {}, value};
}
EditStep remove(int place) {
    return {EditStep::RemoveLine, place};
}

const std::vector<int> base = {10, 20, 30};
const QStringList fields = {"a", "b"};

std::vector<int> changed(std::vector<int> lines, int place, int value) {
    lines[size_t(place)] = value;
    return lines;
}
std::vector<int> without(std::vector<int> lines, std::initializer_list<int> places) {
    std::vector<int> kept;
    for (size_t place = 0; place < lines.size(); ++place)
        if (std::ranges::find(places, int(place)) == places.end())
            kept.push_back(lines[place]);
    return lines = kept;
}
std::vector<int> with(std::vector<int> lines, std::initializer_list<int> added) {
    lines.insert(lines.end(), added);
    return lines;
}

void field_cases(std::vector<TwoStationCase>& cases, const std::vector<int>& lines) {
    // Different fields at the two stations: both stored, nothing asked.
    cases.push_back({.name = "FieldsOfBothStations",
                     .there = {set(0, "T")},
                     .here = {set(1, "Z")},
                     .fields = {"T", "Z"},
                     .lines = lines});
    // The same field: asked; "Ano" writes this station's value.
    cases.push_back({.name = "SameFieldAno",
                     .there = {set(0, "T")},
                     .here = {set(0, "Z")},
                     .answers = {Answer::Yes},
                     .fields = {"Z", "b"},
                     .lines = lines});
    // "Ne" keeps the other station's value and the user's other edit, which the next save stores without a question.
    cases.push_back({.name = "SameFieldNeThenSaveAgain",
                     .there = {set(0, "T")},
                     .here = {set(0, "Z"), set(1, "Y")},
                     .answers = {Answer::No},
                     .saved = false,
                     .fields = {"T", "b"},
                     .lines = lines,
                     .second_save = std::vector<Answer>{},
                     .second_fields = {"T", "Y"},
                     .second_lines = lines});
    // The other station changes the user's other field while the question stands: after "Ne" the window keeps the
    // user's value, which the question never named, and the next save asks about it.
    cases.push_back({.name = "NeKeepsAnEditThatTheQuestionNeverNamed",
                     .there = {set(0, "T")},
                     .here = {set(0, "Z"), set(1, "Y")},
                     .answers = {Answer::No},
                     .saved = false,
                     .fields = {"T", "X"},
                     .lines = lines,
                     .during = {set(1, "X")},
                     .second_save = std::vector<Answer>{Answer::Yes},
                     .second_fields = {"T", "Y"},
                     .second_lines = lines});
    // A change stored while the question stands is asked about again.
    cases.push_back({.name = "ChangedDuringTheQuestionAskedAgain",
                     .there = {set(0, "T")},
                     .here = {set(0, "Z")},
                     .answers = {Answer::Yes, Answer::Yes},
                     .fields = {"Z", "b"},
                     .lines = lines,
                     .during = {set(0, "U")}});
    cases.push_back({.name = "RecordRemoved", .here = {set(0, "Z")}, .saved = false, .removed = true});
    cases.push_back({.name = "ThreeStations",
                     .there = {set(0, "T")},
                     .here = {set(1, "Z")},
                     .fields = {"U", "Z"},
                     .lines = lines,
                     .third = {set(0, "U")}});
}

void line_cases(std::vector<TwoStationCase>& cases) {
    const char* names[] = {"First", "Middle", "Last"};
    for (int place = 0; place < 3; ++place) {
        const std::string at = names[place];
        const int next = (place + 1) % 3;
        cases.push_back({.name = "ChangedThere" + at,
                         .there = {change(place, 7)},
                         .here = {set(0, "Z")},
                         .fields = {"Z", "b"},
                         .lines = changed(base, place, 7)});
        cases.push_back({.name = "RemovedThere" + at,
                         .there = {remove(place)},
                         .here = {set(0, "Z")},
                         .fields = {"Z", "b"},
                         .lines = without(base, {place})});
        cases.push_back({.name = "ChangedHere" + at,
                         .there = {set(1, "T")},
                         .here = {change(place, 4)},
                         .fields = {"a", "T"},
                         .lines = changed(base, place, 4)});
        cases.push_back({.name = "RemovedHere" + at,
                         .there = {set(1, "T")},
                         .here = {remove(place)},
                         .fields = {"a", "T"},
                         .lines = without(base, {place})});
        cases.push_back({.name = "ChangedOnDifferentLines" + at,
                         .there = {change(place, 7)},
                         .here = {change(next, 4)},
                         .fields = fields,
                         .lines = changed(changed(base, place, 7), next, 4)});
        cases.push_back({.name = "RemovedThereChangedHere" + at,
                         .there = {remove(place)},
                         .here = {change(next, 4)},
                         .fields = fields,
                         .lines = without(changed(base, next, 4), {place})});
        cases.push_back({.name = "RemovedHereChangedThere" + at,
                         .there = {change(next, 7)},
                         .here = {remove(place)},
                         .fields = fields,
                         .lines = without(changed(base, next, 7), {place})});
        cases.push_back({.name = "RemovedOnDifferentLines" + at,
                         .there = {remove(place)},
                         .here = {remove(next)},
                         .fields = fields,
                         .lines = without(base, {place, next})});
        cases.push_back({.name = "AddedThereChangedHere" + at,
                         .there = {add(40)},
                         .here = {change(place, 4)},
                         .fields = fields,
                         .lines = with(changed(base, place, 4), {40})});
        // Both changed one line: "Ano" writes this station's, "Ne" shows the other's, and a second save doubles
        // nothing.
        cases.push_back({.name = "ChangedOnBothAno" + at,
                         .there = {change(place, 7)},
                         .here = {change(place, 4)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = changed(base, place, 4)});
        cases.push_back({.name = "ChangedOnBothNe" + at,
                         .there = {change(place, 7)},
                         .here = {change(place, 4), set(0, "Z")},
                         .answers = {Answer::No},
                         .saved = false,
                         .fields = fields,
                         .lines = changed(base, place, 7),
                         .second_save = std::vector<Answer>{},
                         .second_fields = {"Z", "b"},
                         .second_lines = changed(base, place, 7)});
        // Changed here and removed there: "Ano" keeps the line as changed here, in its place; "Ne" lets it go.
        cases.push_back({.name = "ChangedHereRemovedThereAno" + at,
                         .there = {remove(place)},
                         .here = {change(place, 4)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = changed(base, place, 4)});
        cases.push_back({.name = "ChangedHereRemovedThereNe" + at,
                         .there = {remove(place)},
                         .here = {change(place, 4)},
                         .answers = {Answer::No},
                         .saved = false,
                         .fields = fields,
                         .lines = without(base, {place}),
                         .second_save = std::vector<Answer>{},
                         .second_fields = fields,
                         .second_lines = without(base, {place})});
        cases.push_back({.name = "RemovedHereChangedThereNe" + at,
                         .there = {change(place, 7)},
                         .here = {remove(place)},
                         .answers = {Answer::No},
                         .saved = false,
                         .fields = fields,
                         .lines = changed(base, place, 7),
                         .second_save = std::vector<Answer>{},
                         .second_fields = fields,
                         .second_lines = changed(base, place, 7)});
    }
    cases.push_back({.name = "AddedOnBoth",
                     .there = {add(40)},
                     .here = {add(50)},
                     .fields = fields,
                     .lines = with(base, {40, 50})});
    cases.push_back({.name = "AddedHereThenSavedAgain",
                     .here = {add(50)},
                     .fields = fields,
                     .lines = with(base, {50}),
                     .second_save = std::vector<Answer>{},
                     .second_fields = fields,
                     .second_lines = with(base, {50})});
    cases.push_back({.name = "ThreeStationsOnThreeLines",
                     .there = {change(0, 7)},
                     .here = {change(1, 4)},
                     .fields = fields,
                     .lines = {7, 4, 9},
                     .third = {change(2, 9)}});
}

EditStep insert(int place, int value) {
    return {EditStep::InsertLine, place, {}, value};
}
std::vector<int> inserted(std::vector<int> lines, int place, int value) {
    lines.insert(lines.begin() + place, value);
    return lines;
}

/// A line put between stored ones at one station, which stores those after it anew where the file's order is the
/// lines' order, and a line after it changed or removed at the other; and two alike lines, such as the rows of one
/// invoice, of which one station removes the first while the other changes the second.
void put_between_cases(std::vector<TwoStationCase>& cases) {
    const char* names[] = {"First", "Middle", "Last"};
    for (int place = 0; place < 3; ++place) {
        const std::string at = names[place];
        cases.push_back({.name = "PutBetweenThereChangedHere" + at,
                         .there = {insert(0, 5)},
                         .here = {change(place, 4)},
                         .fields = fields,
                         .lines = inserted(changed(base, place, 4), 0, 5),
                         .inserted = {5}});
        cases.push_back({.name = "PutBetweenThereRemovedHere" + at,
                         .there = {insert(0, 5)},
                         .here = {remove(place)},
                         .fields = fields,
                         .lines = inserted(without(base, {place}), 0, 5),
                         .inserted = {5}});
        cases.push_back({.name = "PutBetweenHereChangedThere" + at,
                         .there = {change(place, 7)},
                         .here = {insert(0, 5)},
                         .fields = fields,
                         .lines = inserted(changed(base, place, 7), 0, 5),
                         .inserted = {5}});
        cases.push_back({.name = "PutBetweenHereRemovedThere" + at,
                         .there = {remove(place)},
                         .here = {insert(0, 5)},
                         .fields = fields,
                         .lines = inserted(without(base, {place}), 0, 5),
                         .inserted = {5}});
    }
    // Put between and a line after it changed in one save there, the same line changed here: asked, "Ano" writes this
    // station's, "Ne" keeps the other's, and nothing is doubled.
    cases.push_back({.name = "PutBetweenAndChangedThereChangedHereAno",
                     .there = {change(2, 7), insert(1, 5)},
                     .here = {change(2, 4)},
                     .answers = {Answer::Yes},
                     .fields = fields,
                     .lines = {10, 5, 20, 4},
                     .inserted = {5}});
    cases.push_back({.name = "PutBetweenAndChangedThereChangedHereNe",
                     .there = {change(2, 7), insert(1, 5)},
                     .here = {change(2, 4), set(0, "Z")},
                     .answers = {Answer::No},
                     .saved = false,
                     .fields = fields,
                     .lines = {10, 5, 20, 7},
                     .inserted = {5},
                     .second_save = std::vector<Answer>{},
                     .second_fields = {"Z", "b"},
                     .second_lines = {10, 5, 20, 7}});
    // One station puts one line or two before a line and changes that line in one save, which moves it to a new
    // record; the other changes or removes the same line, or also puts a line first, in either order. The question
    // names the line that moved, "Ano" stores this station's version of it and "Ne" the other's, and no line is kept
    // twice.
    for (int place = 0; place < 3; ++place) {
        const std::string at = names[place];
        const EditSteps put_before = {change(place, 7), insert(place, 5)};
        cases.push_back({.name = "PutBeforeAndChangedThereChangedHereAno" + at,
                         .there = put_before,
                         .here = {change(place, 4)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = inserted(changed(base, place, 4), place, 5),
                         .inserted = {5}});
        cases.push_back({.name = "PutBeforeAndChangedThereChangedHereNe" + at,
                         .there = put_before,
                         .here = {change(place, 4), set(0, "Z")},
                         .answers = {Answer::No},
                         .saved = false,
                         .fields = fields,
                         .lines = inserted(changed(base, place, 7), place, 5),
                         .inserted = {5},
                         .second_save = std::vector<Answer>{},
                         .second_fields = {"Z", "b"},
                         .second_lines = inserted(changed(base, place, 7), place, 5)});
        cases.push_back({.name = "PutBeforeAndChangedThereRemovedHereAno" + at,
                         .there = put_before,
                         .here = {remove(place)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = inserted(without(base, {place}), place, 5),
                         .inserted = {5}});
        cases.push_back({.name = "TwoPutBeforeAndChangedThereChangedHereAno" + at,
                         .there = {change(place, 7), insert(place, 5), insert(place, 40)},
                         .here = {change(place, 4)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = inserted(inserted(changed(base, place, 4), place, 5), place, 40),
                         .inserted = {5, 40}});
        cases.push_back({.name = "PutBeforeAndChangedHereChangedThereAno" + at,
                         .there = {change(place, 7)},
                         .here = {change(place, 4), insert(place, 5)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = inserted(changed(base, place, 4), place, 5),
                         .inserted = {5}});
        cases.push_back({.name = "PutBeforeAndChangedThereChangedAndPutFirstHereAno" + at,
                         .there = put_before,
                         .here = {change(place, 4), insert(0, 50)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = inserted(inserted(changed(base, place, 4), place, 5), 0, 50),
                         .inserted = {5, 50}});
        // The line put before is a copy of the line as read, which then changes: the copy reads as the line did, yet
        // it is the other line that both stations changed.
        const int copy = base[size_t(place)];
        const EditSteps copy_before = {change(place, 7), insert(place, copy)};
        cases.push_back({.name = "CopyPutBeforeAndChangedThereChangedHereAno" + at,
                         .there = copy_before,
                         .here = {change(place, 4)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = inserted(changed(base, place, 4), place, copy),
                         .inserted = {copy}});
        cases.push_back({.name = "CopyPutBeforeAndChangedThereChangedHereNe" + at,
                         .there = copy_before,
                         .here = {change(place, 4), set(0, "Z")},
                         .answers = {Answer::No},
                         .saved = false,
                         .fields = fields,
                         .lines = inserted(changed(base, place, 7), place, copy),
                         .inserted = {copy},
                         .second_save = std::vector<Answer>{},
                         .second_fields = {"Z", "b"},
                         .second_lines = inserted(changed(base, place, 7), place, copy)});
    }
    // The record holds a second line alike to the middle one: 10, 20, 30, 20.
    const EditSteps alike = {add(20)};
    cases.push_back({.name = "AlikeFirstRemovedThereSecondChangedHere",
                     .there = {remove(1)},
                     .here = {change(3, 25)},
                     .fields = fields,
                     .lines = {10, 30, 25},
                     .before = alike});
    cases.push_back({.name = "AlikeFirstRemovedHereSecondChangedThere",
                     .there = {change(3, 25)},
                     .here = {remove(1)},
                     .fields = fields,
                     .lines = {10, 30, 25},
                     .before = alike});
    cases.push_back({.name = "AlikeFirstRemovedAndSecondChangedThereSecondChangedHereAno",
                     .there = {remove(1), change(2, 27)},
                     .here = {change(3, 25)},
                     .answers = {Answer::Yes},
                     .fields = fields,
                     .lines = {10, 30, 25},
                     .before = alike});
}

// The same value typed at both stations: alike on both sides, it is no conflict, so nothing is asked and it is
// stored once. A line's amount typed here and read as stored elsewhere are alike too.
void same_value_cases(std::vector<TwoStationCase>& cases, bool with_lines) {
    const std::vector<int> lines = with_lines ? base : std::vector<int>{};
    cases.push_back({.name = "SameValueTypedAtBoth",
                     .there = {set(0, "S")},
                     .here = {set(0, "S")},
                     .fields = {"S", "b"},
                     .lines = lines});
    if (!with_lines)
        return;
    cases.push_back({.name = "SameLineValueTypedAtBoth",
                     .there = {change(1, 7)},
                     .here = {change(1, 7), set(0, "Z")},
                     .fields = {"Z", "b"},
                     .lines = changed(base, 1, 7)});
}

/// A save that fails after its writes leaves nothing stored and the window as it was, so that the next save, after
/// the other station stored more, takes none of the other station's records for its own; and the record removed
/// while the question stands is told whatever the answer.
void failure_cases(std::vector<TwoStationCase>& cases, bool with_lines) {
    const std::vector<int> lines = with_lines ? base : std::vector<int>{};
    for (const auto& [answer, name] : {std::pair{Answer::Yes, "Ano"}, std::pair{Answer::No, "Ne"}})
        cases.push_back({.name = std::string("RemovedDuringTheQuestion") + name,
                         .there = {set(0, "T")},
                         .here = {set(0, "Z")},
                         .answers = {answer},
                         .saved = false,
                         .removed_during = true});
    // Entered inside another save's transaction, it refuses before anything; saved after it, it stores as usual.
    cases.push_back({.name = "InsideAnotherSave",
                     .there = {set(1, "T")},
                     .here = {set(0, "Z")},
                     .saved = false,
                     .fields = {"a", "T"},
                     .lines = lines,
                     .second_save = std::vector<Answer>{},
                     .second_fields = {"Z", "T"},
                     .second_lines = lines,
                     .inside_another_save = true});
    if (!with_lines) {
        cases.push_back({.name = "FailsAfterItsWrites",
                         .here = {set(0, "Z")},
                         .saved = false,
                         .fields = fields,
                         .second_save = std::vector<Answer>{},
                         .second_fields = {"Z", "T"},
                         .fails_after_writes = true,
                         .between = {set(1, "T")}});
        return;
    }
    // The other station adds a line after the failure, which may take the record of the line that the failed save
    // appended.
    cases.push_back({.name = "FailsAfterItsWritesAnAddedLine",
                     .here = {set(0, "Z"), add(50)},
                     .saved = false,
                     .fields = fields,
                     .lines = base,
                     .second_save = std::vector<Answer>{},
                     .second_fields = {"Z", "b"},
                     .second_lines = with(base, {40, 50}),
                     .fails_after_writes = true,
                     .between = {add(40)}});
    cases.push_back({.name = "FailsAfterItsWritesAChangedLine",
                     .here = {change(1, 4)},
                     .saved = false,
                     .fields = fields,
                     .lines = base,
                     .second_save = std::vector<Answer>{},
                     .second_fields = fields,
                     .second_lines = {10, 4, 30, 40},
                     .fails_after_writes = true,
                     .between = {add(40)}});
    cases.push_back({.name = "FailsAfterItsWritesARemovedLine",
                     .here = {remove(0)},
                     .saved = false,
                     .fields = fields,
                     .lines = base,
                     .second_save = std::vector<Answer>{},
                     .second_fields = {"a", "T"},
                     .second_lines = {20, 30},
                     .fails_after_writes = true,
                     .between = {set(1, "T")}});
}

}

std::vector<TwoStationCase> two_station_cases(bool with_lines) {
    std::vector<TwoStationCase> cases;
    field_cases(cases, with_lines ? base : std::vector<int>{});
    if (with_lines)
        line_cases(cases);
    if (with_lines)
        put_between_cases(cases);
    same_value_cases(cases, with_lines);
    failure_cases(cases, with_lines);
    return cases;
}

std::string two_station_case_name(const testing::TestParamInfo<TwoStationCase>& info) {
    return info.param.name;
}

const SharedEditor* editor_of_the_cases() {
    const QString suite = QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
    const QString name = suite.section(u'/', 0, 0);
    for (const SharedEditor* editor : shared_editors())
        if (QString::fromUtf8(editor->name()) == name)
            return editor;
    return nullptr;
}

}
