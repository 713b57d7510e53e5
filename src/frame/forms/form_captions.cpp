/*
 * Fills a FormRegister with the names of forms and the captions they carry. Names with one
 * constant caption come from a table; the others get a rule that works the caption out from the
 * arguments the form is opened with and, in a few cases, from the firm in use. Small factories
 * build the common kinds of rule, and pick does the lookup behind those that compare an argument
 * with a list. A rule that returns nullopt refuses the arguments, so the rules also decide what a
 * form may be opened with.
 */
#include "frame/forms/form_captions.h"

#include "frame/kh.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

using Caption = std::optional<QString>;
using CaptionRule = FormRegister::CaptionRule;
using Captions = std::map<QString, QString>;

// Captions that don't depend on arguments, keyed by form name. None of these names gets a caption
// rule further down; a form that comes to need one should leave this table, or its caption would
// be set twice.
constexpr std::pair<const char*, const char*> fixed_captions[] = {
    {"FMADMIN", "Administrátorské činnosti"},
    {"FMAFM", "Adresář partnerů"},
    {"FMAKTUAL_FA", "Aktualizace neuhrazených faktur z minulého roku"},
    {"FMAU", "Analytické účty"},
    {"FMAUTSPAR", "Automatické spárování plateb"},
    {"FMBANK0", "Ruční zadání pohybů v bance"},
    {"FMBILANCE", "Tisk přehledu platební bilance"},
    {"FMBLOKY", "Sestavy podle bloků pohledávek"},
    {"FMBLOKYPOH", "Bloky pohledávek"},
    {"FMCENIK", "Ceník položek"},
    {"FMDANEJI", "Jiné daňové doklady"},
    {"FMDANEKO", "Kontrola zaúčtování daňových dokladů"},
    {"FMDD", "Daňové doklady"},
    {"FMDIC", "Kontrola DIČ"},
    {"FMDOBROPISY", "Tisk seznamu dobropisů"},
    {"FMEXPORTY", "Exporty účetních dat do XLS"},
    {"FMFILTRY", "Filtry"},
    {"FMEXPPO", "Export pokladny"},
    {"FMEXP_VSE", "Export pokladny, banky a faktur"},
    {"FMGRAFY", "Grafické zobrazení některých ukazatelů"},
    {"FMHIST_ZAK", "Historie pohybů"},
    {"FMHLEDEJ_KC", "Hledání částky v zaúčtování"},
    {"FMIBANK", "Nahrání bankovního výpisu"},
    {"FMIDOKL", "Ostatní doklady"},
    {"FMIMPPO_MA", "Import pokladny - KH-BRIXEL"},
    {"FMIMPPO_XLS", "Import pokladny ze souboru XLS"},
    {"FMIMP_VSE", "Import pohybů z jiné instalace účetnictví"},
    {"FMINFO", "Nastavení údajů o firmě"},
    {"FMPOHLEDY", "Pohledy"},
    {"FMREPORTY", "Seznam sestav"},
    {"FMZPR_POHL", "Výběr dat podle pohledu"},
    {"FMINSOLV", "Insolvenční rejstřík"},
    {"FMKONTROLA", "Podklady pro kontrolu zaúčtování"},
    {"FMKURSB", "Kurzové rozdíly na bankovních účtech"},
    {"FMKURSP", "Kurzové rozdíly v pokladnách"},
    {"FMMENY", "Měny"},
    {"FMNASTDF", "Nastavení příkazů k úhradě"},
    {"FMNASTIFA", "Nastavení importu faktur"},
    {"FMNASTIPL", "Nastavení importu z banky"},
    {"FMNASTIPO", "Nastavení cesty pro export a import pokladny"},
    {"FMNASTTISK", "Nastavení tisku"},
    {"FMNASTUPOM", "Texty upomínek a inventur"},
    {"FMNASTVF", "Nastavení fakturace"},
    {"FMNBANK", "Nastavení bankovních účtů"},
    {"FMNDR_ID", "Nastavení druhů ost. dokladů"},
    {"FMNDR_VF", "Seznam druhů vystavovaných faktur"},
    {"FMNFAKT", "Druhy faktur"},
    {"FMNFAKTC", "Nastavení faktur v cizích jazycích"},
    {"FMNIMP_ID", "Nastavení importu ostatních dokladů"},
    {"FMNPOKL", "Nastavení pokladen"},
    {"FMNS_EXP", "Export období pro nadřízenou složku"},
    {"FMNS_IMP", "Import pohybů z nadřízených složek"},
    {"FMNVYK", "Nastavení výkazů"},
    {"FMOPISY", "Vystavování faktur"},
    {"FMOPISY_PD", "Opisy pokladních dokladů"},
    {"FMORVELIN", "Export dat do programu ORVELIN"},
    {"FMO_AKCE", "Nastavení ostatních akcí"},
    {"FMPAP_OPERACE", "Seznam operací PAP"},
    {"FMPDP_CIS", "Druhy plnění pro režim přenesení daňové povinnosti"},
    {"FMPLAFA", "Prohlížení spárování"},
    {"FMPOCSTAV_FA", "Zadání počátečního stavu neuhrazených faktur"},
    {"FMPOHYBY", "Pohyby na účtech"},
    {"FMPOKL0", "Pořízení pokladního dokladu"},
    {"FMPREDK_BA", "Předkontace plateb v bance"},
    {"FMPREUCT_FA", "Přeúčtování pohledávek a závazků"},
    {"FMPRG_NAST", "Globální nastavení programu"},
    {"FMPRIKAZ", "Příkazy k úhradě v Kč"},
    {"FMPRIKAZ2", "Příkazy k úhradě v cizích měnách"},
    {"FMPRIPRAVA", "Příprava fakturace"},
    {"FMSTANICE", "Přihlášené stanice"},
    {"FMSTAT", "Statistika počtu dokladů"},
    {"FMSTR", "Nákladová střediska"},
    {"FMSU", "Syntetické účty"},
    {"FMS_AKCE", "Spouštění ostatních akcí"},
    {"FMTISKDD", "Tisk přehledu daňových dokladů"},
    {"FMUCTFAS", "Odúčtování faktur ze saldokont"},
    {"FMUPOM", "Hromadný tisk upomínek"},
    {"FMUPOMJ", "Tisk jednotlivých upomínek"},
    {"FMUZAV_ROK", "Nahrání počátečního stavu"},
    {"FMUZIVATEL", "Seznam uživatelů"},
    {"FMUZIV_REP", "Uživatelské sestavy"},
    {"FMVYKAZY", "Tisky výkazů"},
    {"FMVYKAZY1", "Tisk výkazů - nezisková organizace"},
    {"FMVYKAZY2", "Tisk výkazů - příspěvková organizace"},
    {"FMVYK_QVT1", "Výkazy z hlavní knihy"},
    {"FMVYSVED", "Kontrola zaúčtování"},
    {"FMZAK", "Zakázky"},
    {"FMZAMKY", "Odemčení a uzamčení zápisů do deníků"},
    {"FMZAPOC", "Seznam zápočtů"},
    {"FMZUSTBANK", "Zůstatky v bance"},
    {"FMZUSTFA", "Tisk zůstatků saldokont"},
    {"FMZUSTPOKL", "Zůstatky v pokladnách"},
    {"T0BANK", "Tisk bankovních výpisů"},
    {"T0DANE", "Sestavy k přiznání DPH"},
    {"T0FAKTZ", "Neuhrazené zahraniční faktury"},
    {"T0FYZIC", "Hlášení nákupů od fyzických osob"},
    {"T0HKNIHA", "Sestavy hlavní knihy"},
    {"T0HOSP", "Přehled hospodaření"},
    {"T0POKL", "Tisk pokladní knihy"},
    {"T0PREDV", "Obratová předvaha"},
};

// Looks the key up as trimmed text, so "D" padded with blanks still matches "D". The comparison is
// case-sensitive. A key that isn't listed gives `otherwise`, which is nullopt unless the caller
// passes a caption.
Caption pick(const Captions& captions, const Value& key, const Caption& otherwise = std::nullopt) {
    const auto found = captions.find(key.to_text().trimmed());
    return found == captions.end() ? otherwise : found->second;
}

/// Without `otherwise`, any other argument is refused.
CaptionRule by_argument(Captions captions, Caption otherwise = std::nullopt) {
    // The rule is stored and runs later, so it keeps its own copies of the captions and the
    // fallback.
    return [=](Kh&, const FormArguments& given) { return pick(captions, given.argument, otherwise); };
}

// "D" stands for the supplier side. Whatever else is passed gives the customers' caption, so this
// rule never refuses an argument.
CaptionRule by_side(const QString& suppliers, const QString& customers) {
    return by_argument({{"D", suppliers}}, customers);
}

// For a form that serves two modes under one name: FMPOKL opened with true is headed "Odložené
// účtování v pokladně", and with false "Pokladní doklady".
CaptionRule by_flag(const QString& set, const QString& unset) {
    return [=](Kh&, const FormArguments& given) { return given.argument.to_bool() ? set : unset; };
}

/// The argument names a record, or is blank for a new one.
CaptionRule labelled(const QString& prefix, Caption of_new = std::nullopt) {
    // With `of_new` given, a blank argument yields that caption; without it, a blank leaves the
    // bare prefix. For FMPOKL1 the argument 123 gives "Pokladna 123" and a blank one "Nový
    // pokladní doklad".
    return [=](Kh&, const FormArguments& given) {
        return of_new && given.argument.is_blank() ? *of_new : prefix + given.argument.to_text().trimmed();
    };
}

// Appends the book to the journal's name: "Účetní deník" with "P" becomes "Účetní deník pokladny".
// An argument outside the four letters falls back to the bare name, which is what the journal
// opened from the VAT menu gets.
CaptionRule by_book(const QString& journal) {
    return by_argument(
        {{"D", journal + " DF"}, {"O", journal + " OF"}, {"P", journal + " pokladny"}, {"B", journal + " banky"}},
        journal);
}

// The kind of invoice comes in par1 and its label in argument. A kind other than DF and OF gives
// nullopt, since pick gets no fallback here.
Caption booked_invoice(Kh&, const FormArguments& given) {
    const QString label = given.argument.to_text().trimmed();
    return pick({{"DF", "Dodavatelská faktura " + label}, {"OF", "Odběratelská faktura " + label}}, given.par1);
}

// Tries the one-letter modes in par1 first and falls back to the caption of a booked invoice,
// which reads the same par1. So "D" gives the entry caption, "DF" with the argument 15 gives
// "Dodavatelská faktura 15", and a value unknown to both lookups is refused.
Caption invoice_entry(Kh& kh, const FormArguments& given) {
    return pick({{"D", "Zadání dodavatelské faktury"},
                 {"O", "Zadání odběratelské faktury"},
                 {"N", "Oprava importované faktury"}},
                given.par1, booked_invoice(kh, given));
}

// The argument picks the side and par1 the state: "D" with true gives the unposted supplier
// invoices. Anything but "D" counts as customers.
Caption invoice_list(Kh&, const FormArguments& given) {
    const bool suppliers = given.argument == "D";
    if (given.par1.to_bool())
        return suppliers ? "Nezaúčtované dodavatelské faktury" : "Nezaúčtované odběratelské faktury";
    return suppliers ? "Dodavatelské faktury" : "Odběratelské faktury";
}

// A blank argument means a new offset; otherwise the number from argument is followed by par1 in
// brackets.
Caption offset(Kh&, const FormArguments& given) {
    if (given.argument.is_blank())
        return "Nový zápočet";
    return "Zápočet pohledávek a závazků číslo " + given.argument.to_text() + " (" + given.par1.to_text() + ")";
}

// Negative arguments are modes, not document numbers: -1 is a new document, -2 the import and -3
// the manual opening balance, while 0 corrects the opening balance. Any other value is taken for a
// document number, so 57 gives "Účetní doklad č.: 57". The commands in menuvorn.cpp pass the same
// negative codes, and the two places must agree.
Caption other_document(Kh&, const FormArguments& given) {
    return pick({{"-1", "Nový účetní doklad"},
                 {"-2", "Import pohybů"},
                 {"-3", "Ruční zadání počáteční rozvahy"},
                 {"0", "Oprava počáteční rozvahy"}},
                given.argument, "Účetní doklad č.: " + given.argument.to_text());
}

// Names the statements form that suits the firm's type of organisation. Types other than the two
// listed keep FMVYKAZY itself.
QString statements_form(Kh& kh) {
    switch (kh.firm().utyp_org) {
    case OrganisationType::NonProfit:
        return "FMVYKAZY1";
    case OrganisationType::StateFunded:
        return "FMVYKAZY2";
    default:
        return "FMVYKAZY";
    }
}

// Rules for forms that work on one record and show its label in the caption.
void add_record_editors(FormRegister& forms) {
    forms.set_caption("FMAFM1", labelled("Oprava partnera č: "));
    // The number is padded to three digits, so account 21 reads 021.
    forms.set_caption("FMSU1", [](Kh&, const FormArguments& given) {
        return "Oprava syntetického účtu č: " + zero_padded(given.argument.to_int(), 3);
    });
    // The width follows the firm's cfpic and is read when the rule runs, so it fits the firm in
    // use: with a cfpic of six characters, 21100 reads 021100.
    forms.set_caption("FMAU1", [](Kh& kh, const FormArguments& given) {
        return "Oprava analytického účtu č: " + zero_padded(given.argument.to_int(), int(kh.firm().cfpic.size()));
    });
    forms.set_caption("FMUZIVATEL1", labelled("Nastavení uživatele č. "));
    forms.set_caption("FMPOKL1", labelled("Pokladna ", "Nový pokladní doklad"));
    forms.set_caption("FMBANK1", labelled("Pohyb v bance "));
    forms.set_caption("FMFILTR1", labelled("Filtr: "));
    forms.set_caption("FMPOHL1", labelled("Pohled: "));
    forms.set_caption("FMTIFAKT", labelled("Fakturace - faktura č. ", "Fakturace - tuzemská faktura"));
    forms.set_caption("FMTIFAKTZ", labelled("Zálohová faktura č. ", "Nová zálohová faktura"));
    forms.set_caption("FMTIFAKTI", labelled("Daňový doklad podle §44 č. ", "Nový daňový doklad podle §44"));
    forms.set_caption("FMTIFAKTP", labelled("Penalizační faktura č. ", "Penalizační faktura"));
    // FMIFAKT0 takes the one-letter entry modes as well as booked invoices, whereas FMFAKT1 below
    // knows just the booked ones and refuses "D", "O" and "N".
    forms.set_caption("FMIFAKT0", invoice_entry);
    forms.set_caption("FMFAKT1", booked_invoice);
    forms.set_caption("FMZAPOC1", offset);
    forms.set_caption("FMIDOKL1", other_document);
}

// Rules for forms shared by several commands, where the argument tells which book, side or state
// is meant.
void add_books(FormRegister& forms) {
    forms.set_caption("FMPOKL", by_flag("Odložené účtování v pokladně", "Pokladní doklady"));
    forms.set_caption("FMBANK", by_flag("Odložené účtování v bance", "Bankovní výpisy"));
    forms.set_caption("FMIMPPO", by_argument({{"DALKW", "Import pokladny- KH-DALKw"}}, "Import pokladny"));
    forms.set_caption("FMFAKT", invoice_list);
    // No fallback is given, so FMIFAKT accepts D, O and N, the three values the menu passes, and
    // refuses anything else.
    forms.set_caption("FMIFAKT", by_argument({{"D", "Zadání dodavatelských faktur"},
                                              {"O", "Zadání odběratelských faktur"},
                                              {"N", "Import odběratelských faktur"}}));
    forms.set_caption("T0FAKT", by_side("Tisk sborníků dodavatelských faktur", "Tisk sborníků odběratelských faktur"));
    forms.set_caption("FMNEPL",
                      by_side("Tisk neuhrazených dodavatelských faktur", "Tisk neuhrazených odběratelských faktur"));
    forms.set_caption("T2FAKT", by_side("Dodavatelé - ostatní sestavy", "Odběratelé - ostatní sestavy"));
    forms.set_caption("FMPRUVODKY",
                      by_side("Opisy průvodek - dodavatelské faktury", "Opisy průvodek - odběratelské faktury"));
    forms.set_caption("FMKURSFA",
                      by_side("Přepočet kurzových rozdílů dodavatelů", "Přepočet kurzových rozdílů odběratelů"));
    forms.set_caption("T0DENIK", by_book("Účetní deník"));
    forms.set_caption("FMDENIK", by_book("Prohlížení účetního deníku"));
    // An argument outside the four books gets the caption that names DF, OF, PO and BA together.
    forms.set_caption("FMUZAV", by_argument({{"D", "Uzavření období DF"},
                                             {"O", "Uzavření období OF"},
                                             {"P", "Uzavření období pokladen"},
                                             {"B", "Uzavření období bankovních účtů"}},
                                            "Uzavření období DF, OF, PO, BA"));
}

}

FormRegister form_captions() {
    FormRegister forms;
    for (const auto& [name, caption] : fixed_captions)
        forms.set_caption(name, QString(caption));
    // FMVYKAZY stays the one name that the menu uses, and statements_form says which form stands
    // in for it. The variants FMVYKAZY1 and FMVYKAZY2 have captions of their own in the table.
    forms.set_stand_in("FMVYKAZY", statements_form);
    add_record_editors(forms);
    add_books(forms);
    return forms;
}

}
