/*
 * Runs real child programs through platform::RunProgram and checks what comes back: whether the
 * program ran, its exit code, its two output streams and an error text. RunOptions adds
 * environment entries, a time limit and a bound on the output.
 */
#include "platform/os/Process.h"

#include <gtest/gtest.h>

namespace {

using platform::RunProgram;

TEST(RunProgram, CollectsBothOutputsAndTheExitCode) {
    auto r = RunProgram({"sh", "-c", "printf 'out\\n'; printf 'err\\n' >&2; exit 3"});
    ASSERT_TRUE(r.ran) << r.error;
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "out\n");
    EXPECT_EQ(r.errorOutput, "err\n");
}

TEST(RunProgram, ReplacesInheritedVariablesAndKeepsTheRest) {
    setenv("VELMORA_KEPT", "kept", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    platform::RunOptions options;
    options.environment = {"LC_ALL=C"};
    auto r = RunProgram({"sh", "-c", "printf '%s|%s' \"$LC_ALL\" \"$VELMORA_KEPT\""}, options);
    // Cleared before the assertion, which would leave the test on failure and pass the variables
    // on to later tests.
    unsetenv("LC_ALL");
    unsetenv("VELMORA_KEPT");
    ASSERT_TRUE(r.ran) << r.error;
    EXPECT_EQ(r.output, "C|kept");
}

TEST(RunProgram, KillsAProgramThatOverrunsItsTimeAndBoundsTheOutput) {
    platform::RunOptions options;
    options.timeoutMs = 200;
    auto r = RunProgram({"sleep", "30"}, options);
    EXPECT_FALSE(r.ran);
    EXPECT_NE(r.error.find("did not finish"), std::string::npos) << r.error;

    options.timeoutMs = 5000;
    options.maxOutput = 10;
    r = RunProgram({"sh", "-c", "printf '0123456789abcdef'"}, options);
    // Too much output is cut to the first 10 bytes, but the run still counts as a success, unlike
    // a timeout.
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.output, "0123456789");
}

TEST(RunProgram, TheProgramStartsWithDefaultSignalHandling) {
    // A signal this program ignores must not stay ignored in the child.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    // An ignored signal stays ignored across exec, so the child inherits this unless RunProgram
    // resets it; the shell would then live on and print "survived".
    sigaction(SIGUSR1, &ignore, &old);
    auto r = RunProgram({"sh", "-c", "kill -USR1 $$; echo survived"});
    sigaction(SIGUSR1, &old, nullptr);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.exitCode, -1); // killed by the signal
}

TEST(RunProgram, AProgramNotOnThePathDoesNotRun) {
    auto r = RunProgram({"velmora-no-such-program"});
    EXPECT_FALSE(r.ran);
    EXPECT_NE(r.error.find("velmora-no-such-program"), std::string::npos) << r.error;
    // An empty argument list has no program to start and is refused as well.
    EXPECT_FALSE(RunProgram({}).ran);
}

} // namespace
