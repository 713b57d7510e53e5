#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QString>

namespace vorn {

/// The folders of the installation, each with its closing separator and relative to the start folder where it can be.
struct Folders {
    QString ccfnas = "DATA_NAST\\"; ///< Users, firms and program settings.
    QString ccfdef = "DATA_DEF\\";  ///< The template firm.
    QString ccfcis = "DATA\\";      ///< The firm's data when there is no choice of firms.
    QString ccfexp = "EXPORTY\\";
    QString ccfimp = "IMPORTY\\";
    QString ccfexe;
    QString ccfhlp;
    QString ccfzal = "ZAL\\"; ///< Backups.
    QString ccfrep = "REP\\"; ///< User layouts, and tables that belong to no firm.
    int ccfcfi = 0;           ///< Variant of the list of firms: n names the table FIRMYn.

    QString cesta_data = "DATA\\"; ///< The data of the firm now open; set through Station::use_data_folder.

    static constexpr const char* scratch = "PRAC\\";
};

/// What holds for the whole installation. The maker's addresses are empty until an administrator gives them.
struct ProgramSettings {
    bool icfmul = false; ///< Several firms.
    bool icfstr = true;  ///< Cost centres and jobs are available.
    QString maker;       ///< Name and town, for the footer of prints.
    QString maker_phone;
    QString maker_web; ///< Also the server that the update check asks.
    QString maker_email;

    // The maker's FTP account that holds the remote-support program, and that program's digest.
    QString support_host;
    QString support_user;
    QString support_password; ///< Protected; see Secrets.
    QString support_sha256;

    // The public registers: scheme and host, without a path.
    QString vat_register_host = "https://adisrws.mfcr.cz";
    QString vat_register_test_host;
    QString vat_register_namespace_host = "http://adis.mfcr.cz";
    QString ares_host = "http://wwwinfo.mfcr.cz";
    QString ares_email; ///< The contact that the business register asks for.

    bool nast_eml_chyby = false; ///< Errors may be reported by e-mail.
    QString nast_eml_prg;        ///< The address for those reports.
};

/// Who is logged in.
struct User {
    int uz_cislo = 0;
    QString uz_jmeno;
    Date uz_datum; ///< The working date chosen at login.
    bool pr_admin = false;
    QString uz_cert_psw; ///< In the clear, and so only ever in memory.
};

enum class OrganisationType { Business = 0, NonProfit = 1, StateFunded = 2 };

/// The values of the open firm that every window needs, taken from DOD when the firm is opened.
struct Firm {
    QString qqnazevfm;
    bool cfstr = false; ///< Cost centres are in use.
    bool cfzak = false; ///< Jobs are in use.
    bool cfdph = true;  ///< A VAT payer.
    OrganisationType utyp_org = OrganisationType::Business;

    // Reduced and basic VAT rate: the current pair, the previous one and the one before.
    Decimal cfsd1 = 15;
    Decimal cfsd2 = 21;
    Decimal cfsd3 = 14;
    Decimal cfsd4 = 20;
    Decimal cfsd5 = 10;
    Decimal cfsd6 = 19;

    int cfpau = 2;           ///< Analytic digits of an account.
    int cfksu = 100;         ///< An account divided by this is its synthetic account.
    int cfktr = 10000;       ///< An account divided by this is its class.
    QString cfpic = "99999"; ///< An account's picture.

    // The first, the last and the opening-balance period of the accounting year.
    int urok1 = 201401;
    int urok2 = 201412;
    int urokp = 201400;
};

}
