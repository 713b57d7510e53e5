#pragma once

#include <QString>
#include <optional>

namespace vorn {

class Kh;

struct ChosenDocument {
    QString id;
    bool from_previous_year = false;
};

/// Picks one of the other accounting documents, of this year or the previous one.
std::optional<ChosenDocument> vyberdok(Kh& kh);

}
