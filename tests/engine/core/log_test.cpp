// The log's two tiers: errors that data or a player can cause are logged and
// recovered from; a failed assert (a programmer error) goes to a replaceable
// handler with its file and line. Also how every test binary treats both: an
// [Error] line no capture expected fails the test, a failed assert stops it.
#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/source_location.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {

using ::testing::ElementsAre;
using testing::ExpectedAsserts;
using testing::ExpectedErrors;
using ::testing::HasSubstr;

constexpr std::string_view kThisFile = "tests/engine/core/log_test.cpp";

/// The recovery a caller runs after a failed assert: here, a default value.
int CheckedIndex(int index) {
  // Assert hands the condition back, so the recovery stays with the caller: -2 is reported as
  // "index -2 refused: it must be 0 or more" and the function returns 0, while 3 passes through
  // untouched.
  if (!Log::Assert(index >= 0, "index {} refused: it must be 0 or more", index)) return 0;
  return index;
}

TEST(LogAssertTest, AFailedAssertReachesTheHandlerWithTheCallersFileAndLineThenTheCallerRecovers) {
  // While this capture lives, failed asserts are recorded instead of stopping the test, so it has
  // to exist before the first call that fails.
  ExpectedAsserts asserts;
  EXPECT_EQ(CheckedIndex(3), 3);
  EXPECT_TRUE(asserts.Failures().empty()) << "a holding condition reports nothing";

  EXPECT_EQ(CheckedIndex(-2), 0);
  // Minus one names the line directly above, so the two must stay adjacent.
  const unsigned line = SourceLocation::current().line() - 1;
  ASSERT_EQ(asserts.Failures().size(), 1u);
  EXPECT_EQ(asserts.Failures()[0].message, "index -2 refused: it must be 0 or more");
  EXPECT_EQ(asserts.Failures()[0].file, kThisFile);
  // Less-than is enough here because CheckedIndex stands higher up in the file; the helper has to
  // stay above this test.
  EXPECT_LT(asserts.Failures()[0].line, line) << "the line of the assert inside CheckedIndex";

  // This call fails unconditionally and in this very function, so its line can be checked exactly
  // and not just as a bound.
  Log::AssertFailure("no {} here", "value");
  const unsigned failureLine = SourceLocation::current().line() - 1;
  ASSERT_EQ(asserts.Failures().size(), 2u);
  EXPECT_EQ(asserts.Failures()[1].line, failureLine);
  EXPECT_THAT(asserts.Lines(), ElementsAre(HasSubstr("index -2"), "no value here"));
}

TEST(LogAssertTest, HandlersNestAndAnEmptyHandlerRestoresTheDefault) {
  ExpectedAsserts outer;
  {
    ExpectedAsserts inner;
    Log::AssertFailure("inner");
    EXPECT_TRUE(inner.Contains("inner"));
  }
  Log::AssertFailure("outer");
  EXPECT_THAT(outer.Lines(), ElementsAre("outer")) << "the inner capture handed its handler back";

  // The call returns the handler it replaces. It is kept because the outer capture is still alive
  // and must get it back before the last check.
  AssertHandler previous = Log::SetAssertHandler({});
  ASSERT_TRUE(previous) << "the outer capture's handler";
  // Where asserts stop the process, the default handler would end the test here, so it is
  // exercised only in builds that go on after logging.
  if (!Log::AssertsStop()) {
    LogCapture log;
    Log::AssertFailure("default");
    EXPECT_TRUE(log.Contains(LogType::Assert, "default"));
  }
  Log::SetAssertHandler(std::move(previous));
  Log::AssertFailure("outer again");
  // Two lines, "outer" and "outer again": the failure sent to the default handler never reached
  // this capture.
  EXPECT_EQ(outer.Lines().size(), 2u);
}

TEST(LogAssertTest, TheDefaultHandlerLogsFileAndLineAndStopsOnlyInBuildsWithoutNdebug) {
  // One location serves both the expected text and the calls below, so the line numbers agree
  // wherever the calls stand.
  const SourceLocation here = SourceLocation::current();
  const std::string expected = fmt::format("{}:{}: the walk was changed", kThisFile, here.line());
  if (Log::AssertsStop()) {
    // The threadsafe style runs the test binary afresh for the dying child instead of continuing
    // from a bare fork, which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Log::DefaultAssertHandler("the walk was changed", here), expected);
  } else {
    LogCapture log;
    Log::DefaultAssertHandler("the walk was changed", here);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Assert);
    EXPECT_EQ(log.Entries()[0].message, expected);
  }
}

TEST(LogAssertTest, AFailedAssertIsFatalInEveryTestBinary) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Whatever the build type: the test support's handler stops the test at the assert.
  EXPECT_DEATH(Log::AssertFailure("a transform destroyed alone"),
               "tests/engine/core/log_test.cpp:[0-9]+: a transform destroyed alone");
  // The same stop reached through a false condition: the process ends inside Assert, before
  // CheckedIndex can return its default.
  EXPECT_DEATH(CheckedIndex(-1), "index -1 refused");
}

TEST(LogAssertTest, SourcePathsAreCutToTheRepositoryRoot) {
  EXPECT_EQ(SourcePath(SourceLocation::current().file_name()), kThisFile);
  EXPECT_EQ(SourcePath("/elsewhere/file.cpp"), "/elsewhere/file.cpp")
      << "a path outside the tree stays whole";
}

TEST(ExpectedErrorsTest, AnErrorNoCaptureExpectedFailsTheTest) {
  // The switch outlasts this test, so it is turned back on at the end; a later test starts by
  // requiring it to be on.
  Log::SetStderrEnabled(false);  // this run's own stray lines are meant
  // The macro swallows the one failure its statement raises and passes only if that failure holds
  // the given text.
  EXPECT_NONFATAL_FAILURE(Log::Error("a stray error"), "Unexpected [Error] line");
  // The capture dies at its own closing brace, before the error is logged, so the line counts as
  // unexpected again.
  EXPECT_NONFATAL_FAILURE(
      {
        { ExpectedErrors closed; }
        Log::Error("after the capture closed");
      },
      "after the capture closed");
  Log::SetStderrEnabled(true);
}

TEST(ExpectedErrorsTest, ACaptureGivenTextsExpectsOnlyTheLinesThatHoldOne) {
  ExpectedErrors known{{"no level list", "no camera"}};
  Log::Error("the scene has no camera tagged 'UICamera'");
  // The line holds neither known text, so it fails the test, yet it is still collected, as the
  // next check shows.
  EXPECT_NONFATAL_FAILURE(Log::Error("a save file that does not parse"), "a save file that does not parse");
  EXPECT_THAT(known.Lines(), ElementsAre(HasSubstr("no camera"), HasSubstr("does not parse")));
}

TEST(ExpectedErrorsTest, ACaptureCollectsItsErrorsInOrderAndKeepsThemOffStderr) {
  ASSERT_TRUE(Log::StderrEnabled());
  {
    ExpectedErrors errors;
    EXPECT_FALSE(Log::StderrEnabled());
    Log::Error("first {}", 1);
    Log::Warning("not an error");
    {
      ExpectedErrors nested;
      Log::Error("second");
      EXPECT_THAT(nested.Lines(), ElementsAre("second"));
    }
    EXPECT_FALSE(Log::StderrEnabled()) << "the nested capture restored the state it found";
    Log::Error("third");
    // The outer capture also sees "second", logged while the nested one was open; the warning is
    // left out because Lines() gives errors only.
    EXPECT_THAT(errors.Lines(), ElementsAre("first 1", "second", "third"));
    EXPECT_TRUE(errors.Contains(LogType::Warning, "not an error"));
  }
  EXPECT_TRUE(Log::StderrEnabled());
}

TEST(ExpectedErrorsTest, WarningsAndOtherLevelsNeedNoCapture) {
  Log::Warning("a warning");
  Log::Info("some information");
  {
    ExpectedAsserts asserts;
    // No error capture is open here, so this passes only if a recorded assert does not count as an
    // [Error] line.
    Log::AssertFailure("an assert is not an error line");
    EXPECT_EQ(asserts.Lines().size(), 1u);
  }
}

}  // namespace
}  // namespace korvo
