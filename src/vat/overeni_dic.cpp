/*
 * Collects VAT ids, sends them to the register in batches and turns the XML answers into payers
 * with their published accounts. Ids are held without their country prefix, both when they are
 * added and when they are looked up, so the two forms of an id meet. Each check starts by dropping
 * the earlier payers and resetting the status, then every batch adds its payers and overwrites the
 * status. The single-id check runs through the same path and adds the messages for the user.
 */
#include "vat/overeni_dic.h"

#include "frame/kh.h"
#include "platform/base/text.h"
#include "vat/register_request.h"
#include "vat/xml_answer.h"

namespace vorn {
namespace {

constexpr int batch_size = 100;
constexpr int longest_id = 10;
constexpr int longest_account = 29;
// Stands in statuscode until an answer brings a code of its own.
constexpr int status_without_answer = 9;
constexpr const char* service_path = "/adistc/axis2/services/rozhraniCRPDPH.rozhraniCRPDPHSOAP";

bool is_czech(const QString& id) {
    return id.startsWith("CZ", Qt::CaseInsensitive);
}

// The prefix is cut in either letter case and at most ten characters are kept after it:
// "cz12345678" gives "12345678". An id without the prefix is only trimmed.
QString without_country(const QString& id) {
    return (is_czech(id) ? id.mid(2, longest_id) : id).trimmed();
}

QString soap_request(const QString& namespace_host, const QStringList& ids) {
    QStringList lines{R"(<soapenv:Envelope xmlns:soapenv="http://schemas.xmlsoap.org/soap/envelope/">)",
                      "<soapenv:Body>", "<StatusNespolehlivyPlatceRequest ",
                      "xmlns=\"" + namespace_host.toHtmlEscaped() + "/rozhraniCRPDPH/\">"};
    for (const QString& id : ids)
        lines << "<dic>" + id.toHtmlEscaped() + "</dic>";
    lines << "</StatusNespolehlivyPlatceRequest>"
          << "</soapenv:Body>"
          << "</soapenv:Envelope>";
    return lines.join(u'\r');
}

/// A date may be followed by its time zone.
Date date_of(const XmlElement& element, const char* attribute) {
    // Only the first ten characters are read, so "2024-05-31+02:00" gives 2024-05-31.
    return date_from_text(element.attributes[attribute].left(QStringView(u"YYYY-MM-DD").size()));
}

// An account is stored either as text or as its three numeric parts, and an entry with neither
// child element is skipped. The text form leaves the standard part at its default, which is how
// the two are told apart later.
std::vector<PublishedAccount> accounts_of(const XmlElement& payer) {
    std::vector<PublishedAccount> accounts;
    for (const XmlElement* account : payer.all("ucet")) {
        const Date published = date_of(*account, "datumZverejneni");
        if (const XmlElement* other = account->first("nestandardniUcet")) {
            accounts.push_back({{}, other->attributes["cislo"].left(longest_account).trimmed(), published});
        } else if (const XmlElement* czech = account->first("standardniUcet")) {
            const auto& parts = czech->attributes;
            accounts.push_back(
                {{parts["predcisli"].toLongLong(), parts["cislo"].toLongLong(), parts["kodBanky"].toInt()},
                 {},
                 published});
        }
    }
    return accounts;
}

// The last branch also takes a payer with no verdict at all, so anything other than a clear yes or
// no ends in a warning.
void show_verdict(const Kh& kh, const VatPayer& payer) {
    if (payer.is_unreliable()) {
        kh.warn("NESPOLEHLIVÝ PLÁTCE!\nDatum zveřejnění nespolehlivosti: " + payer.datum_zv.to_text());
    } else if (payer.is_reliable()) {
        QString text = "Plátce je ověřen jako SPOLEHLIVÝ, zveřejněné účty:";
        for (const PublishedAccount& account : payer.accounts)
            text += (account.is_standard() ? "\n" : "\nNestand. ") + account.to_text();
        kh.inform(text);
    } else {
        kh.warn(payer.is_unknown() ? QString("NENALEZEN - asi není plátce DPH.") : "Stav: " + payer.nespoleh);
    }
}

}

// Completeness is tested first because a payer's text-only accounts carry a default standard part,
// which an account that could not be taken apart might otherwise match.
bool VatPayer::over_ucet(const QString& account) const {
    const BankAccount wanted = rozloz_ucet(account);
    return wanted.is_complete() && std::ranges::count(accounts, wanted, &PublishedAccount::standard) > 0;
}

// Duplicates are compared after the prefix is removed, so "CZ12345678" and "12345678" are sent
// once.
void OvereniDic::pridej_dic(const QString& id) {
    if (const QString bare = without_country(id); !ids_.contains(bare))
        ids_ << bare;
}

bool OvereniDic::overit() {
    payers_.clear();
    clear_status();
    // With 250 ids the batches start at 0, 100 and 200 and hold 100, 100 and 50 ids. The first
    // failed request ends the check, and the later batches are not sent.
    for (int first = 0; first < ids_.size(); first += batch_size) {
        const auto answer = nacti_100dic(ids_.mid(first, batch_size));
        if (!answer)
            return kh_.refuse("Nepodařilo se ověřit spolehlivost plátců.", "Ověčení DIČ");
        // The copy is made before the answer is parsed, so it is kept even when no payer can be
        // read from it. The batch that starts at 200 gets number 3.
        if (ulozit_xml)
            keep_copy(*answer, first / batch_size + 1);
        rozeber_xml(*answer);
    }
    return !ids_.isEmpty();
}

// The pointer leads into payers_, so it is valid only until the next check clears or refills the
// list.
const VatPayer* OvereniDic::find(const QString& id) const {
    const auto found = std::ranges::find(payers_, without_country(id), &VatPayer::dic);
    return found == payers_.end() ? nullptr : &*found;
}

QString OvereniDic::zobraz_msg(const QString& id) {
    if (!is_czech(id)) {
        kh_.stop("Chybné DIČ - nezačíná CZ.");
        return {};
    }
    // Replaces the ids gathered so far, so a later overit on the same object sends only this one.
    ids_ = {without_country(id)};
    if (!overit()) {
        kh_.stop("Oveření se nezdařilo.");
        return {};
    }
    // An answer without any payer is shown as an empty one, which has no accounts and is not
    // reliable, so the result is then empty.
    const VatPayer payer = payers_.empty() ? VatPayer() : payers_.front();
    show_verdict(kh_, payer);
    const auto account = std::ranges::find_if(payer.accounts, &PublishedAccount::is_standard);
    return payer.is_reliable() && account != payer.accounts.end() ? account->to_text() : QString();
}

std::optional<QByteArray> OvereniDic::nacti_100dic(const QStringList& batch) {
    const ProgramSettings& settings = kh_.settings();
    if (test)
        kh_.notice("test");
    // The test switch changes only the host that is asked; the namespace inside the request stays
    // the same.
    const QString endpoint =
        register_address(test ? settings.vat_register_test_host : settings.vat_register_host, service_path);
    return ask_register(kh_, endpoint, soap_request(settings.vat_register_namespace_host, batch), endpoint + "?wsdl");
}

void OvereniDic::clear_status() {
    statuscode = status_without_answer;
    statustext = "ověření se nezdařilo";
    odpovedgen = {};
}

void OvereniDic::rozeber_xml(const QByteArray& answer) {
    const XmlElement document = parse_xml_answer(answer);
    clear_status();
    // Without a status code the defaults set just above remain, though any payers in the answer
    // are still collected.
    if (const XmlElement* status = document.first("status"); status && status->attributes.contains("statusCode")) {
        statuscode = status->attributes["statusCode"].toInt();
        statustext = status->attributes["statusText"];
        odpovedgen = date_of(*status, "odpovedGenerovana");
    }
    for (const XmlElement* element : document.all("statusPlatceDPH")) {
        VatPayer payer{element->attributes["dic"].trimmed(), element->attributes["cisloFu"].toInt(),
                       element->attributes["nespolehlivyPlatce"].trimmed(), Date(), accounts_of(*element)};
        // The date is read only for an unreliable payer and stays at its default for the others.
        if (payer.is_unreliable())
            payer.datum_zv = date_of(*element, "datumZverejneniNespolehlivosti");
        if (!payer.dic.isEmpty())
            payers_.push_back(std::move(payer));
    }
}

// The batch number keeps the copies of one check apart even when their time reads the same.
void OvereniDic::keep_copy(const QByteArray& answer, int batch_number) const {
    const DateTime now = kh_.now();
    keep_register_file(kh_,
                       QString("webservice\\navrat%1%2_%3.xml")
                           .arg(now.date().to_digits(), digits_of(now.time_text()))
                           .arg(batch_number),
                       answer);
}

}
