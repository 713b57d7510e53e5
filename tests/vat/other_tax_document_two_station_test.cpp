/*
 * Puts rows of the DANEJ table through the shared two-station cases and the shared new-record
 * check, with store_other_tax_document as the single way of saving. One adapter edits a row read
 * by its number, another a row that has no record yet, and the case struct creates, opens, reads
 * back and removes rows. Records travel between these steps as the record number in decimal text,
 * so either station can look one up by itself.
 */
#include "dictionary/danej.h"
#include "support/new_record_cases.h"
#include "support/two_station_cases.h"
#include "vat/other_tax_documents.h"

namespace vorn {
namespace {

using namespace DANEJ;

/// An other tax document as its dialog edits a copy of it: its description and its supplier's VAT number.
class OtherTaxDocumentEdit : public StationEdit {
public:
    OtherTaxDocumentEdit(Kh& kh, RecordNumber number) : kh_(kh), document_(kh.table(DANEJ::table).read(number)) {}

    // Index 0 is POPISDD and any other index is DIC; set_field() and the pair returned by stored()
    // have to keep the same order, or the shared cases compare the wrong values.
    QString field(int which) const override { return document_[which == 0 ? POPISDD : DIC]; }
    void set_field(int which, const QString& value) override { document_.set(which == 0 ? POPISDD : DIC, value); }
    bool save() override { return store_other_tax_document(kh_, document_); }

private:
    Kh& kh_;
    Row document_;
};

struct OtherTaxDocumentTest : testing::Test, TestInstallation {};

struct OtherTaxDocumentCases : TwoStationCases<OtherTaxDocumentTest> {
    QString make() override {
        Row document = new_other_tax_document(kh).set(POPISDD, "a").set(DIC, "b");
        EXPECT_TRUE(store_other_tax_document(kh, document));
        // Read after the store, because a row without a record still has number 0.
        return QString::number(document.number());
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<OtherTaxDocumentEdit>(at, id.toInt());
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row row = at.table(DANEJ::table).read(id.toInt());
        return {{row[POPISDD], row[DIC]}, {}};
    }
    /// Deleted as the list of other tax documents deletes one.
    void remove(Kh& at, const QString& id) override {
        // The table removes a row, not a number, so the record is read first.
        Table& documents = at.table(DANEJ::table);
        documents.remove(documents.read(id.toInt()));
    }
};

TEST_P(OtherTaxDocumentCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(other_tax_document, OtherTaxDocumentCases, false);

/// A new other tax document in its dialog.
class NewOtherTaxDocument : public NewRecordEdit {
public:
    explicit NewOtherTaxDocument(Kh& kh) : kh_(kh), document_(new_other_tax_document(kh).set(POPISDD, "Nový")) {}

    Row window() const override { return document_; }
    bool save() override { return store_other_tax_document(kh_, document_); }
    std::optional<Row> stored() const override {
        // Number 0 means no save has given the row a record, so there is nothing to read back.
        if (document_.number() == 0)
            return std::nullopt;
        return kh_.table(DANEJ::table).read(document_.number());
    }

private:
    Kh& kh_;
    Row document_;
};

TEST_F(OtherTaxDocumentTest, ANewDocumentWhoseSaveFailsAtItsCommitTakesNoRecordAndItsNextSaveStoresItOnce) {
    const auto other = second_station();
    check_new_record_saves(*this, *other,
                           {{"other tax document",
                             [](TestStation& at) -> std::unique_ptr<NewRecordEdit> {
                                 return std::make_unique<NewOtherTaxDocument>(at.kh);
                             },
                             DANEJ::table, std::nullopt}});
}

}
}
