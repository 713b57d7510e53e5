#pragma once

#include "dictionary/place.h"

/// The firm's names and texts for tax filings, offsets and statements. One row.
namespace vorn::DODN {

// clang-format off
#define VORN_LIST(F) \
    F(DPHFU, text, 30)           /* name of tax office (picked from list of offices) */ \
    F(DPHFU2, text, 30)          /* name of its territorial office */ \
    F(DPHFOJ, text, 30)          /* filer as a natural person: first name */ \
    F(DPHFOP, text, 60)          /* filer as a natural person: surname */ \
    F(DPHFOT, text, 4)           /* filer as a natural person: title */ \
    F(DPHPOJ, text, 60)          /* filer as a legal person: trade name */ \
    F(DPHPOJ2, text, 40)         /* continuation of trade name (the filings join it to DPHPOJ with a blank) */ \
    F(DPHPOD, text, 20)          /* addition to trade name */ \
    F(DPHADR, text, 60)          /* unused */ \
    F(DPHCIN1, text, 60)         /* main activity */ \
    F(DPHCIN2, text, 60)         /* unused */ \
    F(DPHJME, text, 30)          /* person authorised to sign for filer: first name */ \
    F(DPHPRIJ, text, 30)         /* that person: surname */ \
    F(DPHOSO, text, 60)          /* that person: position in firm */ \
    F(DPOKRES, text, 30)         /* unused */ \
    F(DPSTAT, text, 30)          /* state of filer's address (empty, "CZ", "CR" or "ČR" mean the Czech Republic) */ \
    F(DPHOBE, text, 30)          /* town of filer's address */ \
    F(DPHULI, text, 30)          /* street or part of town */ \
    F(DPHCP, text, 6)            /* house number */ \
    F(DPHPSC, text, 6)           /* postal code (the filings drop its blanks) */ \
    F(DPHTEL, text, 30)          /* telephone of filer */ \
    F(DPHEMAIL, text, 40)        /* e-mail address of filer */ \
    F(DPHZ_KOD, text, 3)         /* code of filer's representative (picked from a list) */ \
    F(DPHZ_NAZ, text, 40)        /* representative as a legal person: name */ \
    F(DPHZ_CIS, text, 40)        /* representative: registration number */ \
    F(DPHCFU, text, 4)           /* number of tax office */ \
    F(DPHCFU2, text, 4)          /* number of territorial office */ \
    F(DPHTYP, text, 1)           /* type of filer: "F" natural person, "P" legal person */ \
    F(DPHCOR, text, 6)           /* orientation number of address */ \
    F(DPHOKEC, number, 6)        /* CZ-NACE code of main activity */ \
    F(DPHZ_TYP, text, 1)         /* type of representative: "F", "P" or "-" for none */ \
    F(DPHZ_ICO, text, 10)        /* company number of representative */ \
    F(DPHZ_PRI, text, 36)        /* representative as a natural person: surname */ \
    F(DPHZ_JME, text, 36)        /* representative as a natural person: first name */ \
    F(DPHZ_NAR, date)            /* representative as a natural person: date of birth */ \
    F(DPHS_PRI, text, 36)        /* who compiled the filing: surname */ \
    F(DPHS_JME, text, 20)        /* who compiled the filing: first name */ \
    F(DPHS_TEL, text, 20)        /* who compiled the filing: telephone (empty: DOD.DTLF) */ \
    F(DPOVVA, logical)           /* user profit and loss statement A is enabled */ \
    F(DPOVVB, logical)           /* user profit and loss statement B is enabled */ \
    F(DPOVRA, logical)           /* user balance sheet A is enabled */ \
    F(DPOVRB, logical)           /* user balance sheet B is enabled */ \
    F(DPOVCA, logical)           /* user cash-flow statement A is enabled */ \
    F(DPOVCB, logical)           /* user cash-flow statement B is enabled */ \
    F(DNAPVA, text, 30)          /* title of user profit and loss statement A */ \
    F(DNAPVB, text, 30)          /* title of user profit and loss statement B */ \
    F(DNAPRA, text, 30)          /* title of user balance sheet A, printed between asterisks */ \
    F(DNAPRB, text, 30)          /* title of user balance sheet B, the same way */ \
    F(DNAPCA, text, 30)          /* title of user cash-flow statement A */ \
    F(DNAPCB, text, 30)          /* title of user cash-flow statement B */ \
    F(DPASA, number, 1)          /* where the liabilities begin in user balance sheet A, one digit */ \
    F(DPASB, number, 1)          /* the same for user balance sheet B */ \
    F(DTZAPOCN, text, 60)        /* heading of offset agreement */ \
    F(DTZAPOC, memo)             /* text of offset agreement */ \
    F(DTZAPOCP, memo)            /* footer of offset agreement */ \
    F(ZAP2_NADP, text, 60)       /* heading of one-sided offset */ \
    F(ZAP2_HLAVA, memo)          /* header text of one-sided offset */ \
    F(ZAP2_PATA, memo)           /* footer text of one-sided offset */ \
    F(VYK_FORMA, text, 30)       /* legal form of unit, printed on statements */ \
    F(VYK_PREDM1, text, 40)      /* business activity printed on statements, first line */ \
    F(VYK_PREDM2, text, 40)      /* business activity, second line */ \
    F(DOKL_INV1, memo)           /* footer text of document inventory by items */ \
    F(DOKL_INV2, memo)           /* footer text of document inventory by totals */ \
    F(DOKL_INVP, text, 30)       /* signature line of document inventory */ \
    F(FTP_ANO, logical)          /* send data backups over FTP to head office */ \
    F(FTP_SRV, text, 30)         /* FTP server */ \
    F(FTP_USR, text, 20)         /* user name of FTP account */ \
    F(FTP_PSW, text, 120)        /* password of the FTP account, in the protected form */ \
    F(FTP_FLD, text, 20)         /* folder on FTP server */ \
    F(IMP_FLD, text, 20)         /* local folder into which a backup fetched from FTP is downloaded and unpacked */ \
    F(DPPO_R50, decimal, 14, 0)  /* remembered value of row 50 of income-tax basis */ \
    F(DPPO_R150, decimal, 14, 0) /* remembered value of row 150 of income-tax basis */ \
    F(CESTA_XML, text, 100)      /* folder into which the XML filings for tax office are written */ \
    F(ZKR_FM, text, 12)          /* short name of firm, appended with "_" to names of XML filing files */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"DODN", "DODN", firm_folder, columns};

}
