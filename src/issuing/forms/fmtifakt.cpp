#include "dictionary/afm.h"
#include "dictionary/ccenik.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/faktvz.h"
#include "dictionary/meny.h"
#include "dictionary/nast_vf.h"
#include "frame/tiskw.h"
#include "issuing/forms/issuing_forms.h"
#include "issuing/tisk_fa.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace OPISY;

constexpr int empty_rows = 100;
constexpr int rows_after_save = 10;
constexpr auto total_picture = "99 999 999.99";

/// A tax invoice, debit note or credit note being typed: its customer, dates, texts, currency and item lines. It
/// collects what the user types; the issuing object numbers, totals, stores, stages and prints it.
class FmTifakt final : public FrmParent {
public:
    FmTifakt(Station& station, const FormArguments& arguments)
        : FrmParent(station), id_(arguments.par1.to_text().trimmed()) {}

private:
    bool usefiles() override {
        may_issue_ = kh.rights().allows(Right::Issuing);
        if (id_.isEmpty()) {
            document_.prazdna(issued_kind::invoice);
        } else if (document_.nacti(id_) && document_.doc[REZIM_PDP]) {
            kh.inform("Režim přenesení daňové povinnosti.");
        }
        recipients_ = recipients_of(document_.doc[OCFM]);
        // A stored final recipient stays, also when the customer's list no longer has it.
        const QString recipient = document_.doc[OKPRIJEMCE].trimmed();
        if (!recipient.isEmpty() && !recipients_.contains(recipient))
            recipients_.prepend(recipient);
        add_empty_rows(empty_rows);
        build();
        return true;
    }

    void build() {
        bind_to(document_.doc);
        add({head(), pages({main_page(), more_page()}), items(), button_bar()});
    }

    Choices type_choices() {
        Choices types{{"Faktura", invoice_type}, {"Vrubopis", debit_note_type}, {"Dobropis", credit_note_type}};
        for (const Row& type : kh.table(NAST_VF::table).rows({}, {NAST_VF::CIS}))
            types.emplace_back(type[NAST_VF::NAZEV].trimmed(), own_type_base + type[NAST_VF::CIS]);
        return types;
    }

    Choices language_choices() {
        Choices languages{{"ČJ", 1}, {"AJ", 2}, {"NJ", 3}};
        for (const Row& pattern : kh.table(FAKTVZ::table).rows())
            if (pattern[FAKTVZ::CISVZ] > 0)
                languages.emplace_back(pattern[FAKTVZ::OZNFAK].trimmed(), own_type_base + pattern[FAKTVZ::CISVZ]);
        return languages;
    }

    Choices account_choices() {
        const Row dod = kh.dod();
        Choices accounts{{dod[DOD::DUCT].trimmed(), 0}};
        for (int index = 1; index <= 4; ++index)
            if (const QString account = dod.value("DUCT" + QString::number(index)).to_text().trimmed();
                !account.isEmpty())
                accounts.emplace_back(account, index);
        return accounts;
    }

    Control& head() {
        return row({
            choice({}, &document_.pom_typ, type_choices()).on_change([this] { type_changed(); }),
            number("Číslo:", CIS, "9999999999"),
            check_box("PDP", REZIM_PDP).tip("Režim přenesení daňové povinnosti").on_change([this] { recompute_all(); }),
            date("DUZP:", ODATPL),
            date("Vystavení:", ODATVY),
            date("Odeslání:", ODATOD),
        });
    }

    FormPage& main_page() {
        Cfm& customer = partner("Odběratel:", OCFM);
        customer.on_settled([this, &customer] {
            if (const auto found = customer.partner())
                take_customer(*found);
        });
        const auto typed = [this] { return document_.doc[OCFM] == 0; };
        const bool payer = kh.firm().cfdph;
        return page(
            "Hlavní",
            {
                row({customer, icon_button(icons::open, "Otevřít kartu odběratele",
                                           [this, &customer] {
                                               if (document_.doc[OCFM] &&
                                                   kh.table(AFM::table).find(AFM::FCIS, document_.doc[OCFM]))
                                                   frm_reg(kh, "FMAFM1", document_.doc[OCFM]);
                                               else
                                                   customer.focus();
                                           })}),
                text({}, ONA1).enabled_when(typed),
                text({}, ONA2).enabled_when(typed),
                text({}, OULI).enabled_when(typed),
                row({number({}, OPSC, "@Z 99999").enabled_when(typed), text({}, OOBE).enabled_when(typed)}),
                row({number("IČO:", OICO, "@Z 99999999").enabled_when(typed),
                     text("DIČ:", ODIC, "@!").enabled_when([typed, payer] { return typed() && payer; })}),
                *(recipient_box_ = &choice("Kon. příjemce:", OKPRIJEMCE, choices_of(recipients_))),
                memo("Hlavička:", ODFA1),
                row({number("Splatnost:", OSPL, "999"), label("dnů"),
                     shown("Záloha (nedaň.):", OZAL, "999 999 999.99")}),
                row({choice("Měna:", ONAPMENA, currency_choices(kh, "Kč")).on_change([this] { currency_changed(); }),
                     number("Kurz:", ONAPKURS, "9999.999").enabled_when([this] { return !document_.is_in_crowns(); })}),
            });
    }

    FormPage& more_page() {
        const auto typed = [this] { return document_.doc[OCFM] == 0; };
        const auto correcting = [this] { return document_.doc[OTYP] > invoice_type; };
        const bool payer = kh.firm().cfdph;
        return page("Další", {
                                 text("Smlouva:", ONAPSML),
                                 text("Objednávka:", ONAPOBJ).enabled_if(payer),
                                 row({text("Adresa podle rejsříku:", SULI).enabled_when(typed),
                                      text({}, SOBE).enabled_when(typed)}),
                                 text("Země:", OZEME).enabled_when([typed, payer] { return typed() && payer; }),
                                 number("Opravný DD k dokladu číslo:", OCISD, "9999999999").enabled_when(correcting),
                                 date("ze dne:", ODATD).enabled_when(correcting),
                                 text("Důvod opravy:", ODUVOD).enabled_when(correcting),
                             });
    }

    Control& items() {
        using namespace ZBOZI;
        const Row dodf = kh.dodf();
        const QString quantity = dodf[DODF::D3DES] ? "99999999.999" : "99999999.99";
        const auto recompute = [this] {
            Row line = lines_.row();
            document_.recompute_line(line);
            lines_.rows().update(line);
        };
        grid_ = &grid(lines_,
                      {
                          column(number("Číslo", ZCIS, "@Z 999").on_leave([this, recompute] {
                              take_price_list_item();
                              recompute();
                          })).visible_if(dodf[DODF::CIS_ZB]),
                          column(text("Název zboží nebo služby", ZNAZ)),
                          column(number("Množství", ZMNO, "@Z " + quantity).on_leave(recompute)),
                          column(text("Jm", ZJME)),
                          column(number("Cena/jm", ZCEN, "@Z 99999999.99").on_leave(recompute)),
                          column(number("%", ZSAZ, "@Z 99.99").on_leave([this, recompute] {
                              if (!is_offered_rate(lines_.row()[ZSAZ])) {
                                  lines_.rows().update(lines_.row().set(ZSAZ, kh.firm().cfsd2));
                                  return false;
                              }
                              recompute();
                              return true;
                          })),
                          column(number("Částka v Kč", ZCASTKA, "@Z 99999999.99").read_only_when([this] {
                              return !is_advance_line(lines_.row());
                          })),
                          column("Zál.", CHK_ZALOHA),
                      })
                     .named("zbozi")
                     .appends()
                     .fixed_columns()
                     .lines(8);
        return stack(
            {*grid_, row({button("vložit", [this] { grid_->insert_row(); }).tip("Vložit řádek před aktuální"),
                          button("vymazat", [this] { grid_->remove_row(); }).tip("Vymazat aktuální řádek"), gap(),
                          shown(
                              "Celkem bez DPH:", [this] { return sum(ZBOZI::ZCASTKAB); }, total_picture),
                          shown(
                              "Včetně DPH:", [this] { return sum(ZBOZI::ZCASTKA); }, total_picture)})});
    }

    Control& button_bar() {
        return buttons({
            button("Uložit", [this] { save(); }).tip("Uložit změny").key("Ctrl+Return").enabled_if(may_issue_),
            button("Tisk", [this] { tiskw(kh, document_.print_job()); }).tip("Tisk faktury"),
            button("patička",
                   [this] {
                       if (const auto footer = fmedit_tx(kh, "Zadejte patičku faktury", document_.doc[ODFAP1]))
                           document_.doc.set(ODFAP1, *footer);
                   })
                .tip("Zobrazit a opravit patičku faktury"),
            choice("Jazyk:", ONAPJAZYK, language_choices()).on_change([this] { language_changed(); }),
            choice("Uhradit na účet:", OBANK_UCET, account_choices()),
            gap(),
            cancel_button("Konec").tip("Zrušit"),
        });
    }

    bool may_close() override { return kh.ask("Konec bez uložení změn ?"); }

    Decimal sum(const Field<Decimal>& field) const {
        const Decimal total = document_.zbozi.sum(field);
        return document_.is_credit_note() ? -total : total;
    }

    bool is_offered_rate(const Decimal& rate) const {
        const Firm& firm = kh.firm();
        return rate.is_zero() || rate == firm.cfsd1 || rate == firm.cfsd2 || rate == firm.cfsd3 || rate == firm.cfsd4;
    }

    void take_price_list_item();
    void add_empty_rows(int count) {
        for (int added = 0; added < count; ++added)
            document_.zbozi.append(document_.zbozi.blank());
    }
    void recompute_all() {
        for (int position = 1; position <= document_.zbozi.record_count(); ++position) {
            Row line = document_.zbozi.read(position);
            document_.recompute_line(line);
            document_.zbozi.update(line);
        }
    }

    void type_changed() {
        const bool was_credit = document_.is_credit_note();
        document_.set_type(document_.pom_typ);
        if (document_.is_new() && document_.pom_typ <= 3)
            document_.doc.set(REZIM_PDP, false).set(CIS, document_.n_cislo(issued_kind::invoice));
        if (document_.is_new())
            footer_for_language();
        if (document_.is_credit_note() && !was_credit)
            kh.inform("Zadávajte u dobropisu částky kladně,\npři tisku se vytiskne doklad záporně.");
        recompute_all();
    }

    void language_changed() { footer_for_language(); }

    /// The footer of the document's language, from its own type or from the settings.
    void footer_for_language() {
        const int language = document_.doc[ONAPJAZYK];
        const Row dodf = kh.dodf();
        const auto not_blank = [](const QString& text) { return !text.trimmed().isEmpty(); };
        QString footer;
        if (document_.pom_typ > own_type_base) {
            const auto type = kh.table(NAST_VF::table).find(NAST_VF::CIS, document_.pom_typ - own_type_base);
            if (!type)
                return;
            footer = language == 2 && not_blank((*type)[NAST_VF::PATA_AJ])   ? (*type)[NAST_VF::PATA_AJ]
                     : language == 3 && not_blank((*type)[NAST_VF::PATA_NJ]) ? (*type)[NAST_VF::PATA_NJ]
                                                                             : (*type)[NAST_VF::PATA];
        } else if (language > own_type_base) {
            const auto pattern = kh.table(FAKTVZ::table).find(FAKTVZ::CISVZ, language - own_type_base);
            if (!pattern || !not_blank((*pattern)[FAKTVZ::NAPDFAP1]))
                return;
            footer = (*pattern)[FAKTVZ::NAPDFAP1];
        } else {
            footer = language == 2 && not_blank(dodf[DODF::DFAP1_AJ])   ? dodf[DODF::DFAP1_AJ]
                     : language == 3 && not_blank(dodf[DODF::DFAP1_NJ]) ? dodf[DODF::DFAP1_NJ]
                                                                        : dodf[DODF::DFAP1];
        }
        document_.doc.set(ODFAP1, footer);
    }

    void currency_changed() {
        if (document_.is_in_crowns()) {
            document_.doc.set(ONAPKURS, 1);
        } else if (const auto found = kh.table(MENY::table).find(MENY::MENA, document_.doc[ONAPMENA].trimmed())) {
            document_.doc.set(ONAPKURS, (*found)[MENY::KURS].rounded(3));
        }
    }

    QStringList recipients_of(qint64 customer) {
        QStringList names;
        const auto found = customer ? kh.table(AFM::table).find(AFM::FCIS, customer) : std::nullopt;
        if (found && (*found)[AFM::KPRIJ_ANO])
            for (const QString& line : (*found)[AFM::KPRIJEMCI].split('\n'))
                if (!line.trimmed().isEmpty())
                    names.append(line.trimmed());
        if (names.isEmpty())
            names.append(QString());
        return names;
    }

    void take_customer(const Row& customer) {
        using namespace AFM;
        document_.doc.set(ONA1, customer[FNA1])
            .set(ONA2, customer[FNA2])
            .set(OULI, customer[FULI])
            .set(OPSC, customer[FPSC])
            .set(OOBE, customer[FOBE])
            .set(OCFM, customer[FCIS])
            .set(ODIC, customer[FDIC])
            .set(OICO, customer[FICO])
            .set(SULI, customer[FSULI])
            .set(SOBE, customer[FSOBE])
            .set(OZEME, customer[FZEME]);
        if (customer[FSPL])
            document_.doc.set(OSPL, customer[FSPL]);
        if (!customer[FSMLOUVA].trimmed().isEmpty())
            document_.doc.set(ONAPSML, customer[FSMLOUVA]);
        if (!customer[FPOZN].trimmed().isEmpty())
            kh.inform(customer[FPOZN], "Poznámka");
        recipients_ = recipients_of(customer[FCIS]);
        recipient_box_->set_choices(choices_of(recipients_));
        if (!recipients_.contains(document_.doc[OKPRIJEMCE].trimmed()))
            document_.doc.set(OKPRIJEMCE, recipients_.front());
    }

    void save() {
        const IssuedSave saved = document_.uloz();
        if (!saved.message.isEmpty())
            kh.inform(saved.message);
        if (!saved.was_new) {
            release();
            return;
        }
        document_.prazdna(issued_kind::invoice);
        document_.zbozi.clear();
        add_empty_rows(rows_after_save);
        recipients_ = recipients_of(0);
        recipient_box_->set_choices(choices_of(recipients_));
        lines_.requery();
    }

    QString id_;
    bool may_issue_ = false;
    TiskFa document_{kh};
    Cursor lines_{document_.zbozi};
    QStringList recipients_;
    ComboBox* recipient_box_ = nullptr;
    KhGrid* grid_ = nullptr;
};

void FmTifakt::take_price_list_item() {
    using namespace ZBOZI;
    Row line = lines_.row();
    if (line[ZCIS] == 0)
        return;
    const auto item = kh.table(CCENIK::table).find(CCENIK::CCIS, line[ZCIS]);
    if (!item) {
        if (const auto picked = hledcen(kh))
            line.set(ZCIS, (*picked)[CCENIK::CCIS])
                .set(ZNAZ, (*picked)[CCENIK::CNAR])
                .set(ZJME, (*picked)[CCENIK::CJME])
                .set(ZCEN, (*picked)[CCENIK::CCEN])
                .set(ZSAZ, (*picked)[CCENIK::CSAZ])
                .set(ZALOHA, (*picked)[CCENIK::CZALOHA] ? "Z" : "");
    } else {
        line.set(ZNAZ, (*item)[CCENIK::CNAR]).set(ZSAZ, (*item)[CCENIK::CSAZ]);
        if (!(*item)[CCENIK::CCEN].is_zero())
            line.set(ZCEN, (*item)[CCENIK::CCEN]);
        if (!(*item)[CCENIK::CJME].trimmed().isEmpty())
            line.set(ZJME, (*item)[CCENIK::CJME]);
        if ((*item)[CCENIK::CZALOHA])
            line.set(ZALOHA, "Z");
    }
    line.set(CHK_ZALOHA, is_advance_line(line));
    lines_.rows().update(line);
}

}

void register_invoice_editor(FormRegister& forms) {
    forms.add<FmTifakt>("FMTIFAKT");
}

}
