// Random but valid keyboard work in the cash entry window. Whatever the keys, posting lines that the window itself
// proposes or proposes anew balance and carry an account on every line with an amount; lines that the user changed
// in the grid are the user's.

#include "dictionary/pokl.h"
#include "posting/forms/uct_grid.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

#include <QApplication>
#include <QTest>
#include <random>

namespace vorn {
namespace {

using namespace POKLADNA;

struct CashEntryKeys : PostingTest {
    CashEntryKeys() {
        numbered_invoice("OF", 12, 700);
        numbered_invoice("DF", 12, 300);
        // The lists that the keys open: the user picks in half of them and leaves the others.
        windows.on_other_dialog = [this](QWidget& dialog) {
            auto* form = dynamic_cast<Form*>(&dialog);
            if (!form || chance(2))
                return;
            const QString name = form->objectName().toLower();
            if (name == "fa_saldo" || name == "hledau")
                FormDriver(form).keys("\n");
            else if (name == "fmvyberp")
                FormDriver(form).press("Down").press("Ctrl+Return");
        };
    }

    bool chance(int one_in) { return std::uniform_int_distribution<int>(0, one_in - 1)(random) == 0; }
    QString any_of(const QStringList& choices) {
        return choices[std::uniform_int_distribution<qsizetype>(0, choices.size() - 1)(random)];
    }

    /// The window, opened again after Esc closed it.
    FormDriver& form() {
        if (!form_.is_open())
            form_ = windows.open("FMPOKL0");
        return form_;
    }
    QString focused() const { return form_.is_open() ? form_.focused() : QString("closed"); }

    /// Types what the box that has the focus takes from a user who means it.
    QString type_into_focus() {
        const QString box = form().focused();
        QString typed;
        if (box == "TYPPO") {
            // Letters typed in quick succession would search the list as one word.
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            typed = any_of({"U", "D", "U", "D", "F", "H", "S"});
        } else if (box == "CASPOPM" || box == "CASPOVM") {
            typed = any_of({"500", "1210", "0", "30"});
        } else if (box.startsWith("CASPO") || box.startsWith("DANPO") || box == "ZALPO") {
            typed = any_of({"100", "1000", "21", "0"});
        } else if (box == "DDDPO") {
            typed = any_of({"B6", "A1", "B0", "A6"});
        } else if (box == "CFMPO") {
            typed = "1";
        } else if (box == "CISPO") {
            typed = "12";
        } else if (box == "NAZPO" || box == "NAZ2PO") {
            typed = "Text";
        } else if (box == "lines") {
            const QString column = GridDriver(form(), "lines").current_column();
            if (column == "UCET")
                typed = any_of({"60400", "60200", "50100"});
            else if (column == "MD" || column == "DAL")
                typed = any_of({"0", "100", "400"});
        }
        if (typed.isEmpty())
            return {};
        form().keys(typed);
        return "type " + typed;
    }

    /// One step of the user; what was done, or nothing.
    QString step() {
        prompts.standing_answer = chance(3) ? Answer::Yes : Answer::No;
        static const std::vector<std::pair<QString, int>> weighted{
            {"Tab", 12},  {"Shift+Tab", 7},   {"Return", 16},    {"Down", 6},   {"Up", 4},
            {"Esc", 2},   {"F2", 1},          {"F4", 2},         {"F3", 1},     {"Left", 2},
            {"Right", 2}, {"Ctrl+Return", 4}, {"Home", 1},       {"End", 1},    {"PgDown", 1},
            {"PgUp", 1},  {"type", 30},       {"to účtovat", 7}, {"změnit", 1}, {"to the amount", 5},
        };
        int total = 0;
        for (const auto& [action, weight] : weighted)
            total += weight;
        int drawn = std::uniform_int_distribution<int>(0, total - 1)(random);
        QString action;
        for (const auto& [candidate, weight] : weighted)
            if ((drawn -= weight) < 0) {
                action = candidate;
                break;
            }

        if (action == "type")
            return type_into_focus();
        if (action == "změnit") {
            form().click("změnit");
            return action;
        }
        if (action == "to the amount") {
            // As a user who changes the amount after the posting was proposed goes back to it.
            for (int tabs = 0; tabs < 25 && form().is_open() && !form().focused().startsWith("CASPO"); ++tabs)
                form().press("Shift+Tab");
            return form().is_open() && form().focused().startsWith("CASPO") ? action : QString();
        }
        if (action == "to účtovat") {
            // As a user who means to post goes on to the posting button.
            for (int tabs = 0; tabs < 25 && form().is_open() && form().focused() != "účtovat"; ++tabs)
                form().press("Tab");
            if (!form().is_open() || form().focused() != "účtovat")
                return {};
            form().press("Return");
            return action;
        }
        form().press(action.toUtf8().constData());
        return action;
    }

    std::vector<Row> lines() const {
        return form_.is_open() ? form_.control<UctGrid>("uct_grid").cursor().rows().rows(has_amount)
                               : std::vector<Row>{};
    }

    /// What is wrong with lines that changed although the step did not begin in the grid.
    QString fault(const QStringList& before, bool began_in_grid) const {
        const std::vector<Row> now = lines();
        if (began_in_grid || as_text(now) == before)
            return {};
        Decimal balance;
        for (const Row& line : now) {
            if (line[DOKLAD::UCET] == 0)
                return "a line without an account: " + as_text(now).join(", ");
            balance += line[DOKLAD::MD] - line[DOKLAD::DAL];
        }
        return balance == 0 ? QString() : "unbalanced lines: " + as_text(now).join(", ");
    }

    /// The firm in one of four shapes: a VAT payer, one that also keeps centres, jobs, pairing marks and notes, one
    /// that pays no VAT and splits documents, and one whose main desk is in euros.
    void shape_firm(int shape) {
        if (form_.is_open()) {
            prompts.standing_answer = Answer::Yes;
            form_.close();
        }
        const bool tracks = shape == 1;
        change_firm(kh.dod()
                        .set(DOD::DSTR, tracks)
                        .set(DOD::DZAK, tracks)
                        .set(DOD::DSPARZN, tracks)
                        .set(DOD::ED_POZN, tracks)
                        .set(DOD::DDPH, shape != 2)
                        .set(DOD::PD_ROZ, shape == 2)
                        .set(DOD::DEF_PO, shape == 3 ? "PE" : "P1"));
    }

    /// The steps up to the first fault; nothing when there was none.
    QStringList run(unsigned seed, int steps) {
        random.seed(seed);
        QStringList done;
        for (int made = 0; made < steps; ++made) {
            const QStringList before = as_text(lines());
            const bool began_in_grid = focused() == "lines";
            if (const QString action = step(); !action.isEmpty())
                done << action + " @" + focused();
            if (const QString found = fault(before, began_in_grid); !found.isEmpty())
                return done << found;
        }
        return {};
    }

    WindowDriver windows{*this};
    FormDriver form_{nullptr};
    std::mt19937 random;
};

TEST_F(CashEntryKeys, ProposedLinesKeepTheirAccountsWhateverTheKeys) {
    constexpr unsigned seed = 2034;
    constexpr int shapes = 4;
    constexpr int steps = 100;
    for (int shape = 0; shape < shapes; ++shape) {
        shape_firm(shape);
        const QStringList failed = run(seed + shape, steps);
        ASSERT_TRUE(failed.isEmpty()) << "shape " << shape << ": " << failed.join(" | ").toStdString();
    }
}

}
}

namespace vorn {
namespace {

TEST_F(CashEntryKeys, AProposalMadeAgainTakesTheDesksCounterOverALineWithoutAccount) {
    form_ = windows.open("FMPOKL0").keys("\n");
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    form_.keys("U\n500\n");
    for (int tabs = 0; tabs < 10 && form_.focused() != "účtovat"; ++tabs)
        form_.press("Tab");
    // The counter's amount moved by Down onto a new line, whose account is not typed yet.
    form_.keys("\n\t\t0").press("Down");
    ASSERT_THAT(as_text(lines()), testing::ElementsAre("21100 MD 500", "0 Dal 500"));
    for (int tabs = 0; tabs < 20 && form_.focused() != "CASPOPM"; ++tabs)
        form_.press("Shift+Tab");
    form_.keys("600\n");
    EXPECT_THAT(as_text(lines()), testing::ElementsAre("21100 MD 600", "60200 Dal 600"));
}

}
}
