#pragma once

namespace vorn {

class Station;

/// From now on each text without a translation is added once to the table "preklad.dbf", where a translator has put
/// one on the search path. The program never creates it.
void log_untranslated_texts(Station& station);

}
