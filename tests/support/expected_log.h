#pragma once
// Every test binary fails a test that logs an [Error] line it did not expect,
// and stops at a failed assert as the dev build does. A test that provokes
// either on purpose opens a capture for it while it does:
//
//   ExpectedErrors errors;
//   catalogue.Load("missing.json");
//   EXPECT_THAT(errors.Lines(), ElementsAre(HasSubstr("could not be opened")));
//
// Expected lines stay off stderr, so a passing run prints none.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/source_location.h"

namespace korvo::testing {

/// While it lives, [Error] lines are expected: collected here instead of failing
/// the test. Given texts, only the lines that contain one of them are expected.
class ExpectedErrors : public LogCapture {
 public:
  ExpectedErrors() : ExpectedErrors(std::vector<std::string>{}) {}
  explicit ExpectedErrors(std::vector<std::string> only);
  ~ExpectedErrors();
  /// The messages of the [Error] lines logged so far, in order.
  std::vector<std::string> Lines() const;
  bool Expects(std::string_view message) const;

 private:
  std::vector<std::string> only_;
  bool stderrWas_;
};

/// While it lives, a failed assert is recorded instead of stopping the test, and
/// the caller's recovery runs as in release: for tests of that recovery.
class ExpectedAsserts {
 public:
  struct Failure {
    std::string message;
    std::string file;  // from the repository root
    unsigned line = 0;
  };
  ExpectedAsserts();
  ~ExpectedAsserts();
  ExpectedAsserts(const ExpectedAsserts&) = delete;
  ExpectedAsserts& operator=(const ExpectedAsserts&) = delete;

  const std::vector<Failure>& Failures() const { return failures_; }
  /// The messages of the failed asserts, in order.
  std::vector<std::string> Lines() const;
  /// True when some failed assert's message contains the text.
  bool Contains(std::string_view text) const;
  int Count() const { return static_cast<int>(failures_.size()); }

 private:
  AssertHandler previous_;
  std::vector<Failure> failures_;
};

/// The assert handler of every test binary: a test failure at the assert's
/// file and line, then the process stops.
[[noreturn]] void FatalAssertHandler(std::string_view message, const SourceLocation& where);

}  // namespace korvo::testing
