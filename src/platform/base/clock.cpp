#include "platform/base/clock.h"

#include <QDateTime>
#include <QThread>

namespace vorn {

DateTime Clock::now() const {
    return standing_at_->is_empty() ? DateTime::from_qdatetime(QDateTime::currentDateTime()) : *standing_at_;
}

void Clock::sleep(int milliseconds) const {
    if (standing_at_->is_empty())
        QThread::msleep(milliseconds);
    else
        *standing_at_ = DateTime::from_milliseconds(standing_at_->date(), standing_at_->milliseconds() + milliseconds);
}

}
