#pragma once

#include "dictionary/place.h"

/// The firm: its address, number series, periods, posting accounts and options. One row.
namespace vorn::DOD {

// clang-format off
#define VORN_LIST(F) \
    F(DNA1, text, 40)         /* firm name, first line (desktop caption, documents, payment orders, offset texts) */ \
    F(DNA2, text, 40)         /* firm name, second line */ \
    F(DULI, text, 30)         /* street and house number */ \
    F(DOBE, text, 30)         /* town */ \
    F(DPSC, number, 5)        /* postal code */ \
    F(DICO, number, 8)        /* company identification number */ \
    F(DDIC, text, 14)         /* VAT identification number with its two-letter country prefix */ \
    F(DTLF, text, 30)         /* telephone */ \
    F(DFAX, text, 30)         /* fax */ \
    F(DEMAIL, text, 40)       /* e-mail address */ \
    F(DBAN, text, 20)         /* bank name of bank account 1 (copied into DODF.DBANP when that is empty) */ \
    F(DSWIFT, text, 20)       /* SWIFT (BIC) of bank account 1 */ \
    F(DUCT, text, 23)         /* account number of bank account 1 */ \
    F(DIBAN, text, 30)        /* IBAN of bank account 1 */ \
    F(DBAN1, text, 20)        /* bank name of bank account 2 */ \
    F(DSWIFT1, text, 20)      /* SWIFT (BIC) of bank account 2 */ \
    F(DUCT1, text, 23)        /* account number of bank account 2 */ \
    F(DIBAN1, text, 30)       /* IBAN of bank account 2 */ \
    F(DBAN2, text, 20)        /* bank name of bank account 3 */ \
    F(DSWIFT2, text, 20)      /* SWIFT (BIC) of bank account 3 */ \
    F(DUCT2, text, 23)        /* account number of bank account 3 */ \
    F(DIBAN2, text, 30)       /* IBAN of bank account 3 */ \
    F(DBAN3, text, 20)        /* bank name of bank account 4 */ \
    F(DSWIFT3, text, 20)      /* SWIFT (BIC) of bank account 4 */ \
    F(DUCT3, text, 23)        /* account number of bank account 4 */ \
    F(DIBAN3, text, 30)       /* IBAN of bank account 4 */ \
    F(DBAN4, text, 20)        /* bank name of bank account 5 */ \
    F(DSWIFT4, text, 20)      /* SWIFT (BIC) of bank account 5 */ \
    F(DUCT4, text, 23)        /* account number of bank account 5 */ \
    F(DIBAN4, text, 30)       /* IBAN of bank account 5 */ \
    F(DSPE, text, 10)         /* unused */ \
    F(DNPP, text, 20)         /* place of issue written on payment orders */ \
    F(DCSFA, logical)         /* invoice book prints sort by period and book number without the invoice kind */ \
    F(DSFAD, number, 6)       /* next book number of received invoices whose kind has no series of its own */ \
    F(DSFAO, number, 6)       /* next book number of issued invoices whose kind has no series of its own */ \
    F(DUFA, number, 8)        /* unused */ \
    F(DUCZ, number, 8)        /* account for rounding differences between payments and invoices */ \
    F(DSTZ, number, 3)        /* cost centre of those rounding differences */ \
    F(DCAZA, decimal, 4, 1)   /* largest difference that automatic pairing treats as full payment */ \
    F(DCAZR, decimal, 4, 1)   /* the same limit for pairing by hand and for deferred posting */ \
    F(DOBD, number, 6)        /* lowest of four current periods DOBDP, DOBDB, DOBDO, DOBDD */ \
    F(DPLFA, text, 1)         /* pay mark for invoices in payment orders, "A" yes or "N" no */ \
    F(DPLRUC, logical)        /* payment orders also offer received invoices that are still in entry table FAKTURYD */ \
    F(DCDOK, number, 5)       /* next number of an other document when all kinds share one series */ \
    F(DCDOKJ, logical)        /* other documents are numbered in a series per document kind */ \
    F(DOBDU, number, 6)       /* period of last saved other document (the default period of next one) */ \
    F(DSAFM, logical)         /* unused */ \
    F(DIAFM, logical)         /* unused */ \
    F(DCAFM, text, 60)        /* path of a sales program's address book to merge in */ \
    F(DSTR, logical)          /* cost centres are used */ \
    F(DNEP, logical)          /* unpaid-invoice report takes cost centres from partners */ \
    F(DUSB, logical)          /* unused */ \
    F(DPAU, number, 1)        /* number of analytic digits of an account number, 1 to 5 */ \
    F(DREZ, number, 3)        /* overhead cost centre, for accounts not kept by centre and as the default */ \
    F(DEXPP, number, 8)       /* counter-account of cash documents exported to another installation */ \
    F(DZAK, logical)          /* jobs are used */ \
    F(DDPH, logical)          /* firm is a VAT payer */ \
    F(DSD1, decimal, 5, 2)    /* reduced VAT rate in percent (current rate set) */ \
    F(DSD2, decimal, 5, 2)    /* basic VAT rate in percent (current rate set) */ \
    F(DSD3, decimal, 5, 2)    /* reduced VAT rate of previous rate set */ \
    F(DSD4, decimal, 5, 2)    /* basic VAT rate of previous rate set */ \
    F(DSD5, decimal, 5, 2)    /* reduced VAT rate of older rate set */ \
    F(DSD6, decimal, 5, 2)    /* basic VAT rate of older rate set */ \
    F(DTPD, logical)          /* the keyboard finishes a cash document by printing it */ \
    F(DOZKC, logical)         /* issued invoices to foreign partners are entered in crowns */ \
    F(DOBDP, number, 6)       /* current period of cash desks */ \
    F(DOBDB, number, 6)       /* current period of bank accounts */ \
    F(DOBDO, number, 6)       /* current period of issued (customer) invoices */ \
    F(DOBDD, number, 6)       /* current period of received (supplier) invoices */ \
    F(DPOKL_POR, logical)     /* cash documents may be entered in a period other than the current one */ \
    F(DBANK_POR, logical)     /* bank items may be entered in a period other than the current one */ \
    F(DOBDP_POR, number, 6)   /* period in which cash documents are entered; never lower than DOBDP */ \
    F(DOBDB_POR, number, 6)   /* period in which bank items are entered; never lower than DOBDB */ \
    F(DCKNIHAS, text, 60)     /* data folder of previous year */ \
    F(DUZAVEXP, logical)      /* unused */ \
    F(DPOZNOF, logical)       /* first line of an issued invoice's text goes into journal note */ \
    F(DPOZNDF, logical)       /* first line of a received invoice's text goes into journal note */ \
    F(DFDATA, logical)        /* unused */ \
    F(DVSTR, logical)         /* a cost centre is required on posting lines */ \
    F(DVZAK, logical)         /* a job is required on posting lines */ \
    F(DZALDATA, text, 60)     /* folder for data backups */ \
    F(DZALSOUB, text, 12)     /* name of backup file (empty: derived from company number) */ \
    F(DZALCAS, logical)       /* append date and time to backup file name */ \
    F(DZALDATD, date)         /* unused */ \
    F(DSPARZN, logical)       /* pairing marks are entered on posting lines */ \
    F(DPOZNPOP, logical)      /* second line of a cash receipt's text goes into journal note */ \
    F(DPOZNPOV, logical)      /* second line of a cash expense's text goes into journal note */ \
    F(RGB_R, number, 3)       /* background colour of main window, red part 0 to 255 */ \
    F(RGB_G, number, 3)       /* background colour of main window, green part */ \
    F(RGB_B, number, 3)       /* background colour of main window, blue part */ \
    F(FMTEXT, text, 12)       /* caption of main window (empty: the program caption) */ \
    F(DOR1, text, 40)         /* commercial-register entry, first line */ \
    F(DOR2, text, 40)         /* commercial-register entry, second line */ \
    F(DOBDZP, number, 6)      /* last period of cash desks whose journal lines are locked */ \
    F(DOBDZB, number, 6)      /* the same for bank accounts */ \
    F(DOBDZO, number, 6)      /* the same for issued invoices */ \
    F(DOBDZD, number, 6)      /* the same for received invoices */ \
    F(FD_OBD, logical)        /* received invoices may be saved into period after their kind's current period */ \
    F(FO_OBD, logical)        /* issued invoices may be saved into period after their kind's current period */ \
    F(PO_OBD, logical)        /* unused */ \
    F(PL_OBD, logical)        /* unused */ \
    F(ED_POZN, logical)       /* journal note may be edited when invoices, bank items and cash documents are posted */ \
    F(DOBDU1, number, 6)      /* first period of accounting year */ \
    F(DOBDU2, number, 6)      /* last period of accounting year */ \
    F(DOBDS1, number, 6)      /* first period of previous accounting year */ \
    F(DOBDS2, number, 6)      /* last period of previous accounting year */ \
    F(DZAPLFAS, logical)      /* payments may be paired with invoices that are already paid */ \
    F(DCZAPOC, number, 6)     /* next offset number */ \
    F(DUZAPOC, number, 8)     /* account used when offsets are posted */ \
    F(DSZAPOC, number, 3)     /* cost centre used when offsets are posted */ \
    F(DCROZL, logical)        /* unused */ \
    F(DVS_DF, logical)        /* check the variable symbol when received invoices are entered */ \
    F(DVS_OF, logical)        /* check the variable symbol when issued invoices are entered */ \
    F(DOBDJP, logical)        /* each cash desk keeps its own current period (POKL) */ \
    F(DOBDJB, logical)        /* each bank account keeps its own current period (UCTYB) */ \
    F(DOBDJD, logical)        /* each received-invoice kind keeps its own current period (DRUFAKT) */ \
    F(DOBDJO, logical)        /* each issued-invoice kind keeps its own current period (DRUFAKT) */ \
    F(DNEPAROVAT, logical)    /* do not pair a payment with an invoice of another period */ \
    F(DPH_KZ, decimal, 10, 4) /* VAT advance coefficient for VAT return (0: not used) */ \
    F(OF_CIS, number, 1)      /* numbering of issued invoices: 1 consecutive through the year */ \
    F(DF_CIS, number, 1)      /* numbering of received invoices, same values */ \
    F(FRM_VEL, number, 1)     /* unused */ \
    F(AKCE, number, 1)        /* record events: 0 no, 1 yes */ \
    F(DRUHD1, text, 2)        /* kind of last other document entered by hand (proposed for next one) */ \
    F(DRUHD2, text, 2)        /* kind of last imported other document (proposed for next import) */ \
    F(DUZP_FA, logical)       /* date of taxable supply is entered on invoices */ \
    F(DUZP_PO, logical)       /* date of taxable supply is entered on cash documents */ \
    F(STR_FA, logical)        /* cost centres are entered on invoices */ \
    F(ZAK_FA, logical)        /* jobs are entered on invoices */ \
    F(ZAOKR_DPH, logical)     /* VAT is rounded when tax documents are entered */ \
    F(OF_ICO, logical)        /* show the company number of customers */ \
    F(DF_ICO, logical)        /* show the company number of suppliers */ \
    F(UCT_FAS, number, 8)     /* counter-account when invoices are booked off the ledger */ \
    F(FIX_DFCIS, logical)     /* book number of a received invoice cannot be changed in entry */ \
    F(DEF_DDP, text, 2)       /* main tax-document kind for sales (DANDOK code) */ \
    F(DEF_DDN, text, 2)       /* main tax-document kind for purchases (DANDOK code) */ \
    F(DEF_OF, text, 2)        /* main kind of issued invoices (DRUFAKT code) */ \
    F(DEF_DF, text, 2)        /* main kind of received invoices (DRUFAKT code) */ \
    F(DEF_PO, text, 2)        /* main cash desk (POKL code) */ \
    F(DEF_BA, text, 2)        /* main bank account (UCTYB code) */ \
    F(POR_OF_ICO, logical)    /* issued invoices are entered by customer's company number */ \
    F(POR_DF_ICO, logical)    /* received invoices are entered by supplier's company number */ \
    F(GRID_SL, logical)       /* remember column widths in list grids */ \
    F(UCETKR_N, number, 8)    /* account of exchange-rate losses */ \
    F(UCETKR_V, number, 8)    /* account of exchange-rate gains */ \
    F(STRKR_N, number, 3)     /* cost centre of exchange-rate losses */ \
    F(STRKR_V, number, 3)     /* cost centre of exchange-rate gains */ \
    F(PD_ROZ, logical)        /* cash documents may be split after saving */ \
    F(PD_ROZ_UC, logical)     /* printed split documents list all accounts */ \
    F(OF_VS2, logical)        /* issued invoices carry a second variable symbol */ \
    F(PLATBY_Z, logical)      /* period closing posts bank items marked "Z" to PLATBY_ZP and PLATBY_ZV */ \
    F(PLATBY_ZP, number, 8)   /* account for received payments marked "Z" */ \
    F(PLATBY_ZV, number, 8)   /* account for sent payments marked "Z" */ \
    F(KONV_NA9, logical)      /* data were converted to version 9 */ \
    F(DF_DDOBD, logical)      /* a received invoice's VAT period follows its receipt plus DF_DDOBDP days */ \
    F(DF_DDOBDP, number, 1)   /* days added to date of receipt for that period (0 to 9) */ \
    F(TYP_ORG, number, 1)     /* type of organisation: 0 business, 1 non-profit, 2 state-funded */ \
    F(AHO_UCT, number, 8)     /* account to which a retail chain's bulk settlement books the invoice off */ \
    F(AHO_STR, number, 3)     /* cost centre of that booking */ \
    F(AHOS_UCT, number, 8)    /* account to which the cash discount of such a settlement is booked */ \
    F(AHOS_STR, number, 3)    /* cost centre of discount booking */ \
    F(OF_PRUV, number, 1)     /* routing sheets of issued invoices: 1 three a page, 2 four a page, 3 unpadded */ \
    F(DF_PRUV, number, 1)     /* routing sheets of received invoices, same values */ \
    F(VER_PRG, text, 12)      /* unused */ \
    F(VER_STRU, number, 5)    /* structure version of the firm's tables */ \
    F(POSL_DOKL, text, 10)    /* last saved other document as kind, "-" and number */ \
    F(FILTRY_NE, logical)     /* lists do not offer the basic filters */ \
    F(ID_ODBYT, logical)      /* show the partner identifiers taken over from a sales program */ \
    F(PAP_ANO, logical)       /* keep the records of state-funded organisations (operation tags of journal lines) */ \
    F(KONV_UCTB, logical)     /* bank account numbers are held without the dash before the last three digits */ \
    F(NE_KDATFA, logical)     /* do not check invoice dates against the period when invoices are entered */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"DOD", "DOD", firm_folder, columns};

}
