// bench [NAME] prints a tab-separated line for each measure: name, our seconds, the reference's seconds, the ratio.
// Each side runs several times, in turns with the other, and the seconds are the medians of each side's runs.
// bench --small [NAME] runs each measure once at a small size and prints only its name and that both sides agree, so
// that the tests see every measure work.

#include "bench.h"
#include "platform/base/error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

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

namespace {

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}

Timing in_rounds(const std::function<Timing(bool ours_first)>& round, int rounds) {
    if (small_size())
        return round(true);
    round(true); // Warms the caches.
    std::vector<double> ours, reference;
    for (int counted = 0; counted < rounds; ++counted) {
        const Timing timing = round(counted % 2 == 1);
        ours.push_back(timing.ours);
        reference.push_back(timing.reference);
    }
    return {median(ours), median(reference)};
}

Timing in_turns(const std::function<void()>& ours, const std::function<void()>& reference, int rounds) {
    return in_rounds(
        [&](bool ours_first) {
            Timing timing{};
            if (ours_first)
                timing.ours = seconds(ours);
            timing.reference = seconds(reference);
            if (!ours_first)
                timing.ours = seconds(ours);
            return timing;
        },
        rounds);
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
