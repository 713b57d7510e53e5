/*
 * Registers gallery scenes for posting: the account and amount dialogs, the pap operations, the
 * printed vouchers and the routing sheets. Most scenes take a row that the sample firm already
 * has, through sample_invoice or sample_document, and load it or copy it into a Pokladna before
 * opening a dialog or printing. The split and group vouchers need several related documents, which
 * three_more saves and posts, with a callback that ties them together. The scenes write into one
 * shared firm, so what one of them adds is still there for the next.
 */
#include "dictionary/anucty.h"
#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/pap_operace.h"
#include "dictionary/pdp_cis.h"
#include "frame/print_settings.h"
#include "gallery.h"
#include "posting/faktura.h"
#include "posting/forms/amount_dialogs.h"
#include "posting/forms/fmdane.h"
#include "posting/forms/fmpdp1.h"
#include "posting/forms/fmuct.h"
#include "posting/forms/fmuct1.h"
#include "posting/forms/opruct.h"
#include "posting/forms/pap_mark.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"
#include "posting/pokladna.h"
#include "posting/routing_sheets.h"
#include "posting/voucher_print.h"
#include "posting/write_off.h"
#include "statements/forms/fmau_pap.h"
#include "statements/forms/pap_operations.h"
#include "vat/forms/dane_id.h"

namespace vorn {
namespace {

using namespace POKLADNA;

// The variable symbols of the sample firm's invoices.
constexpr qint64 paid_invoice = 2014001;
constexpr qint64 open_invoice = 2014002;
constexpr qint64 invoice_in_euros = 2014003;

// Finds the invoice by CISFA. The result is unwrapped without a fallback, so the symbol has to be
// one that the sample firm contains.
Row sample_invoice(Kh& kh, qint64 symbol) {
    return kh.table(FAKTURY::table).find(FAKTURY::CISFA, symbol).value();
}

// The direction is the amount column that must not be zero: CASPOV gives the first tax document
// with an amount in CASPOV, CASPOP the first with one in CASPOP. At least one such row has to
// exist.
Row sample_document(Kh& kh, const Field<Decimal>& direction) {
    return kh.table(POKLADNA::table)
        .first([&](const Row& row) { return row[direction] != 0 && row[TYPPO] == payment_type::tax_document; })
        .value();
}

/// Saves and posts three more documents like a sample one; `link` ties them together.
std::vector<Row> three_more(Kh& kh, const Field<Decimal>& direction, const std::function<void(Pokladna&)>& link) {
    std::vector<Row> rows;
    for (const char* partner : {"Zámečnictví Kříž", "Stavby Dvořák a.s.", "Truhlářství Jedlička a synové"}) {
        Pokladna document(kh);
        // Clearing CVUPO keeps the copy from carrying the sample's value. The callback runs after
        // this, so it can put in a shared value, as the split voucher does.
        document.row.copy_from(sample_document(kh, direction))
            .set(CVUPO, 0)
            .set(NAZPO, partner)
            .set(NAZ2PO, "Karel Malý");
        // The link has to be set before uloz, or the saved row would lack it. Posting comes last,
        // after uctovat has worked on the document.
        link(document);
        document.uloz();
        document.uctovat();
        // What zamkni_hkf returns is a temporary, so it lives just until this call to post has
        // finished.
        document.post(zamkni_hkf(kh), document.amount());
        rows.push_back(document.row);
    }
    return rows;
}

void print_in_both_forms(Kh& kh, const Voucher& voucher) {
    // tisk_dokladu is not given the mode as an argument, so the mode is saved with the print
    // settings before each print. The settings with WithCopy remain saved after the loop.
    for (const VoucherMode mode : {VoucherMode::WithoutCopy, VoucherMode::WithCopy}) {
        PrintSettings settings;
        settings.cftpd = settings.cftvd = mode;
        settings.save(kh.paths());
        tisk_dokladu(kh, voucher, PrintWay::AtOnce);
    }
}

void print_split_voucher(Kh& kh) {
    Pokladna head(kh);
    head.row.copy_from(sample_document(kh, CASPOV)).set(CVUPO, 0).set(TYPPO, payment_type::split).set(HLAV, true);
    // The head carries the sum of its three parts, each of which copies the sample's amount: a
    // sample of 1,000 gives a head of 3,000. The first set is complete before the second one's
    // argument is read, so CASPOVM receives the tripled amount too.
    head.set(CASPOV, head[CASPOV] * 3).set(CASPOVM, head[CASPOV]);
    // The head is saved before the parts are made, because they take over its id and its CVUPO.
    head.uloz();
    three_more(kh, CASPOV, [&](Pokladna& part) { part.set(IDH, head.id()).set(CVUPO, head[CVUPO]); });
    print_in_both_forms(kh, nacti_dokl(kh, head.row));
}

void print_group(Kh& kh, const Field<Decimal>& direction) {
    std::optional<int> first;
    const auto rows = three_more(kh, direction, [&](Pokladna& member) {
        // The first member's nasl_cislo() becomes the CVUPOH of the whole group: if it returns 15,
        // all three members get 15. The argument of value_or is evaluated on each call, but its
        // result is used only while first is empty.
        first = first.value_or(member.nasl_cislo());
        member.set(CVUPOH, *first);
    });
    tisk_dokladu(kh, nacti_group(kh, rows.at(0)), PrintWay::AtOnce);
}

void print_routing_sheets(Kh& kh) {
    for (const int format : {1, 2, 3}) {
        // The format is chosen through the firm's own record, so it is saved before the sheets are
        // built. The record keeps format 3 when the scene ends.
        kh.save_only_row(DOD::table, kh.dod().set(DOD::OF_PRUV, format).set(DOD::DF_PRUV, format));
        RoutingSheets sheets(kh);
        Faktura invoice(kh);
        for (const Row& booked : kh.table(FAKTURY::table).rows()) {
            // One Faktura is reused for all invoices, so both the invoice and its journal entries
            // are loaded anew for each row before it is added to the sheets.
            invoice.nacti(booked[ID]);
            invoice.doklad.load_from_journal(booked[ID]);
            sheets.pruvodka(invoice);
        }
        sheets.print();
    }
}

void pair_a_receipt(Kh& kh, qint64 invoice) {
    Pokladna receipt(kh);
    // The receipt is built in memory and goes to sparovat without being saved here. The same
    // 15,000 is set against the open invoice for one scene and against the invoice in euros for
    // the other.
    receipt.set(OZNPO, "P1").set(CASPOP, 15'000).set(CASPOPM, 15'000);
    receipt.sparovat(sample_invoice(kh, invoice));
}

QString add_pap_operation(Kh& kh) {
    using namespace PAP_OPERACE;
    Table& operations = kh.table(PAP_OPERACE::table);
    // Scenes share the firm: the second that asks finds the first one's.
    if (const auto made = operations.first([](const Row& operation) { return operation[ZKRATKA] == "NAKUP-DHM"; }))
        return (*made)[PAP_OPERACE::ID];
    // ID has to be qualified here, because the ID of POKLADNA is visible as well and the bare name
    // would be ambiguous.
    Row operation = operations.blank().set(PAP_OPERACE::ID, kh.unique_name()).set(ZKRATKA, "NAKUP-DHM");
    operation.set(NAZEV, "Nákup dlouhodobého majetku").set(UCET, "0220300").set(POHYB, 2).set(ICO_TRAN, "12345679");
    return operations.append(operation)[PAP_OPERACE::ID];
}

void add_dialogs(Gallery& gallery) {
    gallery.add("fmuct1", [](Kh& kh) {
        Pokladna document(kh);
        document.nacti(sample_document(kh, CASPOV)[ID]);
        // The dialog works on document.doklad, so the document is loaded and uctovat is run before
        // it opens.
        document.uctovat();
        (void)fmuct1(kh, document.doklad, {Book::Cash});
    });
    gallery.add("fmuct", [](Kh& kh) {
        Pokladna document(kh);
        document.nacti(sample_document(kh, CASPOV)[ID]);
        document.uctovat();
        fmuct(kh, document.doklad);
    });
    gallery.add("opruct", [](Kh& kh) { opruct(kh, sample_invoice(kh, paid_invoice)[ID]); });
    gallery.add("rozdilp", [](Kh& kh) { pair_a_receipt(kh, open_invoice); });
    gallery.add("rozdilm", [](Kh& kh) { pair_a_receipt(kh, invoice_in_euros); });
    gallery.add("fmccastka", [](Kh& kh) { uctovat_saldo(kh, sample_invoice(kh, open_invoice)[ID], Extent::Part); });
    gallery.add("fmccastkam",
                [](Kh& kh) { uctovat_saldo(kh, sample_invoice(kh, invoice_in_euros)[ID], Extent::Part); });
    gallery.add("fmsaldoo", [](Kh& kh) { vratit_do_salda(kh, sample_invoice(kh, paid_invoice)[ID]); });
    gallery.add("fmdph_o", [](Kh& kh) {
        Row document = sample_document(kh, CASPOV).set(DDPRIZ, vat_return::other_period).set(DDOBDPO, 201402);
        fmdph_o(kh, {}, document);
    });
    gallery.add("fmpdp1", [](Kh& kh) {
        Table& supplies = kh.table(PDP_CIS::table);
        Row scrap = supplies.blank().set(PDP_CIS::ID_PLN, 99).set(PDP_CIS::KOD_PLN, "7204");
        supplies.append(scrap.set(PDP_CIS::NAZEV, "Odpad a šrot ze železa").set(PDP_CIS::JEDNOTKA, "kg"));
        // The 99 refers to the ID_PLN of the row appended just above. The line holds 6,000 against
        // the 10,000 passed to the dialog, which leaves 4,000 not covered.
        ReverseChargeLines lines{{99, 6'000, 1'200}};
        fmpdp1(kh, lines, 10'000);
    });
    gallery.add("dane_id", [](Kh& kh) {
        Row record = kh.table(DANE_ID::table).blank().set(DANE_ID::DUZP, kh.datum()).set(DANE_ID::OBDOBI, 201401);
        dane_id(kh, record);
    });
}

void add_pap(Gallery& gallery) {
    gallery.add("FMPAP_OPERACE", [](Kh& kh, WindowDriver& windows) {
        add_pap_operation(kh);
        windows.open("FMPAP_OPERACE").click("Opis");
    });
    gallery.add("vyb_pap_operace", [](Kh& kh) {
        add_pap_operation(kh);
        vyb_pap_operace(kh);
    });
    gallery.add("vyb_pap_operace1", [](Kh& kh, WindowDriver& windows) {
        add_pap_operation(kh);
        // The script has to be in place before vyb_pap_operace is called, since that call brings
        // the picker up.
        windows.on_dialog("vyb_pap_operace", [](FormDriver& picker) { picker.click("oprava").close(); });
        vyb_pap_operace(kh);
    });
    gallery.add("fmpap_denik", [](Kh& kh) { fmpap_denik(kh, add_pap_operation(kh)); });
    gallery.add("fmau_pap", [](Kh& kh) {
        Cursor account(kh.table(ANUCTY::table));
        account.move_to(0);
        fmau_pap(kh, account, false);
    });
}

const GallerySection posting([](Gallery& gallery) {
    add_dialogs(gallery);
    add_pap(gallery);
    gallery.add("voucher", [](Kh& kh) { print_in_both_forms(kh, nacti_dokl(kh, sample_document(kh, CASPOV))); });
    gallery.add("voucher-split", print_split_voucher);
    gallery.add("voucher-bulk", [](Kh& kh) { print_group(kh, CASPOP); });
    gallery.add("voucher-summary", [](Kh& kh) { print_group(kh, CASPOV); });
    gallery.add("routing-sheets", print_routing_sheets);
});

}
}
