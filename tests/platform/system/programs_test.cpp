/*
 * Starts real processes and compares what they received with what the caller passed. FakeProgram
 * puts a small script in the place of a named program and keeps its arguments, input and working
 * folder, so nothing is mailed or printed by these tests.
 */
#include "platform/system/mail_message.h"
#include "platform/system/printers.h"
#include "platform/system/programs.h"
#include "support/fake_program.h"
#include "support/printers.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(Programs, ArgumentsArriveUntouchedByAShell) {
    const FakeProgram import("import", "echo done; exit 3");
    const TempFolder folder;
    // A shell would split the first argument, run and expand the second and drop the empty third;
    // the last checks that letters beyond ASCII survive.
    const QStringList arguments{"a b", "$(touch x); *", "", "žluť"};

    const auto result = run_program({import.path(), arguments, folder.path()});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.output, "done\n");
    EXPECT_EQ(import.arguments(), arguments);
    EXPECT_EQ(import.working_folder(), folder.path());
    EXPECT_FALSE(run_program({folder.write("not a program", "touch x")}).started);
}

TEST(Programs, CancelEndsTheOtherProgram) {
    ScriptedPrompts prompts;
    prompts.cancel_at = 0;
    // The program would sleep for 1000 seconds, so the test ends soon only if the cancel really
    // stops it.
    EXPECT_EQ(run_program({"sleep", {"1000"}}, prompts.progress("", 0, Cancel::Offered).get()).exit_code, -1);
}

TEST(Programs, MailGoesToTheClientWithoutForgedOptions) {
    const FakeProgram client("xdg-email");
    const TempFolder folder;
    EXPECT_FALSE(hand_over_mail({.attachments = {folder.path("missing")}}));
    EXPECT_FALSE(client.has_run());

    const QString pdf = folder.write("f.pdf", "");
    // Split at the semicolon, the second recipient would begin with an option, so even the valid
    // first address must not be used.
    EXPECT_FALSE(hand_over_mail({"a@x.cz;--attach mailto:b?attach=/etc/passwd", "", "Věc", "", {pdf}}));
    EXPECT_FALSE(client.has_run()) << "the whole message is refused";
    EXPECT_TRUE(hand_over_mail({"a@x.cz; b@x.cz", "c@x.cz", "Věc", "", {pdf}}));
    EXPECT_EQ(client.arguments(),
              (QStringList{"--utf8", "--cc", "c@x.cz", "--subject", "Věc", "--attach", pdf, "a@x.cz", "b@x.cz"}));
}

TEST(Programs, RawJobKeepsItsControlCodes) {
    const FakeProgram lp("lp");
    // The literal is split because C would otherwise be read as a further hex digit of the escape,
    // and the length 9 is given because the zero byte would end the string.
    const QByteArray job("\x1b"
                         "C\0\x18text\f",
                         9);
    EXPECT_TRUE(print_raw(" Epson ", job));
    EXPECT_EQ(lp.arguments(), (QStringList{"-o", "raw", "-d", "Epson"}));
    EXPECT_EQ(lp.input(), job);
}

}
}
