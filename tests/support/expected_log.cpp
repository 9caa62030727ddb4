/*
 * Installs a gtest listener and an assert handler before main runs, so linking this file is enough
 * to police a test binary's log. The listener's sink checks each [Error] line against the list of
 * open captures, under one mutex, and fails the test when none accepts it. Captures join that list
 * on construction and leave it on destruction. Assert captures work by swapping the handler
 * instead, so nested ones must close in reverse order.
 */
#include "tests/support/expected_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace korvo::testing {
namespace {

// The open captures, for the log sink, which may run on any thread.
std::mutex capturesMutex;
std::vector<const ExpectedErrors*> openCaptures;

bool SomeCaptureExpects(std::string_view message) {
  std::lock_guard lock(capturesMutex);
  return std::any_of(openCaptures.begin(), openCaptures.end(),
                     [&](const ExpectedErrors* capture) { return capture->Expects(message); });
}

// Fails the running test (or the program, outside a test) on an [Error] line
// that no ExpectedErrors capture is open for.
class UnexpectedErrorListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    sink_ = Log::AddSink([](LogType type, std::string_view message) {
      if (type != LogType::Error || SomeCaptureExpects(message)) return;
      ADD_FAILURE() << "Unexpected [Error] line (open an ExpectedErrors capture where it is meant): "
                    << message;
    });
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { Log::RemoveSink(sink_); }

 private:
  int sink_ = 0;
};

// The initialiser runs for its side effects alone. The listener list takes ownership of the new
// listener, so nothing here deletes it.
[[maybe_unused]] const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrorListener);
  Log::SetAssertHandler(FatalAssertHandler);
  return true;
}();

}  // namespace

ExpectedErrors::ExpectedErrors(std::vector<std::string> only)
    : only_(std::move(only)), stderrWas_(Log::StderrEnabled()) {
  {
    std::lock_guard lock(capturesMutex);
    openCaptures.push_back(this);
  }
  Log::SetStderrEnabled(false);
}

ExpectedErrors::~ExpectedErrors() {
  // Restores the saved setting rather than switching stderr on: an inner capture saved false, so
  // the outer one's lines stay held back after it closes.
  Log::SetStderrEnabled(stderrWas_);
  {
    std::lock_guard lock(capturesMutex);
    std::erase(openCaptures, this);
  }
  // A failing test shows what it logged while its lines were held back.
  if (::testing::Test::HasFailure()) {
    for (const Entry& entry : Entries()) {
      std::fprintf(stderr, "[%s] %s\n", LogTypeName(entry.type).data(), entry.message.c_str());
    }
  }
}

bool ExpectedErrors::Expects(std::string_view message) const {
  // No texts means every message is accepted. Otherwise one substring match is enough: with
  // {"missing", "corrupt"}, "missing.json not found" passes on the first text.
  if (only_.empty()) return true;
  return std::any_of(only_.begin(), only_.end(),
                     [&](const std::string& text) { return message.find(text) != std::string_view::npos; });
}

std::vector<std::string> ExpectedErrors::Lines() const {
  std::vector<std::string> lines;
  for (const Entry& entry : Entries()) {
    if (entry.type == LogType::Error) lines.push_back(entry.message);
  }
  return lines;
}

ExpectedAsserts::ExpectedAsserts()
    : previous_(Log::SetAssertHandler([this](std::string_view message, const SourceLocation& where) {
        // The message and path are copied into strings, so the record does not depend on the
        // caller's buffers after the handler returns. Returning is what lets the code after the
        // assert run on.
        failures_.push_back({std::string(message), std::string(SourcePath(where.file_name())), where.line()});
      })) {}

ExpectedAsserts::~ExpectedAsserts() { Log::SetAssertHandler(std::move(previous_)); }

std::vector<std::string> ExpectedAsserts::Lines() const {
  std::vector<std::string> lines;
  for (const Failure& failure : failures_) lines.push_back(failure.message);
  return lines;
}

bool ExpectedAsserts::Contains(std::string_view text) const {
  return std::any_of(failures_.begin(), failures_.end(),
                     [&](const Failure& failure) { return failure.message.find(text) != std::string::npos; });
}

void FatalAssertHandler(std::string_view message, const SourceLocation& where) {
  const std::string file(SourcePath(where.file_name()));
  ADD_FAILURE_AT(file.c_str(), static_cast<int>(where.line())) << "Assert failed: " << message;
  // A string_view need not end in a null, so the precision bounds what is printed.
  std::fprintf(stderr, "[Assert] %s:%u: %.*s\n", file.c_str(), where.line(), static_cast<int>(message.size()),
               message.data());
  // abort does not promise to flush stdio buffers, so the failure report could be lost without
  // these flushes.
  std::fflush(stdout);
  std::fflush(stderr);
  std::abort();
}

}  // namespace korvo::testing
