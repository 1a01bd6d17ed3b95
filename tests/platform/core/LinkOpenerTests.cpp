// What the link opener hands to the system: web links only, whatever the promotion feed or a typo
// puts in its way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/HeadlessLinkOpener.h"
#include "platform/core/Log.h"

namespace {

// The report callback holds this, so an Opener has to stay where it was built: a copied or moved
// one would still write to the first one's report.
struct Opener {
  Engine::Log log;
  std::shared_ptr<Engine::CapturingLogSink> sink = std::make_shared<Engine::CapturingLogSink>();
  std::vector<std::string> report;
  Engine::HeadlessLinkOpener links{log, [this](const std::string& line) { report.push_back(line); }};
  Opener() { log.AddSink(sink); }
};

// The scheme is matched without regard to case, but the whole of it must match: httpx is refused,
// and so are a single slash and a missing host. A space or line break further on refuses a link
// that starts well.
TEST(LinkOpener, OnlyHttpAndHttpsLinksAreOpenedAndEveryOtherIsRefusedWithAWarningNamingIt) {
  struct Case {
    const char* Link;
    bool Opened;
  } cases[] = {
      {"http://127.0.0.1:8642/store/?id=com.hearthvale.game", true},
      {"https://example.com/hearthvale", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com/", false},
      {"httpx://example.com/", false},
      {"http:/example.com", false},
      {"http://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"; xdg-open https://example.com", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Link);
    // A new opener for each case, since the refused ones expect empty lists and would see links
    // opened earlier.
    Opener opener;
    EXPECT_EQ(opener.links.Open(c.Link), c.Opened);
    if (c.Opened) {
      EXPECT_EQ(opener.links.OpenedLinks(), std::vector<std::string>{c.Link});
      EXPECT_EQ(opener.report, std::vector<std::string>{std::string("link opened: ") + c.Link});
      EXPECT_TRUE(opener.sink->Entries().empty());
    } else {
      EXPECT_TRUE(opener.links.OpenedLinks().empty());
      EXPECT_TRUE(opener.report.empty());
      EXPECT_TRUE(opener.sink->Contains(Engine::LogLevel::Warning, std::string("Link opener: \"") + c.Link +
                                                                       "\" is not an http or https link; it is not opened"));
    }
  }
}

// Without a callback the same "link opened: " line goes to the log at Info level, so a run still
// shows what was opened.
TEST(LinkOpener, WithoutAReportLineTheHeadlessOpenerLogsWhatItOpened) {
  Engine::Log log;
  auto sink = std::make_shared<Engine::CapturingLogSink>();
  log.AddSink(sink);
  Engine::HeadlessLinkOpener links(log);
  EXPECT_TRUE(links.Open("https://example.com/brookmoor"));
  EXPECT_TRUE(sink->Contains(Engine::LogLevel::Info, "link opened: https://example.com/brookmoor"));
}

}  // namespace
