#pragma once

#include "platform/base/error.h"
#include "platform/xbase/transaction.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {

/// A save that tells its refusal: `make` lays down what it needs, outside any transaction, and answers the save as
/// its command runs it, which may be run twice.
struct TellingSaveCase {
    const char* name;
    std::function<std::function<bool()>()> make;
};

/// Each save refuses to be entered inside another save's transaction, on the path where it would store, before it
/// shows anything (a `Bug`); entered on its own it then stores. The table of two-station cases holds every editor of
/// stored records to the same rule, and the table of new records every new record's save.
inline void check_telling_saves(TestInstallation& here, const std::vector<TellingSaveCase>& cases) {
    for (const TellingSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::function<bool()> save = c.make();
        {
            Transaction outer(here.kh.session());
            EXPECT_THROW(save(), Bug) << "the save ran inside another save";
        }
        EXPECT_TRUE(here.prompts.texts().isEmpty()) << here.prompts.texts().join("\n").toStdString();
        EXPECT_TRUE(save()) << here.prompts.take_texts().join("\n").toStdString();
    }
}

}
