/*
 * Builds the "DPH" page, where the data that the firm gives in its VAT return are edited. The left
 * column describes the taxpayer, the right one the address, the representative and the person who
 * prepared the return. Most controls are bound directly to dictionary fields and need no code of
 * their own. The tax office list is the exception: choosing a name there also sets the office's
 * number in the record and tells the user the pattern of the workplace numbers.
 */
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "masterdata/forms/fm_info.h"

namespace vorn {
namespace {

using namespace DODN;

// The numbers are kept as text because they go into a text field and the workplace pattern ends in
// a letter.
struct TaxOffice {
    const char* name;
    const char* number;
    const char* workplaces; ///< The pattern of its workplaces' numbers.
};

// The order matters: the names are offered in this order and the position chosen in the list is
// used as the index into this table. Both come from the same array, so an office added or moved
// here stays matched with its number.
constexpr TaxOffice tax_offices[] = {
    {"Hlavní město Praha", "451", "200x"},
    {"Středočeský kraj", "452", "210x"},
    {"Jihočeský kraj", "453", "220x"},
    {"Plzeňský kraj", "454", "230x"},
    {"Karlovarský kraj", "455", "240x"},
    {"Ústecký kraj", "456", "250x"},
    {"Liberecký kraj", "457", "260x"},
    {"Královéhradecký kraj", "458", "270x"},
    {"Pardubický kraj", "459", "280x"},
    {"Kraj Vysočina", "460", "290x"},
    {"Jihomoravský kraj", "461", "300x"},
    {"Olomoucký kraj", "462", "310x"},
    {"Moravskoslezský kraj", "463", "320x"},
    {"Zlínský kraj", "464", "330x"},
    {"Specializovaný finanční úřad", "13", "400x"},
};

// Returns the list by reference so that the caller can go on setting its layout, as vat_page does
// with grow().
ComboBox& tax_office_list(Kh& kh, Cursor& dodn) {
    Choices names;
    for (const TaxOffice& office : tax_offices)
        names.emplace_back(office.name);
    ComboBox& list = choice("Finanční úřad:", DPHFU, names);
    // The handler runs long after this function has returned. It may use the list, the session and
    // the cursor, which live elsewhere, but not the local `names`.
    return list.on_change([&] {
        // The third name, "Jihočeský kraj", has position 2 and so gives office 453 with the
        // workplace pattern 220x.
        const TaxOffice& office = tax_offices[list.position()];
        // DPHCFU is also the field of the "č.:" box next to the list, so a number typed there
        // before is replaced by each new choice.
        dodn.set(DPHCFU, office.number);
        // The workplace is only announced, since a pattern such as 200x does not say which one it
        // is. The user fills in DPHFU2 and DPHCFU2.
        kh.notice(QString("Číslo územního pracoviště: ") + office.workplaces);
    });
}

// The entries of the code list pair a caption with the bare code, such as "4a", and the first pair
// is a blank for no representative. The boxes for a firm (PO) and for a person (FO) are shown
// together, whichever type is chosen.
Control& representative() {
    // The limit on the text and the size of the box are set apart: the name may have 36 characters
    // in a box 22 wide.
    constexpr int longest_name = 36;
    return group(
        "Zástupce:",
        {
            row({choice("Typ:", DPHZ_TYP, {"-", "P", "F"}), choice("Kód:", DPHZ_KOD,
                                                                   {{" ", " "},
                                                                    {"1 - zákonný zástupce", "1"},
                                                                    {"2 - ustanovený zástupce", "2"},
                                                                    {"3 - společný, smluvní zástupce", "3"},
                                                                    {"4a - obecný zmocněnec FO i PO", "4a"},
                                                                    {"4b - daňový poradce, advokát - FO", "4b"},
                                                                    {"4c - daňový poradce, advokát - PO", "4c"}})}),
            matrix({
                {text("PO - název:", DPHZ_NAZ).length(longest_name).width(22), text("IČO:", DPHZ_ICO)},
                {text("FO - příjm.:", DPHZ_PRI).width(22), text("Jméno:", DPHZ_JME).width(16)},
                {date("Dat.nar.:", DPHZ_NAR), text("Ev.číslo:", DPHZ_CIS).width(16)},
            }),
        });
}

}

// Fields without a qualifier belong to DODN. The advance coefficient is the one field here taken
// from DOD, hence its full name DOD::DPH_KZ.
FormPage& FmInfo::vat_page() {
    constexpr int longest_orientation_number = 4;
    return page(
        "DPH",
        {
            beside({
                stack({
                    matrix({
                        {tax_office_list(kh, dodn_).grow(), text("č.:", DPHCFU, "9999")},
                        {text("Územní pracoviště:", DPHFU2).grow(), text("č.:", DPHCFU2, "9999")},
                        {choice("Typ daňového subjektu:", DPHTYP, {"P", "F"})},
                    }),
                    group("FO:",
                          {
                              row({text("Jméno:", DPHFOJ).grow(), text("Titul:", DPHFOT)}),
                              text("Přijm.:", DPHFOP).grow(),
                          }),
                    group("PO:",
                          {
                              text("Obch.jm.:", DPHPOJ).grow(),
                              row({text({}, DPHPOJ2).width(30).grow(), text({}, DPHPOD).width(12)}),
                          }),
                    group("Osoba oprávněná k podpisu za daňový subjekt:",
                          {
                              row({text("Jméno:", DPHJME).width(14), text("Přijímení:", DPHPRIJ).width(16).grow()}),
                              text("Postavení:", DPHOSO).grow(),
                          }),
                    text("Hlavní činnost:", DPHCIN1).grow(),
                    row({number("CZ-NACE:", DPHOKEC), number("Záloh. koeficient:", DOD::DPH_KZ, "9999.99")}),
                }),
                stack({
                    text("Obec:", DPHOBE),
                    text("Ulice /část obce:", DPHULI),
                    row({text("Č. p.:", DPHCP), text("Č.or.:", DPHCOR).length(longest_orientation_number),
                         text("PSČ:", DPHPSC)}),
                    text("Stát (ČESKÁ REPUBLIKA):", DPSTAT),
                    text("Telefon:", DPHTEL),
                    text("E-mail:", DPHEMAIL).width(30),
                    representative(),
                    stack({
                        text("Přiznání sestavil(a) - příjmení:", DPHS_PRI).width(30),
                        text("Jméno:", DPHS_JME),
                        text("Tel.:", DPHS_TEL),
                    }),
                }),
            }),
        });
}

}
