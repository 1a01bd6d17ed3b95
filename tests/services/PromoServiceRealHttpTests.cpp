// The promotion feed against a real HTTP server on 127.0.0.1: the selection and its filters, JPEG
// before PNG, the picture cache and its date, and every way the feed or a picture can be bad.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/codec/Md5.h"
#include "platform/codec/PngEncoder.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/HttpPolling.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlJpegEncoder.h"
#include "platform/storage/Files.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "services/PromoServiceManager/PromoPicture.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "services/PromoServiceManager/Signals/PromoLoadedSignal.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using Game::Managers::PromoServiceManager::PromoServiceManager;

// The portal and lang pick the branch of the feed that is read, publishers/hearthvale/en in what
// Feed builds, and game_name is the game to leave out of its own promotion.
constexpr const char* Config = "; the promotion\n[main]\nportal=hearthvale\nlang=en\ngame_name=Hearthvale\n";

// A square of one grey shade as RGBA, four bytes a pixel. Every fourth byte, from index 3, is the
// alpha and is set to 255, so the picture is opaque whatever the shade. The casts make the size a
// size_t product.
std::vector<uint8_t> Pixels(int side, uint8_t shade) {
  std::vector<uint8_t> rgba(size_t(side) * size_t(side) * 4, shade);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}
// The default shades differ, 90 here and 200 in Jpeg, so the brightness of a loaded picture tells
// which of the two files it came from.
std::string Png(int side, uint8_t shade = 90) {
  auto bytes = Codec::PngEncoder::Encode(side, side, Pixels(side, shade));
  return std::string(bytes.begin(), bytes.end());
}
std::string Jpeg(int side, uint8_t shade = 200) {
  std::string error;
  auto bytes = Sdl::SdlJpegEncoder::Encode(side, side, Pixels(side, shade), 90, error);
  // A failed encoding marks the test as failed and returns an empty picture, so the caller runs on
  // rather than reading an empty optional.
  EXPECT_TRUE(bytes) << error;
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The texts go into the attributes unescaped, so they must hold no quotes, ampersands or angle
// brackets.
std::string Game(const std::string& name, const std::string& image, const std::string& link = "https://example.com/g") {
  return "<game name=\"" + name + "\" image=\"" + image + "\" link=\"" + link + "\"/>";
}
// `games` goes under the configured portal and language. The second publisher holds a game called
// Elsewhere, so a reader that took the games of all publishers would show it in the names.
std::string Feed(const std::string& games, const std::string& date = "2026-12-01") {
  return "<?xml version=\"1.0\"?><promo date=\"" + date + "\"><publishers><hearthvale><en>" + games +
         "</en></hearthvale><other><en>" + Game("Elsewhere", "http://x/e.png") + "</en></other></publishers></promo>";
}

// What lasts between two starts of the game: the data folder and the stored preferences.
struct Device {
  TempFolder folder;
  Storage::MemoryPlayerPrefs prefs;
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing cache folder gives an empty list instead of an exception; the
    // folder need not exist when nothing was cached.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "promo/.promocache", ec))
      names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before a test compares them.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The SDL picture reader, noting the threads it is called on.
struct WatchedDecoder final : Render::IImageDecoder {
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t> bytes, std::string& error) const override {
    {
      // The lock covers the set alone and is released before decoding, so the watching does not
      // make parallel decodes wait for each other.
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    return real.Decode(bytes, error);
  }
  std::set<std::thread::id> Threads() const {
    // Returns a copy made under the lock, since a worker may still be adding to the set.
    std::lock_guard lock(mutex);
    return threads;
  }
  Sdl::SdlImageDecoder real;
  // Decode is const in the interface, yet it has to note its caller, hence the mutable lock and
  // set.
  mutable std::mutex mutex;
  mutable std::set<std::thread::id> threads;
};

// One start of the game: a headless engine, real requests polled each frame, the SDL picture
// reader, and the manager on its own object.
struct PromoStart : EngineFixture {
  // The order matters: the configuration, the subscription and the bindings are in place before
  // Construct, which resolves its services from the container. A null `config` leaves cfg/main.ini
  // out altogether.
  PromoStart(Device& device, const std::string& feedAddress, const char* config = Config) {
    if (config) Data->AddText("cfg/main.ini", config);
    files = std::make_unique<Storage::Files>(device.folder.Path(), engine->Log());
    polling = std::make_unique<Net::HttpPolling>(*engine, http);
    bus.DeclareSignal<Game::Managers::PromoServiceManager::Signals::PromoLoadedSignal>();
    loaded = bus.Subscribe<Game::Managers::PromoServiceManager::Signals::PromoLoadedSignal>([this] { ++Loaded; });
    container.Bind<DI::SignalBus>().FromInstance(bus);
    container.Bind<Net::IHttp>().FromInstance(http);
    container.Bind<Storage::Files>().FromInstance(*files);
    container.Bind<Render::IImageDecoder>().FromInstance(decoder);
    // The preferences belong to the Device and not to this start, so a date stored now is there
    // for a second PromoStart on the same device.
    Manager = &World().Create("PromoServiceManager").Add<PromoServiceManager>(feedAddress, *engine, &device.prefs);
    DI::Resolver resolver(container);
    Manager->Construct(resolver);
  }
  // Frames with a moment for the transfers each, until the feed is published or `idle` has passed
  // with no request pending (the pictures are made and cached on their own thread meanwhile, at
  // the disk's pace), or a minute in all.
  void Run(std::chrono::milliseconds idle = std::chrono::seconds(5)) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::minutes(1);
    auto busy = Clock::now();
    // Ends when the feed is published, when no request has been pending for `idle`, or after a
    // minute. It does not say which, so callers check isReady. A start that publishes nothing runs
    // for the full idle time, which is why the tests of unusable feeds pass a short one.
    while (!Manager->isReady && Clock::now() - busy < idle && Clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
      // Sampled once a frame after the step, so it is the highest count seen between frames.
      MostPending = std::max(MostPending, http.PendingCount());
      if (http.PendingCount() > 0) busy = Clock::now();
    }
  }
  std::string LogText() const {
    std::string text;
    for (const auto& entry : LogSink->Entries()) text += entry.Text + "\n";
    return text;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : Manager->gameDefinitions) names.push_back(entry.name);
    return names;
  }

  // Declared ahead of the polling that refers to it, so it is destroyed after it; the same holds
  // for the bus and the subscription on it.
  Net::CurlHttp http;
  std::unique_ptr<Net::HttpPolling> polling;
  std::unique_ptr<Storage::Files> files;
  WatchedDecoder decoder;
  DI::SignalBus bus;
  DI::Container container;
  DI::Subscription loaded;
  PromoServiceManager* Manager = nullptr;
  int Loaded = 0;
  // The most requests under way at once.
  size_t MostPending = 0;
};

struct Server : TestSupport::LoopbackHttpServer {
  // Pictures sit in the same folder as the feed. Address is that folder alone; the feed is then
  // asked for as promo_mobile.xml beneath it.
  std::string Image(const std::string& file) { return Url("/promo/" + file); }
  std::string Address() { return Url("/promo/"); }
};

TEST(PromoServiceRealHttp, TheFirstStartPicksFiltersFetchesJpegFirstAndCachesThePicturesAsPng) {
  Server server;
  server.AddFile("promo/a.jpg", Jpeg(32));   // A: the JPEG is there, its PNG is never asked for
  server.AddFile("promo/a.png", Png(32));
  server.AddFile("promo/b.png", Png(24));    // B: no JPEG, so the PNG
  server.AddFile("promo/f", Png(16));        // F: no ".png" in the address: one address for both
  // Nine entries, of which three can be published. The game itself is recognised despite other
  // letter case and blanks around its name. An empty name, an empty or missing link, a link with
  // the javascript scheme, and a picture found under neither address each rule an entry out.
  const std::string games =
      Game("Alder Mill", server.Image("a.png")) + Game("Birch Lane", server.Image("b.png")) +
      Game("  hearthVALE ", server.Image("self.png")) +               // this game
      Game("No Link", server.Image("b.png"), "") + Game("", server.Image("b.png")) +
      Game("Bad Link", server.Image("b.png"), "javascript:alert(1)") +
      Game("Gone", server.Image("gone.png")) +                        // neither picture exists
      Game("Fir Hill", server.Image("f")) + "<game name=\"Half\" image=\"" + server.Image("b.png") + "\"/>";
  server.AddFile("promo/promo_mobile.xml", Feed(games));
  ASSERT_EQ(server.Start(), "");
  Device device;

  PromoStart start(device, server.Address());
  start.Run();
  ASSERT_TRUE(start.Manager->isReady) << "nothing was published:\n" << start.LogText();
  EXPECT_EQ(start.Names(), (std::vector<std::string>{"Alder Mill", "Birch Lane", "Fir Hill"}));
  // One signal for the whole feed, not one for each picture.
  EXPECT_EQ(start.Loaded, 1);
  const auto& a = start.Manager->gameDefinitions[0];
  // The JPEG address is made from the PNG one by changing its ending, and it is tried first.
  EXPECT_EQ(a.jpegUrl, server.Image("a.jpg"));
  EXPECT_EQ(a.pngUrl, server.Image("a.png"));
  EXPECT_EQ(a.link, "https://example.com/g");
  ASSERT_TRUE(a.loadedTexture);
  EXPECT_EQ(a.loadedTexture->Width(), 32);
  // The JPEG was made with shade 200 and the PNG with 90. The bound of 150 lies between them and
  // leaves room for JPEG's loss.
  EXPECT_GT(a.loadedTexture->Pixels()[0], 150) << "the JPEG's pixels, not the PNG's";
  EXPECT_EQ(server.RequestCount("promo/a.jpg"), 1);
  EXPECT_EQ(server.RequestCount("promo/a.png"), 0);
  EXPECT_EQ(server.RequestCount("promo/b.jpg"), 1);
  EXPECT_EQ(server.RequestCount("promo/b.png"), 1);
  // With no ".png" to replace, both addresses are the same, and it is asked for once, not twice.
  EXPECT_EQ(server.RequestCount("promo/f"), 1);
  EXPECT_EQ(server.RequestCount("promo/gone.jpg") + server.RequestCount("promo/gone.png"), 2);
  EXPECT_EQ(server.RequestCount("promo/self.jpg"), 0);
  EXPECT_EQ(device.prefs.GetString("promo_date"), "2026-12-01");

  // One PNG file per published entry, named by the MD5 of name, link and PNG address.
  std::vector<std::string> expected;
  // The three texts are joined with nothing between them. The PNG address is used even when the
  // picture came as a JPEG, so the name does not depend on which of the two was found.
  for (const auto& entry : start.Manager->gameDefinitions)
    expected.push_back(Codec::Md5::TextHexLower(entry.name + entry.link + entry.pngUrl));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(device.CacheFiles(), expected);
  for (const auto& name : expected) {
    const std::string bytes = TempFolder::ReadAll(device.folder / ("promo/.promocache/" + name));
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the three
    // characters from index 1. This holds for Alder Mill too, whose picture arrived as a JPEG and
    // was encoded anew.
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
  }
}

TEST(PromoServiceRealHttp, ASecondStartWithEveryPictureCachedAsksOnlyForTheFeed) {
  Server server;
  server.AddFile("promo/a.jpg", Jpeg(32));
  server.AddFile("promo/b.png", Png(24));
  // Three entries but two cache files, because the file name comes from name, link and address,
  // and the last two entries agree in all three.
  const std::string games = Game("Alder Mill", server.Image("a.png")) + Game("Birch Lane", server.Image("b.png")) +
                            Game("Birch Lane", server.Image("b.png"));  // the same entry shares its file
  server.AddFile("promo/promo_mobile.xml", Feed(games));
  ASSERT_EQ(server.Start(), "");
  Device device;
  {
    PromoStart first(device, server.Address());
    first.Run();
    ASSERT_TRUE(first.Manager->isReady);
  }
  EXPECT_EQ(device.CacheFiles().size(), 2u);
  // Includes the failed request for b.jpg. A second start must not try that address again either,
  // though it never gave a picture.
  const int pictures = server.RequestCount("promo/a.jpg") + server.RequestCount("promo/b.jpg") +
                       server.RequestCount("promo/b.png");
  PromoStart second(device, server.Address());
  second.Run();
  ASSERT_TRUE(second.Manager->isReady);
  EXPECT_EQ(second.Names(), (std::vector<std::string>{"Alder Mill", "Birch Lane", "Birch Lane"}));
  EXPECT_EQ(second.Manager->gameDefinitions[0].loadedTexture->Width(), 32);
  EXPECT_EQ(server.RequestCount("promo/a.jpg") + server.RequestCount("promo/b.jpg") +
                server.RequestCount("promo/b.png"),
            pictures)
      << "no picture was asked for again";
  // The feed is not cached: each of the two starts asks for it once.
  EXPECT_EQ(server.RequestCount("promo/promo_mobile.xml"), 2);
}

// The two feeds list the same entry with the same picture address, so its cache file has the same
// name under either date. What differs between the cases is the stored date and the state of that
// file.
TEST(PromoServiceRealHttp, AChangedDateEmptiesTheCacheAndABrokenCacheFileIsFetchedAgain) {
  struct Case {
    const char* Name;
    std::string Date;
    bool BreakTheFile;
    int PictureRequests;  // on the second start
  };
  for (const Case& c : {Case{"the same date keeps the cache", "d1", false, 0},
                        Case{"a new date empties it", "d2", false, 1},
                        Case{"a file that no longer decodes goes and comes again", "d1", true, 1}}) {
    SCOPED_TRACE(c.Name);
    Server server;
    server.AddFile("promo/a.png", Png(20));
    server.AddFile("promo/promo_mobile.xml", Feed(Game("Alder Mill", server.Image("a.png")), "d1"));
    // The second start reads its feed from another name, so that the first one's stays.
    server.AddFile("promo2/promo_mobile.xml", Feed(Game("Alder Mill", server.Image("a.png")), c.Date));
    ASSERT_EQ(server.Start(), "");
    Device device;
    {
      PromoStart first(device, server.Address());
      first.Run();
      ASSERT_TRUE(first.Manager->isReady);
    }
    ASSERT_EQ(device.CacheFiles().size(), 1u);
    const auto cached = device.folder / ("promo/.promocache/" + device.CacheFiles()[0]);
    // A file no entry refers to. It shows the difference between emptying the cache, which removes
    // it, and replacing one broken picture, which leaves it.
    TempFolder::WriteAll(device.folder / "promo/.promocache/stray", "left from an older feed");
    // Forty bytes keep the 8-byte PNG signature and the 25-byte header chunk and end 7 bytes into
    // what follows. The file is still recognised as a PNG but has no complete picture data.
    if (c.BreakTheFile) TempFolder::WriteAll(cached, Png(20).substr(0, 40));
    const int before = server.RequestCount("promo/a.png");

    PromoStart second(device, server.Url("/promo2/"));
    second.Run();
    ASSERT_TRUE(second.Manager->isReady);
    // Counts the second start alone. A picture taken from the cache adds 0, a fetched one adds 1.
    EXPECT_EQ(server.RequestCount("promo/a.png") - before, c.PictureRequests);
    EXPECT_EQ(std::filesystem::exists(device.folder / "promo/.promocache/stray"), c.Date == "d1");
    // In all three cases a whole picture is back under the same name at the end, the broken file
    // having been replaced.
    EXPECT_EQ(TempFolder::ReadAll(cached).substr(1, 3), "PNG");
    EXPECT_EQ(second.LogSink->Count("Promo cache file promo/.promocache/" + cached.filename().string() +
                                    " is dropped: it is cut short"),
              c.BreakTheFile ? 1 : 0);
    EXPECT_EQ(device.prefs.GetString("promo_date"), c.Date);
  }
}

TEST(PromoServiceRealHttp, AFeedThatCannotBeUsedPublishesNothingWithOneClearLine) {
  struct Case {
    const char* Name;
    std::string Feed;  // empty: the server has none (404)
    const char* Config;
    std::string Line;  // empty: no line (a failed request stops silently)
  };
  // Well-formed, with a picture address on a port where the test runs no server. The configuration
  // cases use it so that the feed is not what fails; the last case uses it for the missing
  // picture.
  const std::string good = Feed(Game("Alder Mill", "http://127.0.0.1:1/a.png"));
  // The oversized feed passes MaxFeedBytes by the 15 bytes of its two tags. The short
  // configurations have no section line, and their keys are still read. A blank before the equals
  // sign counts as part of the key, so "portal " does not give a portal.
  const std::vector<Case> cases = {
      {"no feed", "", Config, ""},
      {"not XML", "this is { not xml", Config, "Promo feed refused: the feed is not well-formed XML: "},
      {"no promo root", "<feed><publishers/></feed>", Config, "Promo feed refused: the feed has no promo root"},
      {"too large", "<promo>" + std::string(PromoServiceManager::MaxFeedBytes, ' ') + "</promo>", Config,
       "Promo feed is larger than 1048576 bytes; no promotion is shown"},
      {"no main.ini", good, nullptr, "Config main.ini not found."},
      {"no portal", good, "lang=en\ngame_name=Hearthvale\n", "Config main.ini names no portal or lang; no promotion is shown"},
      {"a key with blanks is another key", good, "portal =hearthvale\nlang=en\ngame_name=x\n",
       "Config main.ini names no portal or lang; no promotion is shown"},
      {"games but no game_name", good, "portal=hearthvale\nlang=en\n", "Promo feed refused: cfg/main.ini names no game_name"},
      {"no picture anywhere", good, Config, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Server server;
    if (!c.Feed.empty()) server.AddFile("promo/promo_mobile.xml", c.Feed);
    ASSERT_EQ(server.Start(), "");
    Device device;
    PromoStart start(device, server.Address(), c.Config);
    // Nothing will be published, so each case waits out the idle time; 200 ms keeps the nine cases
    // short.
    start.Run(std::chrono::milliseconds(200));
    EXPECT_FALSE(start.Manager->isReady);
    EXPECT_TRUE(start.Manager->gameDefinitions.empty());
    EXPECT_EQ(start.Loaded, 0);
    // Counts the lines that begin with Promo or Config and leaves other engine messages aside. One
    // fault must give one line, not a chain of them.
    int lines = 0;
    for (const auto& entry : start.LogSink->Entries())
      if (entry.Text.rfind("Promo", 0) == 0 || entry.Text.rfind("Config", 0) == 0) ++lines;
    EXPECT_EQ(lines, c.Line.empty() ? 0 : 1);
    if (!c.Line.empty()) {
      bool found = false;
      // Compares the beginning only, because the XML case goes on with the parser's own words.
      for (const auto& entry : start.LogSink->Entries()) found = found || entry.Text.rfind(c.Line, 0) == 0;
      EXPECT_TRUE(found) << c.Line;
    }
  }
}

TEST(PromoServiceRealHttp, PicturesThatAreNoneTooLargeOrCutShortAreRefusedAndTheirEntriesLeftOut) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Why;
  };
  const std::string png = Png(24);
  // Each case breaks a different rule. The side is one more than MaxSide; 5 MB of text is above
  // the limit of 4194304 bytes; dropping 20 bytes from the PNG takes its 12-byte end chunk and 8
  // bytes of what stands before it.
  const std::vector<Case> cases = {
      {"not a picture", "<html>not found</html>", "it is neither a PNG nor a JPEG picture"},
      {"too many pixels", Png(Game::Managers::PromoServiceManager::PromoPicture::MaxSide + 1), "pixels, more than 1024 a side"},
      {"cut short", png.substr(0, png.size() - 20), "it is cut short"},
      {"a JPEG cut short", Jpeg(24).substr(0, 200), "it is cut short"},
      {"too many bytes", std::string(5u * 1024 * 1024, 'x'), "it is larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Server server;
    server.AddFile("promo/bad.png", c.Bytes);
    server.AddFile("promo/good.png", png);
    // The bad entry comes first, so the test also shows that a refused picture does not hold up
    // the entries after it.
    server.AddFile("promo/promo_mobile.xml",
                   Feed(Game("Bad", server.Image("bad.png")) + Game("Good", server.Image("good.png"))));
    ASSERT_EQ(server.Start(), "");
    Device device;
    PromoStart start(device, server.Address());
    start.Run();
    ASSERT_TRUE(start.Manager->isReady);
    EXPECT_EQ(start.Names(), (std::vector<std::string>{"Good"}));
    bool found = false;
    // The line must begin with the address of the bad picture; the reason may stand anywhere after
    // that, since the size message puts the dimensions in front of it.
    for (const auto& entry : start.LogSink->Entries())
      found = found || (entry.Text.rfind("Promo picture " + server.Image("bad.png") + " is refused: ", 0) == 0 &&
                        entry.Text.find(c.Why) != std::string::npos);
    EXPECT_TRUE(found) << c.Why;
    // The one file is the good picture's; refused bytes are not written to the cache.
    EXPECT_EQ(device.CacheFiles().size(), 1u);
  }
}

// The first and second cases have the same feed, but in the second the kept pictures come from the
// cache. They must respect the same budget and be decoded away from the main thread just as
// downloaded ones are.
TEST(PromoServiceRealHttp, PicturesComeAFewAtATimeAreMadeOffTheMainThreadAndOnlyTheFirstThatFitTheBudgetAreKept) {
  struct Case {
    const char* Name;
    int Entries;
    int Side;
    bool Cached;  // a second start, every kept picture in the cache
  };
  const Case cases[] = {{"sixteen large pictures", 16, 1024, false},
                        {"the same, cached", 16, 1024, true},
                        {"forty small pictures", 40, 16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Server server;
    std::string games;
    std::vector<std::string> names;
    for (int i = 0; i < c.Entries; ++i) {
      names.push_back("Game " + std::to_string(i));
      // A different shade for each number makes the pictures differ in their bytes. The numbers
      // stay below 40, so the cast loses nothing.
      server.AddFile("promo/" + std::to_string(i) + ".png", Png(c.Side, uint8_t(i)));
      games += Game(names.back(), server.Image(std::to_string(i) + ".png"));
    }
    server.AddFile("promo/promo_mobile.xml", Feed(games));
    ASSERT_EQ(server.Start(), "");
    // The first pictures whose making fits in what is left of the budget.
    const size_t pixels = size_t(c.Side) * size_t(c.Side) * 4;
    size_t kept = 0, held = 0;
    // Making a picture takes WorkFactor times its size for a while, but afterwards it holds its
    // size once. So the test asks for the larger amount to be free and then adds the smaller. A
    // 1024-pixel picture holds 4194304 bytes, while forty of 16 pixels hold 40960 together.
    while (kept < size_t(c.Entries) && held + PromoServiceManager::WorkFactor * pixels <= PromoServiceManager::PictureMemoryBudget) {
      held += pixels;
      ++kept;
    }
    Device device;
    if (c.Cached) {
      PromoStart first(device, server.Address());
      first.Run();
      // The pictures left out by the budget were not cached, so the second start meets the same
      // limit again.
      ASSERT_EQ(device.CacheFiles().size(), kept);
    }
    const int requestsBefore = server.RequestCount("promo/0.png");
    PromoStart start(device, server.Address());
    start.Run();
    ASSERT_TRUE(start.Manager->isReady);
    // The kept entries are the leading ones in feed order, with no gaps, whatever order the
    // downloads finished in.
    EXPECT_EQ(start.Names(), std::vector<std::string>(names.begin(), names.begin() + ptrdiff_t(kept)));
    size_t bytes = 0;
    for (const auto& entry : start.Manager->gameDefinitions)
      bytes += size_t(entry.loadedTexture->Width()) * size_t(entry.loadedTexture->Height()) * 4;
    EXPECT_LE(bytes, PromoServiceManager::PictureMemoryBudget);
    EXPECT_LE(start.MostPending, PromoServiceManager::DownloadsAtOnce);
    const auto threads = start.decoder.Threads();
    // Without this check the next one would pass even if the decoder had never been called.
    EXPECT_FALSE(threads.empty());
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "a picture was decoded on the main thread";
    // Beyond the kept ones, at most the few that were on their way when the budget was full.
    for (int i = int(kept + PromoServiceManager::DownloadsAtOnce); i < c.Entries; ++i)
      EXPECT_EQ(server.RequestCount("promo/" + std::to_string(i) + ".png"), 0) << i;
    // Picture 0 is among the kept ones, so the earlier start has stored it and this one has no
    // reason to ask for it.
    if (c.Cached) {
      EXPECT_EQ(server.RequestCount("promo/0.png"), requestsBefore) << "the cache serves";
    }
    // Said once for all the entries left out, with the number kept, and not said at all when the
    // whole feed fits.
    EXPECT_EQ(start.LogSink->Count("Promo pictures fill their memory budget of 33554432 bytes; the games after the "
                                   "first " + std::to_string(kept) + " are left out"),
              kept < size_t(c.Entries) ? 1 : 0);
  }
}

TEST(PromoServiceRealHttp, AFeedDateTooLongToKeepIsNotStoredAndALongStoredOneGoes) {
  struct Case {
    const char* Name;
    std::string Stored;  // from an older run
    std::string Date;
    std::string Kept;
    bool Warned;
  };
  // Exactly at the bound, which is still accepted; one more character is the first length refused.
  const std::string longest(PromoServiceManager::MaxDateBytes, 'd');
  // A date that is too long leaves a good stored one as it was, so "d0" stays. A stored date that
  // is itself too long goes in either case: replaced by "d1" when the feed's date is good, and
  // otherwise removed, which reads as an empty text.
  const Case cases[] = {
      {"a date at the bound", "d0", longest, longest, false},
      {"a longer date", "d0", longest + "d", "d0", true},
      {"a 900 KB date", "d0", std::string(900 * 1024, 'd'), "d0", true},
      {"a long stored date and a good one", std::string(900 * 1024, 'd'), "d1", "d1", false},
      {"a long stored date and a long one", std::string(900 * 1024, 'd'), longest + "d", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Server server;
    server.AddFile("promo/a.png", Png(8));
    server.AddFile("promo/promo_mobile.xml", Feed(Game("Alder Mill", server.Image("a.png")), c.Date));
    ASSERT_EQ(server.Start(), "");
    Device device;
    // Written before the start is made, as if an earlier run had left it.
    device.prefs.SetString(PromoServiceManager::DatePreference, c.Stored);
    PromoStart start(device, server.Address());
    start.Run();
    // A date that cannot be kept costs the feed nothing else: its games are still published.
    ASSERT_TRUE(start.Manager->isReady);
    EXPECT_EQ(device.prefs.GetString(PromoServiceManager::DatePreference), c.Kept);
    // The warning is about the feed's date. An overlong stored one goes without a line, as the
    // fourth case shows.
    EXPECT_EQ(start.LogSink->Count("Promo feed date is longer than 64 bytes; it is not kept"), c.Warned ? 1 : 0);
  }
}

}  // namespace
