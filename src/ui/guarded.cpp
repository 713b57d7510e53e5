#include "ui/guarded.h"

#include "frame/kh.h"
#include "platform/xbase/errors.h"

namespace vorn {

bool guarded(Kh& kh, const Action& action, const QString& program) {
    for (;;) {
        try {
            action();
            return true;
        } catch (const LockError& busy) {
            // Another station is in the way, which is no fault: what the window holds stays there for another try.
            if (kh.prompts().show({busy.message(), {}, Icon::Warning, Buttons::RetryCancel}) != Answer::Retry)
                return false;
        } catch (const std::exception& fault) {
            kh.report_fault(fault, program);
            return false;
        }
    }
}

}
