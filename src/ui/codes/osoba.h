#pragma once

#include "platform/xbase/row.h"
#include "ui/controls/containers.h"

namespace vorn {

/// A name and a password with which a responsible person confirms an action.
class Osoba final : public Declared<Osoba, Stack> {
public:
    /// The person already stored with the document counts as confirmed.
    Osoba(QString caption, int cislo, QString jmeno);

    /// The number of the confirmed user; 0 for none.
    int cislo() const { return cislo_; }
    const QString& jmeno() const { return jmeno_; }

private:
    std::optional<Row> named_user() const;
    bool check_name();
    bool check_password();

    int cislo_;
    QString jmeno_;
    QString heslo_;
};

Osoba& osoba(QString caption, int cislo = 0, QString jmeno = {});

}
