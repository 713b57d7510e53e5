#pragma once

#include "platform/base/date.h"
#include "vat/bank_account.h"

#include <QStringList>

#include <vector>

namespace vorn {

class Kh;

/// A bank account that a VAT payer has published: a Czech one, or any other as text.
struct PublishedAccount {
    bool is_standard() const { return ucet_nes.isEmpty(); }
    QString to_text() const { return is_standard() ? standard.to_text() : ucet_nes; }

    BankAccount standard;
    QString ucet_nes;
    Date datum_zv; ///< When it was published.
};

/// What the register says of one VAT id.
struct VatPayer {
    bool is_reliable() const { return nespoleh == "NE"; }
    bool is_unreliable() const { return nespoleh == "ANO"; }
    bool is_unknown() const { return nespoleh == "NENALEZEN"; }
    /// Whether the account, as written on a document, is among this payer's published ones.
    bool over_ucet(const QString& account) const;

    QString dic;      ///< Without "CZ".
    int cislo_fu = 0; ///< The payer's tax office.
    QString nespoleh; ///< The register's word for "is unreliable".
    Date datum_zv;    ///< When the unreliability was published.
    std::vector<PublishedAccount> accounts;
};

/// Asks the tax administration's register whether Czech VAT ids belong to reliable payers, and for their accounts.
class OvereniDic {
public:
    explicit OvereniDic(Kh& kh) : kh_(kh) {}

    /// Adds an id, with or without its "CZ", to those that `overit` sends.
    void pridej_dic(const QString& id);
    /// False without ids, and after a message when a request failed; the payers answered until then are kept.
    bool overit();

    /// The payers of the last check. An id that is not among them was not verified.
    const std::vector<VatPayer>& payers() const { return payers_; }
    const VatPayer* find(const QString& id) const;

    /// Checks one id, which must begin with "CZ", and shows the verdict.
    /// Returns the first standard account of a reliable payer, and otherwise "".
    QString zobraz_msg(const QString& id);

    bool ulozit_xml = false; ///< Keep a copy of every answer in the folder "webservice", as evidence of the check.
    bool test = false;       ///< Ask the service's test host.

    // The status of the last answer.
    int statuscode = 0;
    QString statustext;
    Date odpovedgen;

private:
    std::optional<QByteArray> nacti_100dic(const QStringList& batch);
    void rozeber_xml(const QByteArray& answer);
    void keep_copy(const QByteArray& answer, int batch_number) const;
    void clear_status();

    Kh& kh_;
    QStringList ids_;
    std::vector<VatPayer> payers_;
};

}
