#pragma once

#include <QString>
#include <functional>
#include <utility>

namespace vorn {

/// A range whose start is not below its end selects the start alone.
template <class T>
bool within(const T& value, const std::pair<T, T>& range) {
    return range.first < range.second ? range.first <= value && value <= range.second : value == range.first;
}

/// "2014/01<=OBDOBĺ<=2014/03", or "OBDOBĺ=2014/01" for a range that selects its start alone.
template <class T>
QString range_text(const std::pair<T, T>& range, const QString& name, const std::function<QString(const T&)>& shown) {
    if (range.first < range.second)
        return shown(range.first) + "<=" + name + "<=" + shown(range.second);
    return name + "=" + shown(range.first);
}

}
