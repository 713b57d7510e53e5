#pragma once

#include <QStringList>

namespace vorn {

class Kh;
class Row;

/// Runs a program by its resolved path without a shell, and waits for its end: with the arguments as they stand (make
/// the paths among them absolute) and in the given folder, or in the start folder. A program that cannot be started is
/// reported, and gives false.
bool run_external_program(Kh& kh, const QString& path, const QStringList& arguments = {}, const QString& folder = {});

/// Asks, and then runs the program of a row of OST_AKCE. True when it ran; nothing happens when its file is missing.
bool run_action(Kh& kh, const Row& action);

}
