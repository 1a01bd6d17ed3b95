// The promotion grid made from its packaged template in the packaged game: its link buttons filled
// from the promotion service when the feed is ready (the rest hidden) and left as they are before,
// each picture a sprite over its whole texture, a tap opening the game's link through the link
// opener; and the whole way from the content build's sample feed served on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessLinkOpener.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/HttpPolling.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/storage/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/windows/AchievementsWindowKit.h"
#include "windows/PromoGamesWindow/PromoGamesWindow.h"
#include "windows/PromoGamesWindow/UiPromoGameLinkButton.h"

namespace {

using Game::Managers::PromoServiceManager::GameDefinition;
using Game::Managers::PromoServiceManager::PromoServiceManager;
using Game::UI::Windows::PromoGamesWindow::PromoGamesWindow;
using Game::UI::Windows::PromoGamesWindow::UiPromoGameLinkButton;
using WindowsTest::StoredGame;

// A promotion window of the test's own over a promotion service the test fills or starts; it takes
// the place of the game's among the windows.
struct PromoKit : StoredGame {
  // Both pointers stay null when the game fails to boot, so a test must assert Booted before it
  // touches either of them.
  PromoServiceManager* Promo = nullptr;
  PromoGamesWindow* Window = nullptr;

  // Tests that fill the service by hand take the default address; the feed test passes its own
  // server's and then calls Construct on the service itself.
  explicit PromoKit(const std::string& feedAddress = "http://127.0.0.1:1/") {
    if (!Booted) return;
    auto& world = World();
    Promo = &world.engine->GetWorld().Create("PromoUnderTest").Add<PromoServiceManager>(feedAddress, *world.engine, nullptr);
    auto& windows = world.Windows();
    // The game's own window must leave the manager first, because windows are looked up by type:
    // Show<PromoGamesWindow> in the tests has to reach the window made below and not the one the
    // game booted with.
    windows.UnregisterWindow(windows.GetWindow<PromoGamesWindow>());
    auto prefab = world.engine->GetAssets().LoadPrefab("prefabs/PromoGamesWindow.json");
    Window = &world.engine->Builder().Instantiate(*prefab, nullptr).Add<PromoGamesWindow>();
    Window->Construct({world.Bus(), *Promo, windows, Texts(), *world.links, *world.tweens, world.engine->Time()});
  }
  static std::shared_ptr<const Render::Texture> Picture(int width, int height) {
    return std::make_shared<Render::Texture>(width, height);
  }
  // Each entry gets a link, a name and a texture of its own, so a button filled from the wrong
  // entry is noticed. Games(2) gives the links ending in game0 and game1, with pictures of 20x30
  // and 21x30; the first two fields stay empty.
  static std::vector<GameDefinition> Games(size_t count) {
    std::vector<GameDefinition> games;
    for (size_t i = 0; i < count; ++i)
      games.push_back({"", "", "https://example.com/game" + std::to_string(i), "Game " + std::to_string(i),
                       Picture(20 + static_cast<int>(i), 30)});
    return games;
  }
  // Only warnings count, and the text may be any part of the entry; the same words logged at
  // another level do not match.
  bool Warned(const std::string& text) {
    for (const auto& entry : World().Log->Entries())
      if (entry.Level == Engine::LogLevel::Warning && entry.Text.find(text) != std::string::npos) return true;
    return false;
  }
};

// What a link button shows: whether it is active, its link, and the texture of its sprite (none
// while it shows the authored placeholder).
struct Shown {
  bool Active;
  std::string Url;
  // Compared by address, so an equal-sized picture from another entry does not pass. The pointer
  // owns nothing: the game definitions must keep their textures while a Shown is in use.
  const Render::Texture* Texture;
  friend bool operator==(const Shown&, const Shown&) = default;
};
// Buttons come in the window's own order, hidden ones included, so the result always has one entry
// per button and can be compared whole.
std::vector<Shown> ShownBy(const PromoGamesWindow& window) {
  std::vector<Shown> shown;
  for (auto* button : window.Buttons()) {
    const auto& sprite = button->GetImage()->GetSprite();
    shown.push_back({button->GetGameObject().ActiveSelf(), button->url, sprite ? sprite->GetTexture().get() : nullptr});
  }
  return shown;
}

}  // namespace

TEST(PromoGamesWindow, AReadyFeedFillsTheButtonsInOrderAndHidesTheRestAnUnreadyOneLeavesThemAsAuthored) {
  struct Case {
    bool Ready;
    size_t Entries;
  };
  // With two entries, buttons 0 and 1 are filled and 2 to 5 are hidden; with nine, the six buttons
  // take the first six and the last three entries show nowhere. The case of three entries without
  // readiness shows that the flag decides, not the presence of data.
  for (const Case& c : {Case{false, 0}, Case{false, 3}, Case{true, 0}, Case{true, 2}, Case{true, 6}, Case{true, 9}}) {
    SCOPED_TRACE(std::to_string(c.Ready) + " " + std::to_string(c.Entries));
    // A new game for each case, since links, sprites and hidden buttons from one filling would
    // otherwise carry over into the next.
    PromoKit kit;
    ASSERT_TRUE(kit.Booted);
    const size_t buttons = kit.Window->Buttons().size();
    ASSERT_EQ(buttons, 6u) << "the template's grid";
    kit.Promo->isReady = c.Ready;
    kit.Promo->gameDefinitions = PromoKit::Games(c.Entries);
    std::vector<bool> inputWindows;
    // Subscribed before Show so that both signals of the opening are caught. The list is declared
    // first and therefore outlives the handler that writes to it.
    auto listening = kit.World().Bus().Subscribe<Game::UI::Windows::Signals::InputWindowsSignal>(
        [&](const Game::UI::Windows::Signals::InputWindowsSignal& s) { inputWindows.push_back(s.IsWindowOpen); });

    kit.World().Windows().Show<PromoGamesWindow>();
    std::vector<Shown> expected;
    for (size_t i = 0; i < buttons; ++i) {
      const auto& games = kit.Promo->gameDefinitions;
      // Unready means untouched: the button is active, has no link and has no sprite of its own,
      // even when the service already holds entries.
      if (!c.Ready) expected.push_back({true, "", nullptr});
      else if (i < c.Entries) expected.push_back({true, games[i].link, games[i].loadedTexture.get()});
      else expected.push_back({false, "", nullptr});
    }
    EXPECT_EQ(ShownBy(*kit.Window), expected);
    if (!c.Ready) {
      // A null texture alone would also fit a button that had lost its picture; the atlas sprite
      // still being set shows that the authored placeholder is there.
      for (auto* button : kit.Window->Buttons()) EXPECT_TRUE(button->GetImage()->AtlasSprite().has_value());
    }
    // The manager's on every opening, then the window's own.
    EXPECT_EQ(inputWindows, (std::vector<bool>{true, true}));
    EXPECT_TRUE(kit.Window->IsShowing());
    EXPECT_TRUE(kit.Window->GetGameObject().Get<UI::CanvasGroup>()->BlocksRaycasts());
    EXPECT_EQ(kit.Window->HeaderText().GetText(), kit.Texts()._("ui.window.promo.header"));
    // The exit button closes it with its click.
    kit.Window->ExitButton().Click();
    // The window leaves the opened list with the click itself, while its object is checked for
    // being inactive only after some frames have run.
    EXPECT_TRUE(kit.World().Windows().OpenedWindows.empty());
    kit.World().Step(8);
    EXPECT_FALSE(kit.Window->GetGameObject().ActiveSelf());
  }
}

TEST(UiPromoGameLinkButton, ThePictureIsASpriteOverTheWholeTextureAndATapOpensTheLinkOrNothingWithoutOne) {
  PromoKit kit;
  ASSERT_TRUE(kit.Booted);
  kit.Promo->isReady = true;
  kit.Promo->gameDefinitions = PromoKit::Games(3);
  // The entries are changed before Show, because showing the window is what copies them into the
  // buttons.
  kit.Promo->gameDefinitions[1].link = "javascript:alert(1)";
  // The size differs from the 22x30 that Games gives entry 2, and width differs from height, so
  // the rectangle checked below can only come from this texture and with its sides the right way
  // round.
  kit.Promo->gameDefinitions[2].loadedTexture = PromoKit::Picture(64, 40);
  kit.World().Windows().Show<PromoGamesWindow>();
  const auto& buttons = kit.Window->Buttons();

  const auto& sprite = buttons[2]->GetImage()->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetTexture(), kit.Promo->gameDefinitions[2].loadedTexture);
  EXPECT_EQ(sprite->TextureRect(), (Engine::Rect{0, 0, 64, 40}));
  EXPECT_EQ(sprite->Pivot(), (Engine::Vec2{0, 0}));

  buttons[0]->GetButton()->Click();
  EXPECT_EQ(kit.World().links->OpenedLinks(), std::vector<std::string>{"https://example.com/game0"});
  // A link that is no web link: the picture shows, the opener refuses the tap with its warning.
  EXPECT_EQ(buttons[1]->GetImage()->GetSprite()->GetTexture(), kit.Promo->gameDefinitions[1].loadedTexture);
  buttons[1]->GetButton()->Click();
  // Still the one link from button 0: the refused one is not recorded as opened.
  EXPECT_EQ(kit.World().links->OpenedLinks().size(), 1u);
  EXPECT_TRUE(kit.Warned("Link opener: \"javascript:alert(1)\" is not an http or https link; it is not opened"));
  // A button with no link does nothing, and says nothing.
  const size_t logged = kit.World().Log->Entries().size();
  // Three entries fill buttons 0 to 2, so button 3 never got a link. Button 2 had one, and
  // clearing it after Show proves that the link is read at the tap.
  buttons[3]->GetButton()->Click();
  buttons[2]->url.clear();
  buttons[2]->GetButton()->Click();
  EXPECT_EQ(kit.World().links->OpenedLinks().size(), 1u);
  EXPECT_EQ(kit.World().Log->Entries().size(), logged);
}

TEST(PromoGamesWindow, TheContentBuildsSampleFeedServedLocallyFillsTheGridAndATapOpensItsGame) {
  namespace fs = std::filesystem;
  // The promo folder is found two levels up from the built server's path, so this test depends on
  // the content build having run; its output is printed when the feed is not there.
  const fs::path promo = FrameTest::BuiltContent::Get().Server().parent_path().parent_path() / "promo";
  ASSERT_TRUE(fs::exists(promo / "promo_mobile.xml")) << FrameTest::BuiltContent::Get().Output();
  TestSupport::LoopbackHttpServer server;
  for (const auto& entry : fs::directory_iterator(promo)) {
    // Read as binary because the folder's files are served byte for byte, and text mode could
    // alter picture data on some platforms.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string content = bytes.str();
    // The sample feed names the content server's usual address; this one listens elsewhere.
    if (entry.path().filename() == "promo_mobile.xml") {
      const std::string usual = "http://127.0.0.1:8642/";
      for (size_t at = content.find(usual); at != std::string::npos; at = content.find(usual, at))
        content.replace(at, usual.size(), server.Url("/"));
    }
    // Every file is added before Start, under the same promo/ prefix that the kit's feed address
    // uses below.
    server.AddFile("promo/" + entry.path().filename().string(), content);
  }
  ASSERT_EQ(server.Start(), "");

  PromoKit kit(server.Url("/promo/"));
  ASSERT_TRUE(kit.Booted);
  auto& world = kit.World();
  // The service works with real HTTP, file storage and image decoding here, all made by the test.
  // Its files go to a temporary folder, so nothing stored by an earlier run can stand in for a
  // download. Only the signal bus is the game's.
  TempFolder cache;
  Net::CurlHttp http;
  Net::HttpPolling polling(*world.engine, http);
  Storage::Files files(cache.Path(), world.engine->Log());
  Sdl::SdlImageDecoder decoder;
  DI::Container services;
  services.Bind<DI::SignalBus>().FromInstance(world.Bus());
  services.Bind<Net::IHttp>().FromInstance(http);
  services.Bind<Storage::Files>().FromInstance(files);
  services.Bind<Render::IImageDecoder>().FromInstance(decoder);
  DI::Resolver resolver(services);
  // Comes after the bindings it resolves from and after the server has started.
  kit.Promo->Construct(resolver);

  // Before the feed is in, the grid stays as authored.
  kit.World().Windows().Show<PromoGamesWindow>();
  EXPECT_EQ(ShownBy(*kit.Window)[0], (Shown{true, "", nullptr}));
  kit.Window->ExitButton().Click();

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The download runs in real time while Step advances the game, so the short sleep keeps the loop
  // from racing through frames. After 30 seconds the loop gives up and the assertion below reports
  // it.
  while (!kit.Promo->isReady && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world.Step();
  }
  ASSERT_TRUE(kit.Promo->isReady);
  ASSERT_EQ(kit.Promo->gameDefinitions.size(), 2u) << "the feed's games but this one";
  world.Step(10);
  kit.World().Windows().Show<PromoGamesWindow>();
  const auto shown = ShownBy(*kit.Window);
  EXPECT_EQ(shown[0].Url, "https://example.com/brookmoor");
  EXPECT_EQ(shown[1].Url, "https://example.com/tidewater");
  // The feed leaves two games, so buttons 0 and 1 are active and the remaining ones must be
  // hidden.
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].Active, i < 2) << i;
    if (i < 2) {
      EXPECT_EQ(shown[i].Texture, kit.Promo->gameDefinitions[i].loadedTexture.get());
      const auto& sprite = kit.Window->Buttons()[i]->GetImage()->GetSprite();
      // The decoded pictures' sizes are not known here, so the sprite is measured against its own
      // texture instead of fixed numbers.
      EXPECT_EQ(sprite->TextureRect().width, static_cast<float>(sprite->GetTexture()->Width()));
      EXPECT_EQ(sprite->TextureRect().height, static_cast<float>(sprite->GetTexture()->Height()));
    }
  }
  kit.Window->Buttons()[1]->GetButton()->Click();
  EXPECT_EQ(world.links->OpenedLinks(), std::vector<std::string>{"https://example.com/tidewater"});
}

TEST(PromoGamesWindow, BothMenuWindowsAreDrawnWithTheirArt) {
  StoredGame game(true);
  ASSERT_TRUE(game.Booted);
  auto& windows = game.World().Windows();
  struct Case {
    const char* Name;
    Game::UI::Windows::IWindow* Window;
    Engine::GameObject* Root;
    // A lower bound on the named sprites found, so that a window whose images were all skipped or
    // empty cannot pass.
    int AtLeast;
  };
  auto& achievements = windows.GetWindow<Game::UI::Windows::AchievementsWindow::UiAchievementsWindow>();
  auto& promo = windows.GetWindow<PromoGamesWindow>();
  for (const Case& c : {Case{"achievements", &achievements, &achievements.GetGameObject(), 8},
                        Case{"promo", &promo, &promo.GetGameObject(), 9}}) {
    SCOPED_TRACE(c.Name);
    // Opened as the manager opens any window.
    c.Window->Show({});
    // Frames must run before the check: an image holds its atlas reference until drawing replaces
    // it with a loaded sprite.
    game.World().Step(12);
    int pictures = 0;
    for (auto* image : c.Root->GetAllInChildren<UI::Image>()) {
      // Only the first rows of the list lie in its visible part.
      Engine::GameObject* parent = image->GetGameObject().Parent();
      // Matches images lying directly under a row, the row itself being a child of
      // AchievementSlots. Rows 0, 1 and 2 are checked and row 3 onwards is skipped. Parents are
      // tested for null because the walk includes images near the root.
      if (parent && parent->Parent() && parent->Parent()->Name() == "AchievementSlots" && parent->SiblingIndex() > 2)
        continue;
      if (image->GetColor().a == 0) continue;  // a see-through icon (a row's unlocked one) draws nothing
      EXPECT_FALSE(image->AtlasSprite().has_value()) << image->GetGameObject().Path() << " is not drawn";
      // A sprite without a name is not counted, so only named art goes towards the minimum.
      if (image->GetSprite() && !image->GetSprite()->Name().empty()) ++pictures;
    }
    EXPECT_GE(pictures, c.AtLeast);
    c.Window->Hide();
    game.World().Step(12);
  }
}
