/*
 * Builds XML answers from fixed templates, each with one place for the value that a test varies.
 * The values are inserted as they are, without escaping, and the result is encoded in UTF-8 as the
 * XML declaration says.
 */
#pragma once

#include <QString>

/// Answers of the public registers, for a server on loopback.
namespace vorn::register_answers {

/// CZ12345678 with that verdict, one foreign account and two Czech ones.
inline QByteArray vat_payer(const char* verdict) {
    // The verdict lands inside an attribute, so it must not contain a quote or markup. The three
    // accounts differ in form: a foreign one in a single attribute, a Czech one without a prefix
    // and a Czech one with the prefix 35.
    return QString(R"(<?xml version="1.0" encoding="utf-8"?>
<soapenv:Envelope xmlns:soapenv="http://schemas.xmlsoap.org/soap/envelope/"><soapenv:Body>
<StatusNespolehlivyPlatceResponse xmlns="urn:register">
<status odpovedGenerovana="2014-01-15" statusCode="0" statusText="OK"/>
<statusPlatceDPH dic="12345678" nespolehlivyPlatce="%1" datumZverejneniNespolehlivosti="2013-11-05" cisloFu="451">
<zverejneneUcty>
<ucet datumZverejneni="2013-04-01"><nestandardniUcet cislo="DE89370400440532013000"/></ucet>
<ucet datumZverejneni="2013-04-02"><standardniUcet cislo="1234567890" kodBanky="0800"/></ucet>
<ucet datumZverejneni="2013-04-03"><standardniUcet predcisli="35" cislo="7654321" kodBanky="0100"/></ucet>
</zverejneneUcty></statusPlatceDPH>
</StatusNespolehlivyPlatceResponse></soapenv:Body></soapenv:Envelope>)")
        .arg(verdict)
        .toUtf8();
}

/// The business register's records of a firm in Prague and of another one behind it.
inline QByteArray business_record(const QString& escaped_name) {
    // The caller escapes the name, for example "&" as "&amp;", or the answer is not well-formed.
    // The first record has a company number with leading zeros, 00012345, which reads as 12345
    // when taken as a number. The second has no number, and its address stands directly in the
    // record instead of under are:Identifikace, so a reader that mixes the two records shows Brno
    // or Jiná.
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<are:Ares_odpovedi xmlns:are="urn:answer" xmlns:dtt="urn:types"><are:Odpoved>
<are:Pocet_zaznamu>2</are:Pocet_zaznamu>
<are:Zaznam><are:Obchodni_firma>%1</are:Obchodni_firma><are:ICO>00012345</are:ICO>
<are:Identifikace><are:Adresa_ARES>
<dtt:Nazev_obce>Praha</dtt:Nazev_obce><dtt:Nazev_casti_obce>Dejvice</dtt:Nazev_casti_obce>
<dtt:Nazev_mestske_casti>Praha 6</dtt:Nazev_mestske_casti><dtt:Nazev_ulice>Dlouhá</dtt:Nazev_ulice>
<dtt:Cislo_domovni>12</dtt:Cislo_domovni><dtt:Cislo_orientacni>5</dtt:Cislo_orientacni><dtt:PSC>16000</dtt:PSC>
</are:Adresa_ARES></are:Identifikace></are:Zaznam>
<are:Zaznam><are:Obchodni_firma>Jiná</are:Obchodni_firma>
<are:Adresa_ARES><dtt:Nazev_obce>Brno</dtt:Nazev_obce></are:Adresa_ARES></are:Zaznam>
</are:Odpoved></are:Ares_odpovedi>)")
        .arg(escaped_name)
        .toUtf8();
}

}
