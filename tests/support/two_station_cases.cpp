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
        // Changed here and removed there: "Ano" keeps the line as changed here, stored anew after the others; "Ne"
        // lets it go.
        cases.push_back({.name = "ChangedHereRemovedThereAno" + at,
                         .there = {remove(place)},
                         .here = {change(place, 4)},
                         .answers = {Answer::Yes},
                         .fields = fields,
                         .lines = with(without(base, {place}), {4})});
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
    failure_cases(cases, with_lines);
    return cases;
}

std::string two_station_case_name(const testing::TestParamInfo<TwoStationCase>& info) {
    return info.param.name;
}

}
