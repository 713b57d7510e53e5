#include "dictionary/anucty.h"
#include "dictionary/uzakaz.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

/// A record of a code list or of the chart, by the table, the field and the value that find it, and its two fields
/// that the cases edit.
struct EditedRecord {
    const TableDeclaration& table;
    QString key_field;
    Value key;
    QString fields[2];

    Row find(Kh& kh) const { return kh.table(table).find(key_field, key).value(); }
};

/// Another station's save of the record: only the fields that it changed are written, over what is stored then.
class StoredElsewhere : public StationEdit {
public:
    StoredElsewhere(Kh& kh, const EditedRecord& record) : kh_(kh), record_(record), shown_(record.find(kh)) {}

    QString field(int which) const override { return shown_.value(record_.fields[which]).to_text(); }
    void set_field(int which, const QString& value) override {
        shown_.set_value(record_.fields[which], Value(value));
        changed_[which] = value;
    }
    bool save() override {
        Table& table = kh_.table(record_.table);
        Row now = record_.find(kh_);
        const Lock lock = kh_.rlock(table, now.number());
        if (!lock)
            return false;
        for (const auto& [which, value] : changed_)
            now.set_value(record_.fields[which], Value(value));
        table.update(now);
        return true;
    }

private:
    Kh& kh_;
    const EditedRecord& record_;
    Row shown_;
    std::map<int, QString> changed_;
};

/// The record's own editor at this station: a window of the record, or a list-and-detail code list on its row.
class WindowEdit : public StationEdit {
public:
    WindowEdit(WindowTest& test, const EditedRecord& record) : test_(test), record_(record) {}

    QString field(int which) const override { return form_->text(record_.fields[which]); }
    void set_field(int which, const QString& value) override { form_->type(record_.fields[which], value); }

protected:
    WindowTest& test_;
    const EditedRecord& record_;
    std::optional<FormDriver> form_;
};

/// The editor of an analytic account: it asks first whether to save, and closes once it has saved; opened again,
/// it shows what is stored.
class AccountEditor final : public WindowEdit {
public:
    AccountEditor(WindowTest& test, const EditedRecord& record) : WindowEdit(test, record) { reopen(); }
    void reopen() { form_ = test_.windows.open("FMAU1", record_.key); }
    bool save() override {
        test_.prompts.will_answer_first(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
        form_->click("Uložit");
        if (form_->is_open())
            return false;
        reopen();
        return true;
    }
};

/// The list of jobs with the job's detail, which saves the row and goes back to the list.
class JobList final : public WindowEdit {
public:
    JobList(WindowTest& test, const EditedRecord& record) : WindowEdit(test, record) {
        form_ = test_.windows.open("FMZAK");
        GridDriver(*form_).go_to("ZCIS", record_.key.to_text());
        form_->press("Return");
    }
    bool save() override {
        form_->click("ulozit");
        return form_->focused() == "grid";
    }
};

template <class Editor>
struct RecordEditorCases : TwoStationCases<WindowTest> {
    virtual EditedRecord record() = 0;
    virtual void lay_down(Table& table) = 0;

    QString make() override {
        edited.emplace(record());
        lay_down(kh.table(edited->table));
        return edited->key.to_text();
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString&) override {
        if (&at == &kh)
            return std::make_unique<Editor>(*this, *edited);
        return std::make_unique<StoredElsewhere>(at, *edited);
    }
    StoredEdit stored(Kh& at, const QString&) override {
        const Row row = edited->find(at);
        return {{row.value(edited->fields[0]).to_text().trimmed(), row.value(edited->fields[1]).to_text().trimmed()},
                {}};
    }
    /// Deleted as the list deletes one: its record is marked deleted, to be recalled.
    void remove(Kh& at, const QString&) override {
        Table& table = at.table(edited->table);
        table.remove(edited->find(at));
    }

    std::optional<EditedRecord> edited;
};

struct AccountCases : RecordEditorCases<AccountEditor> {
    EditedRecord record() override { return {ANUCTY::table, "AUCET", 54800, {"ANAZEV", "ANAZEVN"}}; }
    void lay_down(Table& accounts) override {
        accounts.update(accounts.find(ANUCTY::AUCET, 54800).value().set(ANUCTY::ANAZEV, "a").set(ANUCTY::ANAZEVN, "b"));
    }
};

TEST_P(AccountCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(AccountCases, false);

struct JobCases : RecordEditorCases<JobList> {
    EditedRecord record() override { return {UZAKAZ::table, "ZCIS", "A1", {"ZNAZ", "OSOBA"}}; }
    void lay_down(Table& jobs) override {
        jobs.append(jobs.blank().set(UZAKAZ::ZCIS, "A1").set(UZAKAZ::ZNAZ, "a").set(UZAKAZ::OSOBA, "b"));
    }
    /// The list locks the row from the first key typed into it, so no other station stores it meanwhile.
    bool others_save_during_the_question() const override { return false; }
    bool others_save_while_it_edits() const override { return false; }
};

TEST_P(JobCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(JobCases, false);

}
}
