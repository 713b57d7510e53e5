/*
 * Picks a schema by the form's root tag in the decoded file and lets xmllint check the file itself
 * against it.
 */
#include "support/portal_schemas.h"

#include "platform/base/code_page.h"
#include "platform/base/files.h"

#include <QProcess>

namespace vorn {

QString portal_refusals(const QString& path) {
    const QString text = decode(read_file(path));
    // The blank after the tag keeps a longer name with the same beginning from matching.
    const QString schema = text.contains("<DPHDP3 ")   ? "vat_return.xsd"
                           : text.contains("<DPHSHV ") ? "ec_sales_list.xsd"
                                                       : QString();
    if (schema.isEmpty())
        return "No schema for the form of " + path;
    QProcess checker;
    checker.start("xmllint", {"--noout", "--schema", SUPPORT_FOLDER "/filings/" + schema, path});
    // With no time limit, false here means that the checker could not be started or waited for.
    if (!checker.waitForFinished(-1))
        return "xmllint did not run";
    return checker.exitCode() == 0 ? QString() : QString::fromUtf8(checker.readAllStandardError());
}

}
