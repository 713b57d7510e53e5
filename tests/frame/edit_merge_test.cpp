/*
 * Checks how an edit is merged from three states: what was read, what the window holds and what is
 * stored by now. The EditMergeTest cases build EditState values by hand and compare the side
 * chosen for a field, the merged list and the conflicts, with extra cases for lists whose lines
 * can move to other records. The ThreeWayEditTest cases mostly run whole saves: Editor keeps a
 * window in memory and gives ThreeWayEdit callbacks that read and change the window and the stored
 * state. Scripted prompts answer the questions, and a hook changes the stored state while a
 * question is shown.
 */
#include "frame/edit_conflicts.h"
#include "frame/kh.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

using Entries = EditState::Entries;

// The list is added without the flag for moving records, so its lines are matched by key: the same
// key in two states means the same line. Tests that need the flag build their states with their
// own lambda.
EditState note(const QString& value, Entries lines = {}) {
    EditState state;
    state.fields.emplace_back("POZN", Value(value));
    state.add_list("Řádek", std::move(lines));
    return state;
}

/// The merged list: each key with the side it is taken from; what both hold alike comes from the window.
QStringList merged_list(const EditMerge& merge) {
    QStringList keys;
    for (const EditMerge::Entry& entry : merge.list("Řádek"))
        keys << entry.key + (entry.stored ? "=stored" : "=window");
    return keys;
}

TEST(EditMergeTest, TakesWhatOnlyOneSideChangedAndAsksAboutWhatBothChangedOtherwise) {
    struct Case {
        const char* what;
        QString read, ours, theirs;
        MergeSide side;
    };
    // The value read decides who changed something. With a read, b here and a there, only this
    // side changed and the field is Ours; with c there instead, both changed and it is a Conflict.
    // Two equal changes count as Same, so nobody is asked about them.
    const Case cases[] = {
        {"nobody", "a", "a", "a", MergeSide::Same},
        {"only here", "a", "b", "a", MergeSide::Ours},
        {"only there", "a", "a", "c", MergeSide::Theirs},
        {"both alike", "a", "b", "b", MergeSide::Same},
        {"both otherwise", "a", "b", "c", MergeSide::Conflict},
        {"spelt otherwise", "a", "A", "a", MergeSide::Ours},
    };
    for (const Case& c : cases) {
        // The name is looked up as pozn although the state holds POZN, so names of fields ignore
        // case. Values do not: a changed to A is a change, as the last case shows.
        const EditMerge merge(note(c.read), note(c.ours), note(c.theirs));
        EXPECT_EQ(merge.field("pozn"), c.side) << c.what;
        EXPECT_EQ(merge.conflicts().size(), c.side == MergeSide::Conflict ? 1u : 0u) << c.what;
    }
}

TEST(EditMergeTest, MergesTheLinesOfAListByTheirKeys) {
    // Every case starts from these three lines, so a key missing on one side means removed there,
    // and a key not listed here means added.
    const Entries read = {{"1", "a"}, {"2", "b"}, {"3", "c"}};
    struct Case {
        const char* what;
        Entries ours, theirs;
        QStringList merged;
        QStringList conflicts;
    };
    const Case cases[] = {
        {"line 2 changed there only",
         {{"1", "A"}, {"2", "b"}, {"3", "c"}},
         {{"1", "a"}, {"2", "Tam2"}, {"3", "c"}},
         {"1=window", "2=stored", "3=window"},
         {}},
        {"two lines added there",
         {{"1", "A"}, {"2", "b"}, {"3", "c"}},
         {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}},
         {"1=window", "2=window", "3=window", "4=stored", "5=stored"},
         {}},
        {"a line removed there",
         {{"1", "a"}, {"2", "B"}, {"3", "c"}},
         {{"1", "a"}, {"2", "b"}},
         {"1=window", "2=window"},
         {}},
        {"a line added here after line 1",
         {{"1", "a"}, {"9", "new"}, {"2", "b"}, {"3", "c"}},
         {{"1", "a"}, {"2", "b"}, {"3", "C"}},
         {"1=window", "9=window", "2=window", "3=stored"},
         {}},
        {"a line removed here",
         {{"1", "a"}, {"3", "c"}},
         {{"1", "a"}, {"2", "b"}, {"3", "c"}},
         {"1=window", "3=window"},
         {}},
        {"line 1 changed on both",
         {{"1", "X"}, {"2", "b"}, {"3", "c"}},
         {{"1", "Y"}, {"2", "b"}, {"3", "c"}},
         {"1=window", "2=window", "3=window"},
         {"Řádek 1"}},
        {"removed here, changed there",
         {{"1", "a"}, {"3", "c"}},
         {{"1", "a"}, {"2", "B"}, {"3", "c"}},
         {"1=window", "3=window"},
         {"Řádek 2"}},
    };
    for (const Case& c : cases) {
        // The note is empty in all three states, so any conflict found must come from the list.
        const EditMerge merge(note("", read), note("", c.ours), note("", c.theirs));
        EXPECT_EQ(merged_list(merge), c.merged) << c.what;
        QStringList conflicts;
        for (const EditConflict& conflict : merge.conflicts())
            conflicts << conflict.field;
        // A conflict over a line is named by the list and the line's key, such as Řádek 2.
        EXPECT_EQ(conflicts, c.conflicts) << c.what;
    }
}

TEST(EditMergeTest, AResolvedConflictTakesOneSideForEveryField) {
    const Entries read = {{"1", "a"}, {"2", "b"}};
    const EditState ours = note("here", {{"1", "X"}});
    const EditState theirs = note("there", {{"1", "Y"}, {"2", "B"}});
    EditMerge kept(note("", read), ours, theirs);
    ASSERT_EQ(kept.conflicts().size(), 3u);
    kept.resolve(EditChoice::KeepTheirs);
    EXPECT_TRUE(kept.takes_stored("POZN"));
    EXPECT_EQ(merged_list(kept), QStringList({"1=stored", "2=stored"}));

    // A second merge of the same states is needed because resolve has already settled the first
    // one.
    EditMerge written(note("", read), ours, theirs);
    written.resolve(EditChoice::Write);
    EXPECT_TRUE(written.writes("POZN"));
    EXPECT_EQ(merged_list(written), QStringList({"1=window"}));
}

// Where the file's record order is the lines' order, a line put between others moves those after it to new records:
// the merge aligns what was read with what is stored and knows each line again, also one that moved and changed.
TEST(EditMergeTest, KnowsAgainTheLinesWhoseRecordsMovedWhenALineWasPutBetween) {
    // The third argument marks a list whose records move: a key then need not name the same line
    // in what was read and in what is stored.
    const auto moving = [](Entries lines) {
        EditState state;
        state.add_list("Řádek", std::move(lines), true);
        return state;
    };
    const Entries read = {{"1", "a"}, {"2", "b"}, {"3", "c"}};
    struct Case {
        const char* what;
        Entries ours, theirs;
        QStringList merged;
        QStringList conflicts;
        QStringList labels;
    };
    // In the first case a, b, c was read and a, x, b, c is stored. Line b is known again under key
    // 11 and c under 12, so x is the new line, and the C typed here belongs to 12 and not to the
    // old 3. The merged list therefore uses the stored keys even for lines taken from the window.
    // A line typed here has no stored record and keeps its own key, such as +2.
    const Case cases[] = {
        {"put between there, the last changed here",
         {{"1", "a"}, {"2", "b"}, {"3", "C"}},
         {{"1", "a"}, {"10", "x"}, {"11", "b"}, {"12", "c"}},
         {"1=window", "10=stored", "11=window", "12=window"},
         {},
         {}},
        {"put between there, the last removed here",
         {{"1", "a"}, {"2", "b"}},
         {{"1", "a"}, {"10", "x"}, {"11", "b"}, {"12", "c"}},
         {"1=window", "10=stored", "11=window"},
         {},
         {}},
        {"put between and the last changed there, the last changed here",
         {{"1", "a"}, {"2", "b"}, {"3", "C"}},
         {{"1", "a"}, {"10", "x"}, {"11", "b"}, {"12", "T"}},
         {"1=window", "10=stored", "11=window", "12=window"},
         {"Řádek 12"},
         {"Řádek 3"}},
        {"put between here, the first changed there",
         {{"1", "a"}, {"+2", "x"}, {"2", "b"}, {"3", "c"}},
         {{"1", "A"}, {"2", "b"}, {"3", "c"}},
         {"1=stored", "+2=window", "2=window", "3=window"},
         {},
         {}},
    };
    for (const Case& c : cases) {
        const EditMerge merge(moving(read), moving(c.ours), moving(c.theirs));
        EXPECT_EQ(merged_list(merge), c.merged) << c.what;
        QStringList conflicts;
        QStringList labels;
        for (const EditConflict& conflict : merge.conflicts()) {
            conflicts << conflict.field;
            labels << merge.label(conflict);
            // The question has to show what is stored, so the conflict must have found the line
            // under its new key.
            EXPECT_FALSE(conflict.theirs.to_text().isEmpty()) << c.what;
        }
        EXPECT_EQ(conflicts, c.conflicts) << c.what;
        EXPECT_EQ(labels, c.labels) << c.what;
    }
}

/// A line of a list whose records move, with its fields: its name, its quantity and a price that all lines share.
EditState::Entry item(const QString& key, const QString& name, int quantity) {
    const QString shown = QString::number(quantity);
    // The two values left empty here are those by which other tests recognize a line. These lines
    // can be told apart only by their text and by the three fields. The price 10 is the same in
    // all of them, so one equal field must not be enough to take two lines for the same one.
    return {key, name + " " + shown, {}, {}, {name, shown, "10"}};
}

// Within a stretch between lines whose records stayed, the lines left over are told apart by their fields, and where
// nothing tells them apart the merge asks about them as a whole: "Ano" keeps the window's, "Ne" the stored ones, and
// no line is ever kept twice. Put between there at each place, with one or two lines, or here too; the line that
// moved changed or removed here; lines of the same text.
TEST(EditMergeTest, TellsApartTheLinesLeftOverBetweenTheLinesThatStayedAndNeverKeepsOneTwice) {
    const auto moving = [](Entries lines) {
        EditState state;
        state.add_list("Řádek", std::move(lines), true);
        return state;
    };
    const Entries read = {item("1", "a", 1), item("2", "b", 2), item("3", "c", 3)};
    const Entries alike = {item("1", "z", 1), item("2", "z", 2), item("3", "z", 3)};
    // With asked true, ano and ne are the texts expected after Write and after KeepTheirs. With
    // asked false there is nothing to choose: ano is the plain merge and ne stays empty.
    struct Case {
        const char* what;
        Entries read, ours, theirs;
        bool asked;
        QStringList ano, ne;
    };
    // Take the second case. Lines a 1 and c 3 are stored unchanged and enclose a stretch where b 2
    // was read and x 5, b 7 are stored. The name b ties b 7 to b 2, so x 5 is new and stays with
    // either answer. The window has b 4, hence the question between b 4 and b 7. Where all names
    // are z this help is missing: with z 5, z 6, z 7 stored for the z 3 read, Ano leaves z 5 and
    // the window's z 4, while Ne leaves all three stored lines.
    const Case cases[] = {
        {"put before the first there, which changed; changed here",
         read,
         {item("1", "a", 4), item("2", "b", 2), item("3", "c", 3)},
         {item("10", "x", 5), item("11", "a", 7), item("12", "b", 2), item("13", "c", 3)},
         true,
         {"x 5", "a 4", "b 2", "c 3"},
         {"x 5", "a 7", "b 2", "c 3"}},
        {"put before the middle there, which changed; changed here",
         read,
         {item("1", "a", 1), item("2", "b", 4), item("3", "c", 3)},
         {item("1", "a", 1), item("10", "x", 5), item("11", "b", 7), item("12", "c", 3)},
         true,
         {"a 1", "x 5", "b 4", "c 3"},
         {"a 1", "x 5", "b 7", "c 3"}},
        {"put before the last there, which changed; changed here",
         read,
         {item("1", "a", 1), item("2", "b", 2), item("3", "c", 4)},
         {item("1", "a", 1), item("2", "b", 2), item("10", "x", 5), item("11", "c", 7)},
         true,
         {"a 1", "b 2", "x 5", "c 4"},
         {"a 1", "b 2", "x 5", "c 7"}},
        {"put before the middle there, which changed; removed here",
         read,
         {item("1", "a", 1), item("3", "c", 3)},
         {item("1", "a", 1), item("10", "x", 5), item("11", "b", 7), item("12", "c", 3)},
         true,
         {"a 1", "x 5", "c 3"},
         {"a 1", "x 5", "b 7", "c 3"}},
        {"two put before the last there, which changed; changed here",
         read,
         {item("1", "a", 1), item("2", "b", 2), item("3", "c", 4)},
         {item("1", "a", 1), item("2", "b", 2), item("10", "x", 5), item("11", "y", 6), item("12", "c", 7)},
         true,
         {"a 1", "b 2", "x 5", "y 6", "c 4"},
         {"a 1", "b 2", "x 5", "y 6", "c 7"}},
        {"put first and after the middle there, which changed; changed here",
         read,
         {item("1", "a", 1), item("2", "b", 4), item("3", "c", 3)},
         {item("10", "x", 5), item("11", "a", 1), item("12", "b", 7), item("13", "y", 6), item("14", "c", 3)},
         true,
         {"x 5", "a 1", "b 4", "y 6", "c 3"},
         {"x 5", "a 1", "b 7", "y 6", "c 3"}},
        {"put before the last there, which changed; put between and the last changed here",
         read,
         {item("1", "a", 1), item("+2", "w", 9), item("2", "b", 2), item("3", "c", 4)},
         {item("1", "a", 1), item("2", "b", 2), item("10", "x", 5), item("11", "c", 7)},
         true,
         {"a 1", "w 9", "b 2", "x 5", "c 4"},
         {"a 1", "w 9", "b 2", "x 5", "c 7"}},
        {"two lines of one text, put before them there and the second changed; the first changed here",
         {item("1", "a", 1), item("2", "b", 2), item("3", "b", 2)},
         {item("1", "a", 1), item("2", "b", 4), item("3", "b", 2)},
         {item("1", "a", 1), item("10", "x", 5), item("11", "b", 2), item("12", "b", 7)},
         false,
         {"a 1", "x 5", "b 4", "b 7"},
         {}},
        {"alike lines, of which the first stored anew was put before the line that moved; changed here",
         alike,
         {item("1", "z", 1), item("2", "z", 2), item("3", "z", 4)},
         {item("1", "z", 1), item("2", "z", 2), item("10", "z", 5), item("11", "z", 7)},
         true,
         {"z 1", "z 2", "z 5", "z 4"},
         {"z 1", "z 2", "z 5", "z 7"}},
        {"alike lines, of which the first stored anew was put before the line that moved; removed here",
         alike,
         {item("1", "z", 1), item("2", "z", 2)},
         {item("1", "z", 1), item("2", "z", 2), item("10", "z", 5), item("11", "z", 7)},
         true,
         {"z 1", "z 2", "z 5"},
         {"z 1", "z 2", "z 5", "z 7"}},
        {"a copy of the line put before it there, which changed; changed here",
         read,
         {item("1", "a", 1), item("2", "b", 2), item("3", "c", 4)},
         {item("1", "a", 1), item("2", "b", 2), item("10", "c", 3), item("11", "c", 7)},
         true,
         {"a 1", "b 2", "c 3", "c 4"},
         {"a 1", "b 2", "c 3", "c 7"}},
        {"a copy of the first line put before it there, which changed beyond knowing; changed here",
         read,
         {item("1", "a", 4), item("2", "b", 2), item("3", "c", 3)},
         {item("10", "a", 1), item("11", "w", 7), item("12", "b", 2), item("13", "c", 3)},
         true,
         {"a 1", "a 4", "b 2", "c 3"},
         {"a 1", "w 7", "b 2", "c 3"}},
        {"nothing tells the moved line from the second of two lines put before it; changed here",
         alike,
         {item("1", "z", 1), item("2", "z", 2), item("3", "z", 4)},
         {item("1", "z", 1), item("2", "z", 2), item("10", "z", 5), item("11", "z", 6), item("12", "z", 7)},
         true,
         {"z 1", "z 2", "z 5", "z 4"},
         {"z 1", "z 2", "z 5", "z 6", "z 7"}},
        {"nothing tells them apart; removed here",
         alike,
         {item("1", "z", 1), item("2", "z", 2)},
         {item("1", "z", 1), item("2", "z", 2), item("10", "z", 5), item("11", "z", 6), item("12", "z", 7)},
         true,
         {"z 1", "z 2", "z 5"},
         {"z 1", "z 2", "z 5", "z 6", "z 7"}},
        {"nothing tells them apart, but here only a line that stayed changed",
         alike,
         {item("1", "z", 8), item("2", "z", 2), item("3", "z", 3)},
         {item("1", "z", 1), item("2", "z", 2), item("10", "z", 5), item("11", "z", 7)},
         false,
         {"z 8", "z 2", "z 5", "z 7"},
         {}},
        {"two lines of one text, put first there and one of them removed; the second changed here",
         {item("1", "z", 1), item("2", "z", 2), item("3", "z", 2)},
         {item("1", "z", 1), item("2", "z", 2), item("3", "z", 4)},
         {item("10", "x", 5), item("11", "z", 1), item("12", "z", 2)},
         true,
         {"x 5", "z 1", "z 2", "z 4"},
         {"x 5", "z 1", "z 2"}},
    };
    // Texts are compared instead of keys, because they show which version of a line won. An entry
    // from the window is looked up by here, its key in the window, since its key may be that of
    // the stored record. The result of find is used at once, so each entry must name a line that
    // exists on its side.
    const auto texts = [](const EditMerge& merge, const Entries& ours, const Entries& theirs) {
        QStringList lines;
        for (const EditMerge::Entry& entry : merge.list("Řádek")) {
            const Entries& from = entry.stored ? theirs : ours;
            lines << std::ranges::find(from, entry.stored ? entry.key : entry.here, &EditState::Entry::key)->text;
        }
        return lines;
    };
    for (const Case& c : cases) {
        EditMerge merge(moving(c.read), moving(c.ours), moving(c.theirs));
        EXPECT_EQ(merge.has_conflicts(), c.asked) << c.what;
        // No question is due when each line was changed on one side at most. In the case with b 2
        // twice, b 4 replaces the first here and b 7 the second there, and both are kept.
        if (!c.asked) {
            EXPECT_EQ(texts(merge, c.ours, c.theirs), c.ano) << c.what;
            continue;
        }
        // The copy has to be taken before the first resolve, which changes the merge it is called
        // on.
        EditMerge ne = merge;
        merge.resolve(EditChoice::Write);
        EXPECT_EQ(texts(merge, c.ours, c.theirs), c.ano) << c.what << ": Ano";
        ne.resolve(EditChoice::KeepTheirs);
        EXPECT_EQ(texts(ne, c.ours, c.theirs), c.ne) << c.what << ": Ne";
    }
}

// A line typed here and one that the other station added meanwhile that stand for one thing are one line; two lines
// of one name are named with their places.
TEST(EditMergeTest, KnowsALineTypedHereAsTheAlikeLineThatTheOtherStationAdded) {
    const Entries read = {{"1", "a", "7"}};
    // The typed line and the added one agree in all but their keys: text x, value 8 and faktura 8.
    // They merge into the one line stored under key 5, so nothing is left to write, and known_as
    // leads from the typed key +2 to 5.
    const EditMerge same(note("", read), note("", {{"1", "a", "7"}, {"+2", "x", "8", "faktura 8"}}),
                         note("", {{"1", "a", "7"}, {"5", "x", "8", "faktura 8"}}));
    EXPECT_EQ(merged_list(same), QStringList({"1=window", "5=window"}));
    EXPECT_TRUE(same.changes_nothing());
    EXPECT_EQ(same.known_as("Řádek", "+2"), "5");

    const EditMerge other(note("", read), note("", {{"1", "a", "7"}, {"+2", "y", "7", "faktura 7"}}),
                          note("", {{"1", "a", "7"}, {"5", "x", "7", "faktura 7"}}));
    ASSERT_EQ(other.conflicts().size(), 1u);
    // Two lines of the window carry 7, so the name alone would not tell which is meant, and its
    // place is added.
    EXPECT_EQ(other.label(other.conflicts()[0]), "Řádek 7 (2. řádek)");
}

const SharedEditor memory_editor("memory_record");

/// A record of a note and lines kept in memory, as a table would keep it for two stations.
struct Editor {
    EditState window;
    ThreeWayEdit edit{memory_editor};
    // The callbacks capture this Editor, stored and writes by reference, so all three must outlive
    // the returned MergedSave. The stored callback hands out a copy: what another station changes
    // afterwards is seen only when it is called again.
    MergedSave how(EditState& stored, int& writes) {
        return {
            .window = [this] { return window; },
            .stored = [&stored] { return std::optional(stored); },
            .take_stored =
                [this, &stored](const EditMerge& merge) {
                    if (merge.takes_stored("POZN"))
                        window.fields = stored.fields;
                    // The lines are gathered in a new list because the window's own list is still
                    // being read in the loop. Looking up by entry.key is enough for both sides
                    // here, as these lists do not move their records and these tests add no lines
                    // in the window.
                    Entries lines;
                    for (const EditMerge::Entry& entry : merge.list("Řádek")) {
                        const Entries& from = entry.stored ? stored.lists["Řádek"] : window.lists["Řádek"];
                        lines.push_back(*std::ranges::find(from, entry.key, &EditState::Entry::key));
                    }
                    window.lists["Řádek"] = lines;
                },
            .write =
                [this, &stored, &writes](const EditMerge& merge, Transaction&) {
                    ++writes;
                    // The note is replaced only if the merge writes it, so a note changed by the
                    // other station alone is not overwritten with the window's old one.
                    if (merge.writes("POZN"))
                        stored.fields = window.fields;
                    // The stored list is also a source of the loop, so it is replaced only once
                    // the new one is complete.
                    Entries lines;
                    for (const EditMerge::Entry& entry : merge.list("Řádek")) {
                        const Entries& from = entry.stored ? stored.lists["Řádek"] : window.lists["Řádek"];
                        lines.push_back(*std::ranges::find(from, entry.key, &EditState::Entry::key));
                    }
                    stored.lists["Řádek"] = lines;
                    return Verdict::stores();
                },
        };
    }
};

struct ThreeWayEditTest : testing::Test, TestInstallation {};

TEST_F(ThreeWayEditTest, NoThenASecondSaveKeepsWhatTheOtherStationStoredDuringTheQuestion) {
    EditState stored = note("", {{"1", "Tu"}, {"2", ""}});
    Editor a;
    a.edit.read(stored);
    a.window = note("", {{"1", "Tady"}, {"2", ""}});
    stored.lists["Řádek"][0].text = "Tam"; // the other station changed line 1 too and saved
    int writes = 0;
    prompts.will_answer(Answer::No, "Řádek 1: uloženo „Tam“, zde „Tady“");
    // The hook runs while the message is on the screen, which stands for the other station saving
    // in that moment.
    prompts.while_shown = [&](const Message&) {
        stored.lists["Řádek"][1].text = "Tam2";
        stored.lists["Řádek"].push_back({"3", "nový"});
    };
    EXPECT_FALSE(a.edit.save(kh, a.how(stored, writes)));
    EXPECT_TRUE(a.edit.kept_theirs());
    EXPECT_EQ(writes, 0);
    prompts.while_shown = {};
    // After No the window must hold the state as it was stored when the answer came, Tam2 and the
    // new line included, and not the one from before the question.
    const Entries shown = {{"1", "Tam"}, {"2", "Tam2"}, {"3", "nový"}};
    EXPECT_EQ(a.window.lists["Řádek"].size(), 3u);
    for (size_t line = 0; line < shown.size(); ++line)
        EXPECT_EQ(a.window.lists["Řádek"][line].text, shown[line].text) << line;

    // The second save asks nothing and writes over nothing of the other station's.
    a.window.fields[0].second = Value("poznámka");
    EXPECT_TRUE(a.edit.save(kh, a.how(stored, writes)));
    EXPECT_EQ(stored.lists["Řádek"][1].text, "Tam2");
    EXPECT_EQ(stored.lists["Řádek"].size(), 3u);
    EXPECT_EQ(stored.field("POZN")->to_text(), "poznámka");
}

TEST_F(ThreeWayEditTest, YesWritesOverWhatWasShownButAsksAgainAboutWhatChangedDuringTheQuestion) {
    EditState stored = note("", {{"1", "Tu"}});
    Editor a;
    a.edit.read(stored);
    a.window = note("", {{"1", "Tady"}});
    stored.lists["Řádek"][0].text = "Tam";
    int writes = 0;
    // The first Yes covers Tam only. By the time it is given Tam3 is stored, so that consent no
    // longer fits and a second question names Tam3. Nothing is written between the two, which is
    // why two messages go with a single write.
    prompts.will_answer(Answer::Yes, "Řádek 1: uloženo „Tam“");
    prompts.will_answer(Answer::Yes, "Řádek 1: uloženo „Tam3“");
    int shown = 0;
    prompts.while_shown = [&](const Message&) {
        // Only the first box changes the text, so what the second Yes was asked about is still
        // stored when it is written.
        if (shown++ == 0)
            stored.lists["Řádek"][0].text = "Tam3";
    };
    EXPECT_TRUE(a.edit.save(kh, a.how(stored, writes)));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored.lists["Řádek"][0].text, "Tady");
}

TEST_F(ThreeWayEditTest, ABoxThatWaitsForAnAnswerInsideATransactionIsABug) {
    // Any session of the station may hold the folder's turn; a box waiting meanwhile stops every other station.
    DataSession other(kh.station().database());
    {
        Transaction transaction(other);
        // Each call that would wait for an answer throws Bug, although the transaction belongs to
        // the other session and not to the one kh works with.
        EXPECT_THROW(kh.inform("Uloženo."), Bug);
        EXPECT_THROW(kh.ask("Uložit ?"), Bug);
        EXPECT_THROW(kh.prompts().choose("Vyberte", {"a", "b"}), Bug);
        EXPECT_THROW(kh.prompts().ask_text({.title = "Název"}), Bug);
        // A notice and a progress wait for nobody.
        EXPECT_NO_THROW(kh.notice("Ukládám"));
        EXPECT_NO_THROW(kh.prompts().progress("Ukládám", 1));
        transaction.commit();
        // Once committed, the transaction holds nothing.
        EXPECT_NO_THROW(kh.inform("Uloženo."));
    }
    EXPECT_TRUE(prompts.has_shown("Uloženo."));
    EXPECT_NO_THROW(kh.inform("Uloženo."));
}

TEST_F(ThreeWayEditTest, AWritesRefusalIsShownOnceItsTransactionHasEnded) {
    EditState stored = note("", {{"1", "Tu"}});
    Editor a;
    a.edit.read(stored);
    a.window = note("poznámka", {{"1", "Tady"}});
    int writes = 0;
    MergedSave how = a.how(stored, writes);
    bool refused_inside = false;
    // This replaces the write that Editor would make. It stores nothing and notes whether the
    // session was in a transaction at that moment.
    how.write = [&](const EditMerge&, Transaction&) {
        refused_inside = kh.session().in_transaction();
        return Verdict::refuses("Doklad nelze uložit.");
    };
    // An optional tells a message that never appeared from one shown outside a transaction: an
    // empty value does not equal false, so the check below fails in that case too.
    std::optional<bool> shown_inside;
    prompts.while_shown = [&](const Message& message) {
        if (message.text == "Doklad nelze uložit.")
            shown_inside = kh.station().database().in_transaction();
    };
    EXPECT_FALSE(a.edit.save(kh, how));
    EXPECT_TRUE(refused_inside);
    EXPECT_EQ(shown_inside, false) << "the refusal is shown, and only after the transaction";
    EXPECT_EQ(stored.field("POZN")->to_text(), "");
}

}
}
