#pragma once

#include "dictionary/place.h"

/// The users of the installation, shared by all firms.
namespace vorn::UZIVATEL {

// clang-format off
#define VORN_LIST(F) \
    F(JM_ZRUSEN, logical)  /* retired user: may not log in and is not offered in person lists of documents */ \
    F(JM_CISLO, number, 5) /* user number (1 to 99999), the key by which documents and settings refer to user */ \
    F(JM_UZIV, text, 20)   /* user name used at login */ \
    F(JM_HESLO, text, 10)  /* password in clear text, found only in data of older versions */ \
    F(JM_HASH, text, 32)   /* MD5 digest of password, from older versions; replaced at next login */ \
    F(JM_EMAIL, text, 40)  /* user's e-mail address */ \
    F(JM_TEL, text, 30)    /* user's telephone */ \
    F(ADMIN, logical)      /* administrator: may administer users and rights */ \
    F(VERZE9, logical)     /* its presence marks a users table of current layout; its value is not read */ \
    F(VORN, memo)          /* user's access rights */ \
    F(P_VORN, memo)        /* user's access rights in older scheme, read once and converted */ \
    F(CERT, text, 60)      /* path of user's signing certificate file (a PFX file) for signed PDF documents */ \
    F(CERT_PSW, text, 120) /* password of that certificate, in the protected form */ \
    F(CERT_NAME, text, 20) /* name of signing person written into signature */ \
    F(CERT_CONT, text, 30) /* contact of signing person written into signature */ \
    F(JM_SALT, text, 32)   /* random salt of password digest, 32 hexadecimal digits */ \
    F(JM_ITER, number, 7)  /* iteration count of password digest */ \
    F(JM_DIGEST, text, 64) /* PBKDF2-HMAC-SHA256 digest of password, 64 hexadecimal digits; empty for no password */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {JM_CISLO, JM_UZIV};
inline constexpr TableDeclaration table{"UZIVATEL", "UZIVATEL", settings_folder, columns, tags};

}
