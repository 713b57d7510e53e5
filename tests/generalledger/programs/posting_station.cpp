// posting_station FOLDER NUMBER posts cash documents into the firm of the installation in FOLDER until it is killed,
// and prints the identity of each once it is committed. Its clock stands at the start of the tests plus the seconds
// written in FOLDER/CLOCK, and moves on only when that number grows or the station waits.

#include "dictionary/dod.h"
#include "dictionary/pokladna.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"
#include "posting/zamkni_hkf.h"
#include "support/test_installation.h"

#include <QCoreApplication>
#include <cstdio>
#include <random>

namespace vorn {
namespace {

qint64 clock_offset(const QString& folder) {
    QFile file(folder + "/CLOCK");
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

/// A receipt or, less often, a smaller expense at the main desk, whose balance so stays positive.
void fill(Kh& kh, Pokladna& document, std::mt19937& dice) {
    using namespace POKLADNA;
    const bool is_receipt = dice() % 4 != 0;
    const int hellers = static_cast<int>(dice() % 90'000) + 100;
    const Decimal amount = Decimal::from_units(is_receipt ? hellers : hellers / 4, 2);
    document.prazdna();
    document.set(OZNPO, "P1")
        .set(MENAPO, "Kč")
        .set(OBDPO, kh.dod()[DOD::DOBDP])
        .set(DATPO, kh.datum())
        .set(TYPPO, payment_type::universal)
        .set(NAZPO, "Stanice")
        .set(is_receipt ? CASPOPM : CASPOVM, amount)
        .set(is_receipt ? CASPOP : CASPOV, amount);
}

int run(const QString& folder, int number) {
    const DateTime start(Date(2014, 1, 15), 10);
    Clock clock(start);
    TestStation station(folder, clock, QString("PC%1 # stanice").arg(number + 10));
    station.prompts.standing_answer = Answer::Yes;
    Kh& kh = station.kh;
    std::mt19937 dice(static_cast<unsigned>(number) * 7919u +
                      static_cast<unsigned>(QCoreApplication::applicationPid()));
    for (;;) {
        const DateTime moved = start.add_seconds(clock_offset(folder));
        if (moved > clock.now())
            clock.set(moved);

        Pokladna document(kh);
        fill(kh, document, dice);
        // Another station may hold the books, or may have died holding them; then the next document tries again.
        const PostingLocks locks = zamkni_hkf(kh, {Book::Cash});
        if (!locks)
            continue;
        Transaction transaction(kh.session());
        // An expense that would take the desk below zero is refused by its check; the next document tries again.
        const Verdict saved = document.zapsat_novy(transaction);
        if (!saved && !document.kontrola_chyba.isEmpty())
            continue;
        if (!saved || !document.uctovat())
            return EXIT_FAILURE;
        document.post(locks, document.amount());
        transaction.commit();
        std::printf("%s\n", qPrintable(document.id()));
        std::fflush(stdout);
    }
}

}
}

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: posting_station FOLDER NUMBER\n", stderr);
        return 2;
    }
    return vorn::run(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]));
}
