/*
 * Builds the bytes of bank statements for tests and turns what the readers return into text. Lines
 * are put together from UTF-8 literals and encoded for the reader, while rows and items are
 * flattened to one string apiece, so that a failed comparison shows the whole record. The helpers
 * share no state, and described() picks the matching describe() by the type of the element.
 */
#pragma once

#include "bank/statement_reader.h"
#include "platform/base/code_page.h"

#include <gmock/gmock.h>

namespace vorn::bank {

/// A fixed-width line: each text at its position counted from 1, blanks between.
inline QByteArray fixed(std::initializer_list<std::pair<int, const char*>> fields) {
    QByteArray line;
    for (const auto& [position, utf8] : fields) {
        const QByteArray bytes = encode(QString::fromUtf8(utf8));
        // Positions count encoded bytes, so the text is encoded before it is placed. After "074"
        // at 1, a field at 20 first pads the line from 3 to 19 bytes. An empty text at 129 just
        // pads the line to 128.
        if (line.size() < position - 1)
            line.append(QByteArray(position - 1 - line.size(), ' '));
        // Overwrites instead of inserting, so a field given later replaces what stood at its place
        // and the columns behind it do not shift.
        line = line.left(position - 1) + bytes + line.mid(position - 1 + bytes.size());
    }
    return line;
}

/// Lines in windows-1250 joined by CR LF, the last one without a line end.
inline QByteArray file_of(std::initializer_list<QByteArray> lines) {
    QByteArrayList list(lines);
    return list.join("\r\n");
}

inline QByteArray cp(const char* utf8) {
    return encode(QString::fromUtf8(utf8));
}

/// Every field of a row in one line, so that a test compares all of them at once.
inline std::string describe(const StatementRow& r) {
    QString text;
    // A header and a movement fill different fields; the leading H or M keeps the two kinds apart
    // in a comparison.
    if (r.hlavicka)
        text = QString("H%1 %2-%3/%4 '%5' '%6' c=%7 d=%8 %9..%10")
                   .arg(r.menauctu.isEmpty() ? "" : " " + r.menauctu)
                   .arg(r.kl_predc)
                   .arg(r.kl_nucet)
                   .arg(r.kl_banka)
                   .arg(r.kl_ucet, r.kl_nazev)
                   .arg(r.c_vypisu)
                   .arg(r.d_vypisu.to_iso(), r.pocatek.to_string(), r.konec.to_string());
    else
        text =
            QString("M %1-%2/%3 '%4' c=%5 d=%6 ps=%7-%8/%9 '%10' %11%12%13 vs=%14 ks=%15 ss=%16 '%17' '%18'")
                .arg(r.kl_predc)
                .arg(r.kl_nucet)
                .arg(r.kl_banka)
                .arg(r.kl_ucet)
                .arg(r.c_vypisu)
                .arg(r.d_vypisu.to_iso())
                .arg(r.ps_predc)
                .arg(r.ps_nucet)
                .arg(r.ps_banka)
                .arg(r.ps_ucet, r.castka.to_string(), r.mena.isEmpty() ? "" : " " + r.mena, r.storno ? " storno" : "")
                .arg(r.vs)
                .arg(r.ks)
                .arg(r.ss)
                .arg(r.text1, r.text2);
    return text.toStdString();
}

inline std::string describe(const ImportItem& i) {
    // Currency and rate are shown as "-" unless the item is marked as foreign, so values left in
    // those fields of a domestic item do not show up in a comparison.
    return QString("%1 c=%2 d=%3 %4 %5 %6 vs=%7 ks=%8 ss=%9 '%10' '%11' %12/%13")
        .arg(i.banpl)
        .arg(i.cvupl)
        .arg(i.datpl.to_iso(), i.caspl.to_string(), i.cizmpl ? i.menapl : "-", i.cizmpl ? i.kurspl.to_string() : "-")
        .arg(i.cispl)
        .arg(i.konpl)
        .arg(i.spepl)
        .arg(i.uctpl, i.adrpl)
        .arg(i.anupl)
        .arg(i.strpl)
        .toStdString();
}

template <class T>
std::vector<std::string> described(const std::vector<T>& rows) {
    std::vector<std::string> lines;
    for (const T& row : rows)
        lines.push_back(describe(row));
    return lines;
}

}
