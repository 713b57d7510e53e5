#pragma once

namespace vorn {

class Kh;

/// Asks, and then takes the customers of the sales program into the address book, matching them by their numbers.
/// The firm's settings name the sales program's table, or a program that does the job itself.
/// True when partners were read from a table.
bool import_partners(Kh& kh);

}
