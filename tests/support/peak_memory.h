#pragma once

#include <QFile>
#include <functional>
#include <optional>

namespace vorn {

/// The address sanitizer's allocator keeps what is freed, and its checks take their time, so that what a test measures
/// of memory or time means nothing under it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool under_address_sanitizer = true;
#else
constexpr bool under_address_sanitizer = false;
#endif
#else
constexpr bool under_address_sanitizer = false;
#endif

/// Kilobytes of a line of the process's status, such as "VmHWM".
inline qint64 status_kb(const QByteArray& name) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

/// How far the resident memory rose above where it stood while the work ran; nothing when the peak cannot be reset
/// here.
inline std::optional<qint64> peak_kb_of(const std::function<void()>& work) {
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return std::nullopt;
    clear.close();
    const qint64 before = status_kb("VmRSS");
    work();
    // The kernel counts the peak a little behind.
    return std::max<qint64>(0, status_kb("VmHWM") - before);
}

}
