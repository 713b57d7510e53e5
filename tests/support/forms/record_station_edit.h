#pragma once

#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/two_station_cases.h"

#include <QRegularExpression>

namespace vorn {

/// A field of a record that the cases edit, and how it holds the letters of the cases: as text, or where the window
/// offers no second text field, as the letter's code in a number or in a text of digits. An editor with a single
/// field leaves the second without a name: it always holds the cases' first value, "b".
struct EditedField {
    enum Kind { Text, Number, Digits };
    QString name;
    Kind kind = Text;

    Value stored(const QString& letter) const {
        if (kind == Text)
            return Value(letter);
        const int code = letter.isEmpty() ? 0 : letter.front().unicode();
        return kind == Number ? Value(code) : Value(QString::number(code));
    }
    QString letter(const QString& shown) const {
        if (kind == Text)
            return shown.trimmed();
        const int code = shown.trimmed().remove(u' ').toInt();
        return code == 0 ? QString() : QString(QChar(code));
    }
};

/// A record of a code list, of the chart or of the settings, by the table and the field and value that find it, or
/// without a field by its record (the first by default), and its two fields that the cases edit.
struct EditedRecord {
    const TableDeclaration& table;
    QString key_field;
    Value key;
    EditedField fields[2];
    int record = 1;

    Row find(Kh& kh) const {
        Table& rows = kh.table(table);
        return key_field.isEmpty() ? rows.read(RecordNumber(record)) : rows.find(key_field, key).value();
    }
    /// The record as stored now; none once it is deleted.
    std::optional<Row> stored(Kh& kh) const {
        Table& rows = kh.table(table);
        std::optional<Row> row = key_field.isEmpty() ? rows.read(RecordNumber(record)) : rows.find(key_field, key);
        return row && !row->is_deleted() ? row : std::nullopt;
    }
    QString field(const Row& row, int which) const {
        return fields[which].name.isEmpty() ? "b" : fields[which].letter(row.value(fields[which].name).to_text());
    }
    Row& set(Row& row, int which, const QString& letter) const {
        if (!fields[which].name.isEmpty())
            row.set_value(fields[which].name, fields[which].stored(letter));
        return row;
    }
};

/// Another station's save of the record: only the fields that it changed are written, over what is stored then.
class StoredElsewhere : public StationEdit {
public:
    StoredElsewhere(Kh& kh, const EditedRecord& record) : kh_(kh), record_(record), shown_(record.find(kh)) {}

    QString field(int which) const override { return record_.field(shown_, which); }
    void set_field(int which, const QString& value) override {
        record_.set(shown_, which, value);
        changed_[which] = value;
    }
    bool save() override {
        Table& table = kh_.table(record_.table);
        Row now = record_.find(kh_);
        const Lock lock = kh_.rlock(table, now.number());
        if (!lock)
            return false;
        for (const auto& [which, value] : changed_)
            record_.set(now, which, value);
        table.update(now);
        return true;
    }

private:
    Kh& kh_;
    const EditedRecord& record_;
    Row shown_;
    std::map<int, QString> changed_;
};

/// The record's own editor at this station, in its window.
class WindowEdit : public StationEdit {
public:
    WindowEdit(WindowTest& test, const EditedRecord& record) : test_(test), record_(record) {}

    QString field(int which) const override {
        return name(which).isEmpty() ? "b" : record_.fields[which].letter(form_->text(name(which)));
    }
    void set_field(int which, const QString& value) override {
        form_->type(name(which), record_.fields[which].stored(value).to_text());
        typed_.insert(which);
    }

protected:
    QString name(int which) const { return record_.fields[which].name; }

    WindowTest& test_;
    const EditedRecord& record_;
    std::optional<FormDriver> form_;
    std::set<int> typed_;
};

/// A record editor (the editor of an account, a settings window): it asks first whether to save, and closes once it
/// has saved; opened again, it shows what is stored.
class RecordWindowEdit final : public WindowEdit {
public:
    RecordWindowEdit(WindowTest& test, const EditedRecord& record, QString form)
        : WindowEdit(test, record), name_(std::move(form)) {
        reopen();
    }
    /// The user is in the first field already when another station stores: a window that shows what is stored as a
    /// field is entered has not shown it yet.
    void reopen() {
        form_ = test_.windows.open(name_, record_.key);
        form_->click(name(0));
    }
    bool save() override {
        // A window whose edits are what is stored now asks nothing, and closes.
        const std::optional<Row> stored = record_.stored(test_.kh);
        if (!stored ||
            std::ranges::any_of(typed_, [&](int which) { return field(which) != record_.field(*stored, which); }))
            test_.prompts.will_answer_first(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
        form_->click("Uložit");
        if (form_->is_open())
            return false;
        reopen();
        return true;
    }

private:
    QString name_;
};

/// A list-and-detail code list on the record's row, which saves the row and goes back to the list.
class CodeListEdit final : public WindowEdit {
public:
    CodeListEdit(WindowTest& test, const EditedRecord& record, const QString& form) : WindowEdit(test, record) {
        form_ = test_.windows.open(form);
        GridDriver(*form_).go_to(record_.key_field, record_.key.to_text());
        form_->press("Return");
    }
    bool save() override {
        form_->click("ulozit");
        return form_->focused() == "grid";
    }
};

/// The table of cases for an editor of one record in a window: the record is laid down with the fields "a" and "b",
/// and the other stations write into its row directly.
struct RecordEditorCases : TwoStationCases<WindowTest> {
    virtual EditedRecord record() = 0;
    /// Lays the record down with the fields of the cases: by default a new row of the key.
    virtual void lay_down(Table& table) {
        Row row = table.blank();
        row.set_value(edited->key_field, edited->key);
        table.append(filled(row));
    }
    virtual std::unique_ptr<StationEdit> editor() = 0;

    Row& filled(Row& row) const { return edited->set(edited->set(row, 0, "a"), 1, "b"); }

    QString make() override {
        edited.emplace(record());
        lay_down(kh.table(edited->table));
        return edited->key.to_text();
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString&) override {
        if (&at == &kh)
            return editor();
        return std::make_unique<StoredElsewhere>(at, *edited);
    }
    StoredEdit stored(Kh& at, const QString&) override {
        const Row row = edited->find(at);
        return {{edited->field(row, 0), edited->field(row, 1)}, {}};
    }
    /// Deleted as the list deletes one: its record is marked deleted, to be recalled.
    void remove(Kh& at, const QString&) override {
        Table& table = at.table(edited->table);
        table.remove(edited->find(at));
    }
    /// The window's command reports the refusal to run inside another save as the fault of a program's error: the
    /// save's own, or that of the window's question before it, which is never shown inside a transaction either.
    void save_inside_another_save(StationEdit& here, const QStringList&, const std::vector<int>&) override {
        windows.expect_faults();
        {
            Transaction outer(kh.session());
            EXPECT_FALSE(here.save());
        }
        prompts.forget_answers();
        ASSERT_EQ(windows.faults.size(), 1) << windows.faults.join("\n").toStdString();
        EXPECT_TRUE(windows.faults.front().contains(QRegularExpression("uvnitř (jiné )?transakce")))
            << windows.faults.front().toStdString();
    }

    std::optional<EditedRecord> edited;
};

/// The table of cases for a settings window of the firm's or the installation's only row of a table.
struct SettingsCases : RecordEditorCases {
    virtual QString form() const = 0;
    void lay_down(Table& rows) override {
        if (rows.is_empty())
            rows.append(rows.blank());
        Row row = rows.read(RecordNumber(edited->record));
        rows.update(filled(row));
    }
    std::unique_ptr<StationEdit> editor() override {
        return std::make_unique<RecordWindowEdit>(*this, *edited, form());
    }
};

/// A code list's table of cases: the list locks the row from the first key typed into it, so no other station stores
/// it meanwhile.
struct CodeListCases : RecordEditorCases {
    virtual QString form() const = 0;
    std::unique_ptr<StationEdit> editor() override { return std::make_unique<CodeListEdit>(*this, *edited, form()); }
    bool others_save_during_the_question() const override { return false; }
    bool others_save_while_it_edits() const override { return false; }
};

}
