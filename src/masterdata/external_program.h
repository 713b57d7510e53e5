#pragma once

#include <QString>

namespace vorn {

class Kh;
class Row;

/// Runs a program by its resolved path, in the start folder and without arguments or a shell, and waits for its end.
/// A program that cannot be started is reported, and gives false.
bool run_external_program(Kh& kh, const QString& path);

/// Asks, and then runs the program of a row of OST_AKCE. True when it ran; nothing happens when its file is missing.
bool run_action(Kh& kh, const Row& action);

}
