/*
 * Looks up a firm by company number in the ARES register and shapes the XML answer into a
 * RegisteredFirm. dotaz_or and dotaz_ziv differ only in their request text and in the element
 * names they expect; query does the rest for both. It keeps a copy of the request, sends it, keeps
 * the raw answer, parses it, and then checks the record count and the firm's name before it builds
 * the result. Each path that returns nothing first shows a message through kh_.stop, so callers
 * need not report the failure again.
 */
#include "vat/web_ares.h"

#include "frame/kh.h"
#include "vat/register_request.h"
#include "vat/xml_answer.h"

namespace vorn {

/// The elements in which one kind of answer holds the firm.
struct WebAres::AnswerNames {
    // No value means that the answer holds no count at all, which query reports as a failed call.
    // Zero is a proper answer that found no firm.
    std::optional<int> (*record_count)(const XmlElement& document);
    const char* firm;
    const char* address;
    const char* town;
    const char* town_part;
    const char* district;
    const char* street;
    const char* house_number;
    const char* orientation_number;
};

namespace {

constexpr int name_width = 40;
// A break is looked for only at positions 30 to 39, so a first line that ends at a blank keeps at
// least 30 characters.
constexpr int earliest_break = 30;

// In both requests %1 is the company number, %2 the folder of the register's schemas, %3 the contact address and %4 the
// present moment.
constexpr const char* standard_request =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    "\r"
    R"(<Ares_dotazy Id="ares_dotaz")"
    R"( xsi:schemaLocation="%2/ares/ares_request/v_1.0.1 %2/ares/ares_request/v_1.0.1/ares_request_v_1.0.1.xsd")"
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" answerNamespaceRequired="%2/ares/ares_answer/v_1.0.1")"
    R"( user_mail="%3" validation_XSLT="%2/ares/ares_request/v_1.0.0/ares_request.xsl" vystup_format="XML")"
    R"( dotaz_typ="Standard" dotaz_pocet="1" dotaz_datum_cas="%4" xmlns:udt="%2/uvis_datatypes/v_1.0.1")"
    R"( xmlns:dtt="%2/ares/ares_datatypes/v_1.0.1" xmlns="%2/ares/ares_request/v_1.0.1">)"
    "\r"
    "  <Dotaz>\r"
    "    <Pomocne_ID>1</Pomocne_ID>\r"
    "    <Typ_vyhledani>FREE</Typ_vyhledani>\r"
    "    <Klicove_polozky><ICO>%1</ICO></Klicove_polozky>\r"
    "    <Max_pocet>10</Max_pocet>\r"
    "    <Datum_platnosti>%5</Datum_platnosti>\r"
    "    <Typ_registru><dtt:Kod>2</dtt:Kod></Typ_registru>\r"
    "  </Dotaz>\r"
    "</Ares_dotazy>";

constexpr const char* trade_request =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    "\r"
    R"(<are:Ares_dotazy xmlns:are="%2/ares/ares_request_rzp/v_1.0.4" xmlns:dtt="%2/ares/ares_datatypes/v_1.0.4")"
    R"( xmlns:udt="%2/uvis_datatypes/v_1.0.1" xmlns:dc="http://purl.org/dc/elements/1.0/")"
    R"( xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
    R"( xsi:schemaLocation="%2/ares/ares_request_rzp/v_1.0.4)"
    R"( %2/ares/ares_request_rzp/v_1.0.4/ares_request_rzp_v_1.0.4.xsd" vystup_format="XML" Id="Ares_dotaz")"
    R"( user_mail="%3" dotaz_datum_cas="%4" validation_XSLT="%2/ares/ares_request_orrg/v_1.0.0/ares_request_orrg.xsl")"
    R"( answerNamespaceRequired="%2/ares/ares_answer_rzp/v_1.0.5" dotaz_typ="Vypis_RZP" dotaz_pocet="1">)"
    "\r"
    "  <are:Dotaz>\r"
    "    <are:Pomocne_ID>1</are:Pomocne_ID>\r"
    "    <are:ICO>%1</are:ICO>\r"
    "  </are:Dotaz>\r"
    "</are:Ares_dotazy>";

// The four values go in with one call of arg, so a percent sign inside an address or e-mail is not
// taken for another placeholder. The texts from the settings are escaped because they land inside
// XML attributes.
QString filled(const Kh& kh, const QString& request, int ico) {
    const ProgramSettings& settings = kh.settings();
    return request.arg(QString::number(ico),
                       register_address(settings.ares_host, "/ares/xml_doc/schemas").toHtmlEscaped(),
                       settings.ares_email.toHtmlEscaped(), kh.now().to_iso());
}

std::optional<int> standard_count(const XmlElement& document) {
    const XmlElement* count = document.first("Pocet_zaznamu");
    return count ? std::optional(count->text.toInt()) : std::nullopt;
}

// Here the count is an attribute of the root element, not an element of its own. An answer that
// could not be parsed has no root, so it gives no value.
std::optional<int> trade_count(const XmlElement& document) {
    for (const XmlElement& root : document.children)
        if (root.attributes.contains("odpoved_pocet"))
            return root.attributes["odpoved_pocet"].toInt();
    return std::nullopt;
}

/// A long name breaks at a blank near the end of its first line, or else with a hyphen.
std::pair<QString, QString> divided(const QString& name) {
    if (name.size() <= name_width)
        return {name, {}};
    // The first blank in the range is taken and dropped. A name of 50 characters with a blank at
    // position 35 gives lines of 35 and 14 characters.
    if (const auto blank = name.left(name_width).indexOf(u' ', earliest_break); blank >= 0)
        return {name.left(blank), name.mid(blank + 1, name_width)};
    // With no blank in reach, 39 characters and the hyphen fill the first line, and the second
    // goes on from position 39. The second line is cut at 40 characters; only nazev holds the name
    // in full.
    return {name.left(name_width - 1) + "-", name.mid(name_width - 1, name_width)};
}

// A district takes the place of the town, and a part is added only when it differs: "Praha",
// "Praha 4" and "Nusle" give "Praha 4 - Nusle", while "Brno" with the part "Brno" stays "Brno".
QString town_line(const QString& town, const QString& district, const QString& part) {
    const QString place = district.isEmpty() ? town : district;
    return part.isEmpty() || part == place ? place : place + " - " + part;
}

}

std::optional<RegisteredFirm> WebAres::dotaz_or(int ico) {
    // Only this request has a %5, so it is replaced here and filled can serve both templates with
    // the same four values.
    const QString request = QString(standard_request).replace("%5", kh_.today().to_iso());
    return query(filled(kh_, request, ico),
                 {standard_count, "Obchodni_firma", "Adresa_ARES", "Nazev_obce", "Nazev_casti_obce",
                  "Nazev_mestske_casti", "Nazev_ulice", "Cislo_domovni", "Cislo_orientacni"});
}

std::optional<RegisteredFirm> WebAres::dotaz_ziv(int ico) {
    return query(filled(kh_, trade_request, ico), {trade_count, "OF", "Adresy", "N", "NCO", "", "NU", "CD", "CO"});
}

std::optional<RegisteredFirm> WebAres::query(QString request, const AnswerNames& names) {
    keep_register_file(kh_, "ARES_dotaz.xml", request.toUtf8());
    const auto answer = ask_register(kh_, register_address(kh_.settings().ares_host, "/cgi-bin/ares/xar.cgi"), request);
    if (!answer) {
        kh_.stop("Nepodařilo se otevřít Http server.", "KH-VORN");
        return std::nullopt;
    }
    // Kept before parsing, so that an answer the parser rejects can still be looked at.
    keep_register_file(kh_, "ARES_answer.XML", *answer);

    const XmlElement document = parse_xml_answer(*answer);
    const auto count = names.record_count(document);
    if (!count) {
        kh_.stop("Chyba ve volání ARES serveru.");
        return std::nullopt;
    }
    // The trade register also counts an answer that only says that it has no such firm.
    const QString name = document.text_of(names.firm);
    if (*count <= 0 || name.isEmpty()) {
        kh_.stop("Požadovaný záznam nebyl nalezen.");
        kh_.stop("IČ nebylo nalezeno.");
        return std::nullopt;
    }

    // A firm without an address element is still returned, with its town and postcode empty.
    const XmlElement* address = document.first(names.address);
    const auto part = [&](const char* element) { return address ? address->text_of(element) : QString(); };
    const QString orientation_number = part(names.orientation_number);
    const auto [first_line, second_line] = divided(name);
    // The company number comes from the answer, not from the argument. Street "Dlouhá" with
    // numbers 12 and 3 gives "Dlouhá 12/3", and without the orientation number "Dlouhá 12".
    return RegisteredFirm{
        .nazev = name,
        .nazev1 = first_line,
        .nazev2 = second_line,
        .ico = document.text_of("ICO"),
        .obec = town_line(part(names.town), part(names.district), part(names.town_part)),
        .ulice = part(names.street) + " " + part(names.house_number) +
                 (orientation_number.isEmpty() ? "" : "/" + orientation_number),
        .psc = part("PSC"),
    };
}

}
