/*
 * Builds invoices in memory and prints them, one entry for each language, kind or type of
 * document, and shows the dialogs used in issuing. The print helpers share one path: create a
 * TiskFa, copy the first customer into its doc row, fill the lines or amounts, and pass its
 * print_job to tiskw. The helpers for advances and special kinds call prazdna with the kind before
 * they set any field. With no customer on file value() throws, and main.cpp skips the scene on the
 * empty firm.
 */
#include "dictionary/afm.h"
#include "dictionary/faktvz.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "gallery.h"
#include "issuing/forms/issuing_dialogs.h"
#include "issuing/invoice_patterns.h"
#include "issuing/pre_posting.h"
#include "issuing/tisk_fa.h"
#include "posting/faktura.h"

namespace vorn {
namespace {

/// A tax invoice of the sample firm's first customer: three lines at two rates and an advance deducted.
void print_invoice(Kh& kh, int language, int type = invoice_type) {
    TiskFa document(kh);
    const Row customer = kh.table(AFM::table).first().value();
    document.doc.set(OPISY::OCFM, customer[AFM::FCIS])
        .set(OPISY::ONA1, customer[AFM::FNA1])
        .set(OPISY::OULI, customer[AFM::FULI])
        .set(OPISY::OOBE, customer[AFM::FOBE])
        .set(OPISY::OPSC, customer[AFM::FPSC])
        .set(OPISY::OICO, customer[AFM::FICO])
        .set(OPISY::ODIC, customer[AFM::FDIC])
        .set(OPISY::ONAPJAZYK, language)
        .set(OPISY::OTYP, type);
    MemoryRows& lines = document.zbozi;
    // Fills only name, quantity, unit, price and rate, and leaves the amount columns ZCASTKA and
    // ZCASTKAB unset. A line that must carry its own amounts cannot go through here.
    const auto add = [&](const QString& name, const Decimal& quantity, const QString& unit, const Decimal& price,
                         const Decimal& rate) {
        lines.append(lines.blank()
                         .set(ZBOZI::ZNAZ, name)
                         .set(ZBOZI::ZMNO, quantity)
                         .set(ZBOZI::ZJME, unit)
                         .set(ZBOZI::ZCEN, price)
                         .set(ZBOZI::ZSAZ, rate));
    };
    // 20 at 98.50 come to 1970 at 21 percent, and 2 at 450 to 900 at 15 percent, so the document
    // has to show both rates. The third line has a price but no quantity or unit.
    add("Kancelářský papír A4", 20, "bal", 98.50_d, 21);
    add("Odborná kniha", 2, "ks", 450, 15);
    add("Montáž a doprava", 0, "", 1200, 21);
    // The deduction is appended directly because it states its amounts and carries the mark "Z" in
    // ZALOHA. They must agree with the rate: -1000 without tax and 21 percent of it, -210, make
    // -1210.
    lines.append(lines.blank()
                     .set(ZBOZI::ZNAZ, "Odpočet zálohy")
                     .set(ZBOZI::ZCEN, -1000)
                     .set(ZBOZI::ZSAZ, 21)
                     .set(ZBOZI::ZCASTKA, -1210)
                     .set(ZBOZI::ZCASTKAB, -1000)
                     .set(ZBOZI::ZALOHA, "Z"));
    tiskw(kh, document.print_job());
}

void print_advance(Kh& kh) {
    TiskFa document(kh);
    document.prazdna(issued_kind::advance);
    const Row customer = kh.table(AFM::table).first().value();
    document.doc.set(OPISY::OCFM, customer[AFM::FCIS])
        .set(OPISY::ONA1, customer[AFM::FNA1])
        .set(OPISY::OULI, customer[AFM::FULI])
        .set(OPISY::OOBE, customer[AFM::FOBE])
        .set(OPISY::OCASTKA, 12100);
    // Base, rate and tax are set by hand and must match OCASTKA above: 21 percent of 10000 is
    // 2100, together 12100.
    document.zal_zaklad = 10000;
    document.zal_saz = 21;
    document.zal_dph = 2100;
    tiskw(kh, document.print_job());
}

/// A penalty invoice over two late payments, and the two kinds of VAT correction.
void print_special(Kh& kh, const QString& kind, int type) {
    TiskFa document(kh);
    document.prazdna(kind);
    const Row customer = kh.table(AFM::table).first().value();
    // For a correction the total is the negative sum of the two tax amounts, -(100 + 210) = -310.
    // A penalty gets the fixed total 138, though ODAN1 and ODAN2 are filled for it as well.
    document.doc.set(OPISY::OCFM, customer[AFM::FCIS])
        .set(OPISY::ONA1, customer[AFM::FNA1])
        .set(OPISY::OULI, customer[AFM::FULI])
        .set(OPISY::OOBE, customer[AFM::FOBE])
        .set(OPISY::OTYP, type)
        .set(OPISY::ODAN1, 100)
        .set(OPISY::ODAN2, 210)
        .set(OPISY::OCASTKA, kind == issued_kind::penalty ? Decimal(138) : Decimal(-310));
    // The days are added to the due date of 16 January 2014, so the first invoice is paid on 31
    // January and the second on 25 February. Both rows are ticked in VYBER and paid in full.
    for (const auto& [number, days] : {std::pair{2014101, 15}, std::pair{2014102, 40}}) {
        Row row = document.fakt1.blank()
                      .set(FAKT1::VYBER, true)
                      .set(FAKT1::CISFA, number)
                      .set(FAKT1::PRIFA, Date(2014, 1, 2))
                      .set(FAKT1::DATFA, Date(2014, 1, 16))
                      .set(FAKT1::D_UHRADY, Date(2014, 1, 16) + days)
                      .set(FAKT1::CASFA, 12100)
                      .set(FAKT1::C_UHRADY, 12100)
                      .set(FAKT1::ZBYFA, 6050)
                      .set(FAKT1::DPH_OPR2, 1050);
        // The row goes through prepoc_radek once its dates and amounts are set, and before it
        // joins fakt1, from which the document is printed.
        prepoc_radek(row, 0, 0.05_d, true);
        document.fakt1.append(row);
    }
    tiskw(kh, document.print_job());
}

const GallerySection section([](Gallery& gallery) {
    // The number is the language written to ONAPJAZYK; the type stays an ordinary invoice unless
    // one is given.
    gallery.add("tifaktw", [](Kh& kh) { print_invoice(kh, 1); });
    gallery.add("tifaktw-dobropis", [](Kh& kh) { print_invoice(kh, 1, credit_note_type); });
    gallery.add("tifakt_a", [](Kh& kh) { print_invoice(kh, 2); });
    gallery.add("tifakt_n", [](Kh& kh) { print_invoice(kh, 3); });
    // Prints with a pattern of the firm's own. fill_czech comes first and the two Slovak texts are
    // set over its result, so the other way round they could be lost. CISVZ is read only after the
    // pattern is stored, and 1000 is added to it to make the language: pattern 5 would print as
    // language 1005.
    gallery.add("tifaktc", [](Kh& kh) {
        Table& patterns = kh.table(FAKTVZ::table);
        Row pattern = patterns.blank().set(FAKTVZ::OZNFAK, "Slovensky");
        invoice_patterns::fill_czech(kh, pattern);
        pattern.set(FAKTVZ::NAPFAK, "FAKTÚRA - DAŇOVÝ DOKLAD").set(FAKTVZ::NAPODB, "ODBERATEĽ:");
        invoice_patterns::store(kh, pattern);
        print_invoice(kh, 1000 + pattern[FAKTVZ::CISVZ]);
    });
    gallery.add("fmnfaktc1", [](Kh&, WindowDriver& windows) { windows.open("FMNFAKTC").click("Nový"); });
    gallery.add("tifaktz", print_advance);
    gallery.add("fmfa_zaloha", [](Kh& kh) {
        fmfa_zaloha(kh, {.with_vat = 12100, .rate = 21, .without_vat = 10000, .vat = 2100, .text = "Záloha"});
    });
    // The ID is read only after uloz, since the proposal refers to the document by it. When
    // nothing is proposed no dialog opens, and on the sample firm the entry then fails because
    // nothing was shown.
    gallery.add("fmfaktw1", [](Kh& kh) {
        TiskFa document(kh);
        document.doc.set(OPISY::ONA1, kh.table(AFM::table).first().value()[AFM::FNA1]);
        document.zbozi.append(document.zbozi.blank()
                                  .set(ZBOZI::ZNAZ, "Služba")
                                  .set(ZBOZI::ZMNO, 1)
                                  .set(ZBOZI::ZCEN, 1000)
                                  .set(ZBOZI::ZSAZ, 21));
        document.uloz();
        Faktura invoice(kh);
        if (propose_staged_posting(kh, invoice, document.doc[OPISY::ID], document.zbozi, false))
            fmfaktw1(kh, invoice);
    });
    // Puts one document on file first, so that the dialog has something to offer.
    gallery.add("fmvyb_opis", [](Kh& kh) {
        TiskFa document(kh);
        document.doc.set(OPISY::ONA1, kh.table(AFM::table).first().value()[AFM::FNA1]);
        document.uloz();
        fmvyb_opis(kh, 0);
    });
    // These three share print_special: the kind decides the total, and the two corrections differ
    // only in OTYP.
    gallery.add("tifaktp", [](Kh& kh) { print_special(kh, issued_kind::penalty, 1); });
    gallery.add("tifakti", [](Kh& kh) { print_special(kh, issued_kind::correction, 1); });
    gallery.add("tifakti2", [](Kh& kh) { print_special(kh, issued_kind::correction, 2); });
    gallery.add("r0cenik", [](Kh&, WindowDriver& windows) { windows.open("FMCENIK").click("Opis").close(); });
    gallery.add("r0nast_vf", [](Kh&, WindowDriver& windows) { windows.open("FMNDR_VF").click("Opis").close(); });
});

}
}
