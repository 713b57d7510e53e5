/*
 * Shows internal accounting documents: the list, the editor, its dialogs and the prints. Stored
 * documents come from sample_documents(), which fills the table when it is empty; the editor
 * prints work on a document that is typed and printed but not stored. A document is built in a
 * fixed order: open, kind, lines, proposed header, save. The scenes share the firm, so what one
 * stores the next may find.
 */
#include "dictionary/doklad1.h"
#include "dictionary/idoklady.h"
#include "documents/document_list.h"
#include "documents/document_prints.h"
#include "documents/forms/document_dialogs.h"
#include "documents/forms/header_dialogs.h"
#include "documents/internal_document.h"
#include "frame/tiskw.h"
#include "gallery.h"

namespace vorn {
namespace {

/// Lines of a document being typed: account, debit, credit and note.
struct Line {
    int ucet;
    Decimal md;
    Decimal dal;
    const char* pozn;
};

void type_lines(InternalDocument& document, std::initializer_list<Line> lines) {
    // The lines replace what the document holds; they are not added to it.
    document.lines().remove_where({});
    for (const Line& line : lines) {
        Row row = document.lines().blank();
        document.lines().append(row.set(DOKLAD1::UCET, line.ucet)
                                    .set(DOKLAD1::MD, line.md)
                                    .set(DOKLAD1::DAL, line.dal)
                                    .set(DOKLAD1::POZN, line.pozn));
    }
    // The totals are brought up to date once, after the last line, because the lines were appended
    // directly to the table.
    document.prepoc_sum();
}

/// The sample firm's payroll of January and an accrual, stored as other documents; the identity of the first.
QString sample_documents(Kh& kh) {
    // Any stored document stops the two samples from being added again, and its identity is
    // returned whatever it contains.
    if (const auto first = kh.table(IDOKLADY::table).first())
        return (*first)[IDOKLADY::ID];
    const auto store = [&](std::initializer_list<Line> lines, const QString& kind, const QString& description) {
        InternalDocument document(kh, {});
        document.open();
        document.set_kind(kind);
        type_lines(document, lines);
        // The header is proposed after the kind and the lines are in place; the period and the
        // description are then set over the proposal.
        Row header = document.proposed_header();
        header.set(IDOKLADY::OBDOBI, 201401).set(IDOKLADY::POZN, description);
        document.ulozdok(header);
    };
    // Both documents balance, here with 84,000 + 28,560 = 112,560 on either side. Keep the sides
    // equal when changing an amount.
    store({{52100, 84'000, 0, "Hrubé mzdy 01/2014"},
           {52400, 28'560, 0, "Pojištění zaměstnavatel"},
           {33100, 0, 84'000, "Mzdy k výplatě"},
           {33600, 0, 28'560, "Sociální a zdravotní"}},
          "MZ", "Mzdy za leden 2014");
    store({{51800, 12'000, 0, "Nájem 01/2014"}, {38300, 0, 12'000, "Náklady příštích období"}}, "OD",
          "Časové rozlišení nájmu");
    return (*kh.table(IDOKLADY::table).first())[IDOKLADY::ID];
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMIDOKL", [](Kh& kh, WindowDriver& windows) {
        sample_documents(kh);
        windows.open("FMIDOKL");
    });
    gallery.add("FMIDOKL1", [](Kh& kh, WindowDriver& windows) {
        sample_documents(kh);
        // The first argument selects how the editor opens: -1 for a new document, -3 for the
        // opening balance, and 1 together with an identity for a stored one.
        windows.open("FMIDOKL1", -1).keys("51800\n10\n1000\n\n\nMateriál\n");
    });
    gallery.add("FMIDOKL1-stored", [](Kh& kh, WindowDriver& windows) {
        // The identity is fetched first, as this call may be the one that stores the document.
        const QString id = sample_documents(kh);
        windows.open("FMIDOKL1", 1, id, 0);
    });
    gallery.add("FMIDOKL1-opening",
                [](Kh&, WindowDriver& windows) { windows.open("FMIDOKL1", -3).keys("21100\n50000\n\n\nPokladna\n"); });
    gallery.add("FMUZAV_ROK", [](Kh&, WindowDriver& windows) { windows.open("FMUZAV_ROK", 2); });
    // The dialog gets the header proposed for a document without typed lines, and nothing is saved
    // afterwards.
    gallery.add("fmidoklp", [](Kh& kh) {
        InternalDocument document(kh, {});
        document.open();
        Row header = document.proposed_header();
        fmidoklp(kh, header);
    });
    gallery.add("fmidokl_poc", [](Kh& kh) {
        Row header = kh.table(IDOKLADY::table).blank();
        // Month 00 stands for the opening balance, so 201400 comes before January, 201401.
        header.set(IDOKLADY::OBDOBI, 201400).set(IDOKLADY::POZN, "Počáteční stav - zadaný ručně");
        fmidokl_poc(kh, header);
    });
    gallery.add("fmopisd", [](Kh& kh) { fmopisd(kh, "Přehled dokladů", 201401); });
    gallery.add("fmdokl_text", [](Kh& kh) { fmdokl_text(kh); });
    gallery.add("r0idokl", [](Kh& kh) { print_copy(kh, sample_documents(kh)); });
    gallery.add("r0prehlw", [](Kh& kh) {
        sample_documents(kh);
        print_overview(kh, {.period = 201401, .from_year_start = true}, {});
    });
    // Types an invoice of 12,000 with 2,520 of tax, 21 percent, against 14,520 to the supplier,
    // and prints it without saving. The mode decides which kind of document is opened, the flag
    // whether its turnovers or its copy are printed.
    const auto editor_print = [](Kh& kh, bool turnovers, int mode) {
        InternalDocument document(kh, {.doklad = mode});
        document.open();
        type_lines(document,
                   {{51800, 12'000, 0, "Nájem 01/2014"}, {34312, 2'520, 0, "DPH"}, {32100, 0, 14'520, "Dodavatel"}});
        // The typed lines have account numbers and notes but no account names, so the names are
        // filled in before the print.
        document.fill_names();
        turnovers ? print_turnovers(kh, document) : print_document_copy(kh, document);
    };
    // The scenes run after this function has returned, so they keep a copy of editor_print.
    gallery.add("r0doklw", [editor_print](Kh& kh) { editor_print(kh, false, EditorArguments::new_document); });
    gallery.add("r0doklzw", [editor_print](Kh& kh) { editor_print(kh, false, EditorArguments::opening_draft); });
    gallery.add("r0sumdok", [editor_print](Kh& kh) { editor_print(kh, true, EditorArguments::new_document); });
    gallery.add("r0opisw", [](Kh& kh) {
        InternalDocument document(kh, {});
        document.open();
        type_lines(document, {{51800, 12'000, 0, "Nájem 01/2014"}, {32100, 0, 12'000, "Dodavatel"}});
        Row header = document.proposed_header();
        header.set(IDOKLADY::POZN, "Nájem");
        // ulozdok() returns an optional, and nothing is printed when it is empty.
        if (const auto stored = document.ulozdok(header))
            print_stored_document(kh, *stored, *kh.table(IDOKLADY::table).first());
    });
    gallery.add("r0cdr_id", [](Kh&, WindowDriver& windows) { windows.open("FMNDR_ID").click("Opis").close(); });
});

}
}
