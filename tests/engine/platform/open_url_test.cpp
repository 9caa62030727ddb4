// Opening addresses: only http(s), headless runs only log.
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/world/application.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

// Checks which addresses pass as openable and how OpenUrl ends for them. A refused address warns
// and returns false, a headless run only logs the address, and a handler set on UrlOpener takes
// the place of the platform call. The check comes before the handler, so a refused address never
// reaches it.
TEST(OpenUrl, AcceptsOnlyWebAddresses) {
  // The rows show that the scheme may be in capitals, that a host must follow it, and that spaces
  // and control characters are refused.
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"http://a", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n", false},
      {"", false},
      {"ftp://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
  // Well formed, but 20 + 3000 = 3020 characters long, so only its length can refuse it.
  EXPECT_FALSE(IsOpenableUrl("https://example.com/" + std::string(3000, 'a')));
}

TEST(OpenUrl, HeadlessLogsAndRefusedAddressesWarn) {
  World world;
  world.App().SetHeadless(true);
  LogCapture log;
  EXPECT_TRUE(OpenUrl("https://example.com/privacy"));
  EXPECT_TRUE(log.Contains(LogType::Info, "https://example.com/privacy"));
  EXPECT_FALSE(OpenUrl("file:///home/user/.ssh/id_rsa"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "not an http or https address"));
}

TEST(OpenUrl, TheHandlerReplacesThePlatformCall) {
  World world;
  std::vector<std::string> opened;
  UrlOpener::Current().handler = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  EXPECT_TRUE(OpenUrl("https://example.com"));
  EXPECT_FALSE(OpenUrl("mailto:someone@example.com"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com"});
}

}  // namespace
}  // namespace korvo
