// bench [NAME] prints a tab-separated line for each measure: name, our seconds, the reference's seconds, the ratio.
// bench --small [NAME] runs each measure once at a small size and prints only its name and that both sides agree, so
// that the tests see every measure work.

#include "bench.h"
#include "platform/base/error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <map>

namespace vorn {
namespace {

/// Filled before `main` starts, and only read afterwards.
struct Catalogue {
    std::map<QString, std::function<Timing()>> measures;
    std::map<QString, std::function<void(const QStringList&)>> commands;
    bool small = false;
};

Catalogue& catalogue() {
    static Catalogue all;
    return all;
}

void print_measure(const QString& name) {
    const Timing timing = catalogue().measures.at(name)();
    if (small_size())
        std::printf("%s\tagrees\n", qPrintable(name));
    else
        std::printf("%s\t%.6f\t%.6f\t%.3f\n", qPrintable(name), timing.ours, timing.reference,
                    timing.ours / timing.reference);
    std::fflush(stdout);
}

void run(QStringList arguments) {
    if (!arguments.isEmpty() && arguments.first() == "--small") {
        catalogue().small = true;
        arguments.removeFirst();
    }
    const auto& [measures, commands, small] = catalogue();
    if (arguments.isEmpty()) {
        for (const auto& [name, measure] : measures)
            print_measure(name);
    } else if (commands.contains(arguments.first())) {
        commands.at(arguments.first())(arguments.mid(1));
    } else {
        QStringList known;
        for (const auto& [name, measure] : measures)
            known << name;
        for (const QString& name : arguments) {
            if (!known.contains(name))
                throw Error("There is no measure " + name + ". These are: " + known.join(", "));
            print_measure(name);
        }
    }
}

}

Measure::Measure(const char* name, std::function<Timing()> run) {
    catalogue().measures.emplace(name, std::move(run));
}

BenchCommand::BenchCommand(const char* name, std::function<void(const QStringList&)> run) {
    catalogue().commands.emplace(name, std::move(run));
}

bool small_size() {
    return catalogue().small;
}

int sized(int full, int small) {
    return small_size() ? small : full;
}

double seconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

double best_seconds(const std::function<void()>& work, int runs) {
    runs = sized(runs, 1);
    double best = seconds(work);
    while (--runs > 0)
        best = std::min(best, seconds(work));
    return best;
}

Timing best_in_turns(const std::function<void()>& ours, const std::function<void()>& reference, int runs) {
    runs = sized(runs, 1);
    Timing best{seconds(ours), seconds(reference)};
    while (--runs > 0)
        best = {std::min(best.ours, seconds(ours)), std::min(best.reference, seconds(reference))};
    return best;
}

void require_agreement(bool agree) {
    if (!agree)
        throw Error("The program and the reference disagree.");
}

}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    try {
        vorn::run(QApplication::arguments().mid(1));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
