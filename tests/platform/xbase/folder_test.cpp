#include "platform/base/error.h"
#include "platform/xbase/storage/folder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(FolderTest, TheStepsOfACommitKeepTheRulesOfTheLog) {
    const TempFolder place;
    Folder folder(place.path());
    ASSERT_TRUE(folder.start_log());
    LogEntry entry;
    EXPECT_THROW(folder.log_entry(entry), Bug) << "outside a hold";
    const Folder::Hold hold(folder);
    EXPECT_THROW(folder.finish(entry, nullptr), Bug) << "before the entry is logged";
    folder.log_entry(entry);
    folder.finish(entry, nullptr);
    EXPECT_THROW(folder.finish(entry, nullptr), Bug) << "twice";
}

}
}
