#include "ui/guarded.h"

#include "frame/kh.h"

namespace vorn {

bool guarded(Kh& kh, const Action& action, const QString& program) {
    try {
        action();
        return true;
    } catch (const std::exception& fault) {
        kh.report_fault(fault, program);
        return false;
    }
}

}
