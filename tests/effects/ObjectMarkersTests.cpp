// The markers the level puts on one thing at a time: the hammer over what the hammer bonus can strike
// and its swing, the particles over a running bonus's slot, the dust behind an upgraded building and
// the outlines under the objects, each over its real pool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectsRegistration.h"
#include "effects/FXBonusSlot/FXBonusSlotManager.h"
#include "effects/FXDust/FXDustManager.h"
#include "effects/FXHammerManager/FXHammerManager.h"
#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Settings/OutlineSettings.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/RegisterComponents.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/TweenSystem.h"
#include "tests/kernel/MissingIcons.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Effects::EOutlineThickness;
using Game::Effects::EOutlineType;
using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;

// Frames of 0.1 s over the real tweens, sprites and particles, with the effects' components.
struct MarkersFixture : EngineFixture {
  // Members are built in the order written: the sprite library takes the decoder by reference, so
  // the decoder must come first.
  FakeImageDecoder Decoder;
  Render::SpriteLibrary Sprites{engine->PackagedData(), Decoder, engine->Log()};
  Tween::TweenSystem Tweens{engine->Log()};
  Engine::SeededRandom Random{5};
  Context::InstallerRegistry Installers;
  // The parent handed to the pools' factories. It is bound in the constructor's initializer list
  // because a reference cannot be set later.
  Engine::GameObject& Group;

  MarkersFixture() : Group(World().Create("Effects")) {
    Tweens.Install(*engine);
    // Component types must be registered before a template that names them is loaded. Derived
    // fixtures build their pools in member initializers, which run after this constructor has
    // finished.
    Render::RegisterComponents(engine->Registry(), Sprites);
    Particles::RegisterComponents(engine->Registry(), Sprites, engine->Time(), Random);
    Game::RegisterEffects(engine->Registry(), Installers, engine->Time(), Tweens);
  }
  // Builds a real pool from a template written as JSON in the test. `size` is the number of items
  // made up front, and the pool adds them one at a time when it runs out.
  template <typename TPool, typename TItem>
  std::unique_ptr<TPool> Pool(const std::string& path, const std::string& text, int size) {
    // The text has to be in the packaged data before LoadPrefab asks for that path below.
    Data->AddText(path, text);
    return std::make_unique<TPool>(
        DI::MemoryPoolSettings{size, DI::PoolExpandMethod::OneAtATime},
        Game::Helpers::ComponentFromPrefabFactory<TItem>(engine->GetAssets().LoadPrefab(path), engine->Builder(), Group,
                                                         false));
  }
};

// An object the hammer can strike, its icon standing where the test says.
struct Struck final : Game::Managers::BonusManager::IHammerBonusProvider {
  // Public and changeable, so a test decides where the manager must put the hammer.
  Engine::Vec3 Icon;
  bool IsAvailableBonus() override { return true; }
  void ApplyHammerBonus(float) override {}
  Engine::Vec3 GetHammerBonusIconPosition() const override { return Icon; }
};

struct HammerFixture : MarkersFixture {
  // The template's colour has alpha 0, so a fresh hammer is invisible and the fade-in can be
  // measured from zero.
  std::unique_ptr<Game::FX::FXHammerPool> HammerPool = Pool<Game::FX::FXHammerPool, Game::FX::FXHammer>(
      "fx/Hammer.json", R"({"name": "FXHammer", "components": [
          {"type": "SpriteRenderer", "fields": {"color": [1, 1, 1, 0]}}, {"type": "FXHammer"}]})", 5);
  // Declared after the pool it refers to, so it is built later and destroyed earlier.
  Game::FX::FXHammerManager Hammers{*HammerPool, Tweens};
  Struck Bush;
  Struck Tree;
  HammerFixture() {
    Bush.Icon = {2, 3, 0};
    Tree.Icon = {-1, 1, 0};
  }
  // Find returns null for an object without a hammer, so this and Alpha may be called only while
  // one is shown.
  Engine::GameObject& Of(const Struck& s) { return Hammers.Find(s)->GetGameObject(); }
  float Alpha(const Struck& s) { return Hammers.Find(s)->GetSpriteRenderer()->GetColor().a; }
};

TEST(FXHammerManager, AShownHammerHopsTwiceInPlaceWhileItFadesInAndASecondShowKeepsIt) {
  HammerFixture f;
  f.Hammers.Show(f.Bush);
  f.Hammers.Show(f.Bush);
  ASSERT_NE(f.Hammers.Find(f.Bush), nullptr);
  EXPECT_EQ(f.HammerPool->NumActive(), 1) << "one hammer an object";
  EXPECT_EQ(f.Of(f.Bush).Position(), f.Bush.Icon);
  EXPECT_EQ(f.Alpha(f.Bush), 0) << "it starts from the template's alpha";
  float highest = f.Bush.Icon.y;
  int landings = 0;
  // A landing is counted when the hammer goes from more than 0.05 above its place to within 0.05
  // of it between two frames.
  bool wasUp = false;
  for (int i = 0; i < 4; ++i) {
    f.Step();
    const float y = f.Of(f.Bush).Position().y;
    highest = std::max(highest, y);
    if (wasUp && y <= f.Bush.Icon.y + 0.05f) ++landings;
    wasUp = y > f.Bush.Icon.y + 0.05f;
  }
  // The top of a hop can fall between two frames of 0.1 s, so the lower bound is a loose 0.2,
  // while the upper bound holds the hop to 0.5.
  EXPECT_GT(highest, f.Bush.Icon.y + 0.2f) << "it hops";
  EXPECT_LE(highest, f.Bush.Icon.y + 0.5f + 1e-4f);
  EXPECT_EQ(f.Of(f.Bush).Position(), f.Bush.Icon) << "and lands where it stands";
  EXPECT_EQ(f.Alpha(f.Bush), 1);
  // A touch of the ground between two frames goes unseen, so the count is a minimum and not the
  // exact number of hops.
  EXPECT_GE(landings, 1);
}

TEST(FXHammerManager, TheSwingWindsUpAndStrikesIn0point6SecondsThenHidesAndCallsBack) {
  HammerFixture f;
  f.Hammers.Show(f.Bush);
  // Four frames, 0.4 s, let the hops and the fade-in finish, so the swing is measured from a
  // hammer at rest.
  f.Step(4);
  int calls = 0;
  f.Hammers.Apply(f.Bush, [&] { ++calls; });
  Engine::GameObject& hammer = f.Of(f.Bush);
  float turned = 0, highest = 0, leftmost = 0;
  int frames = 0;
  // The limit of 20 frames ends the test with a failure, instead of a hang, if the callback does
  // not come.
  while (calls == 0 && frames < 20) {
    f.Step();
    ++frames;
    // By the time of the callback the hammer has been given back to the pool, so its pose is no
    // longer part of the swing and must not enter the extremes.
    if (calls) break;
    turned = std::max(turned, hammer.Rotation().ZDegrees());
    highest = std::max(highest, hammer.Position().y - f.Bush.Icon.y);
    leftmost = std::min(leftmost, hammer.Position().x - f.Bush.Icon.x);
  }
  EXPECT_EQ(calls, 1);
  // 0.6 s is six frames of 0.1 s; a seventh is allowed because the summed float steps may come out
  // just short of 0.6.
  EXPECT_GE(frames, 6);
  EXPECT_LE(frames, 7) << "the swing lasts 0.6 s";
  EXPECT_NEAR(turned, 45, 1) << "the wind-up turns it by 45 degrees";
  EXPECT_NEAR(highest, 1, 0.05f);
  EXPECT_NEAR(leftmost, -0.5f, 0.05f);
  EXPECT_EQ(f.Hammers.Find(f.Bush), nullptr) << "hidden after the strike";
  EXPECT_EQ(f.HammerPool->NumActive(), 0);

  // Shown again it stands upright; a swing of an object without a hammer does nothing.
  f.Hammers.Show(f.Bush);
  // The swing turned this hammer, so a pooled one must have its rotation reset before it is shown
  // again.
  EXPECT_EQ(f.Of(f.Bush).Rotation().ZDegrees(), 0);
  // The tree was not shown, so its callback is dropped and not run at once: the count stays at 1
  // even after eight frames, longer than a swing.
  f.Hammers.Apply(f.Tree, [&] { ++calls; });
  f.Step(8);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.Hammers.Find(f.Tree), nullptr);
}

TEST(FXHammerManager, AHideCutsASwingShortButCallsBackWhileTheLevelsEndCallsNobody) {
  HammerFixture f;
  f.Hammers.Show(f.Bush);
  f.Hammers.Show(f.Tree);
  std::vector<std::string> heard;
  f.Hammers.Apply(f.Bush, [&] { heard.push_back("bush"); });
  f.Hammers.Apply(f.Tree, [&] { heard.push_back("tree"); });
  // 0.3 s is halfway through the 0.6 s swing, so neither callback has run by itself yet.
  f.Step(3);
  f.Hammers.Hide(f.Bush);
  // Hide calls back before it returns; no frame is stepped in between. The tree's swing goes on
  // untouched.
  EXPECT_EQ(heard, std::vector<std::string>{"bush"}) << "the struck object is not left waiting";
  f.Hammers.Hide(f.Bush);  // not shown any more: nothing
  EXPECT_EQ(heard.size(), 1u);

  f.Hammers.Dispose();
  EXPECT_EQ(f.HammerPool->NumActive(), 0);
  // One second is more than the tree's swing had left, so a tween that survived Dispose would have
  // called back by now.
  f.Step(10);
  EXPECT_EQ(heard.size(), 1u) << "a swing stopped with the level never calls back";
}

struct SlotFixture : MarkersFixture {
  // Two effects are made up front, which lets the test see from NumTotal whether an effect was
  // lost and replaced.
  std::unique_ptr<Game::FX::FXBonusSlotEffectPool> EffectPool =
      Pool<Game::FX::FXBonusSlotEffectPool, Game::FX::FXBonusSlotEffect>("fx/Slot.json", R"({"name": "FXBonusSlot",
          "components": [{"type": "FXBonusSlotEffect"}, {"type": "ParticleSystem", "fields": {"rate": 20}}]})", 2);
  Game::FX::FXBonusSlotManager Effects{*EffectPool};
};

TEST(FXBonusSlotManager, OneEffectPlaysInFrontOfEachSlotUntilHiddenAndAGoneSlotGivesItsEffectBack) {
  SlotFixture f;
  Engine::GameObject& hammerSlot = f.World().Create("HammerSlot");
  hammerSlot.SetPosition({3, 4, 0});
  Engine::GameObject& cancelSlot = f.World().Create("CancelSlot");
  f.Effects.Show(hammerSlot);
  // The second Show for the same slot must not take another effect, which the active count of 1
  // below confirms.
  f.Effects.Show(hammerSlot);
  auto* effect = f.Effects.Find(hammerSlot);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(f.EffectPool->NumActive(), 1);
  // The slot stands at z 0 and the effect at z -1: smaller z is nearer the camera.
  EXPECT_EQ(effect->GetGameObject().Position(), (Engine::Vec3{3, 4, -1})) << "one unit nearer the camera";
  f.Step(2);
  EXPECT_TRUE(effect->GetParticleSystem()->IsPlaying());
  EXPECT_GT(effect->GetParticleSystem()->ParticleCount(), 0);

  f.Effects.Hide(cancelSlot);  // it has none: nothing
  EXPECT_EQ(f.EffectPool->NumActive(), 1);
  f.Effects.Hide(hammerSlot);
  EXPECT_EQ(f.Effects.Find(hammerSlot), nullptr);
  EXPECT_EQ(f.EffectPool->NumActive(), 0);
  // The effect is read after its return to the pool, where it still exists: it must have stopped
  // and dropped its particles, or old ones would appear at the next slot.
  EXPECT_FALSE(effect->GetParticleSystem()->IsPlaying());
  EXPECT_EQ(effect->GetParticleSystem()->ParticleCount(), 0) << "a reused effect starts clean";

  f.Effects.Show(cancelSlot);
  // The slot goes away without a Hide, so the manager has to notice by itself that the owner of
  // this effect is gone.
  f.World().Destroy(cancelSlot);
  f.Step();
  f.Effects.Show(hammerSlot);
  // The one active effect belongs to the hammer slot. Had the destroyed slot kept its own, the
  // count would be 2.
  EXPECT_EQ(f.EffectPool->NumActive(), 1) << "the destroyed slot's effect went back";
  EXPECT_EQ(f.EffectPool->NumTotal(), 2);
}

struct DustFixture : MarkersFixture {
  // The root is scaled by 3 and the particles sit on a child, so the test can see both the scale
  // being overwritten and the search through children.
  std::unique_ptr<Game::FX::FXDustPool> DustPool = Pool<Game::FX::FXDustPool, Game::FX::FXDust>(
      "fx/Dust.json", R"({"name": "FXDust", "scale": [3, 3, 1], "components": [{"type": "FXDust"}],
          "children": [{"name": "Cloud", "components": [{"type": "ParticleSystem", "fields": {"rate": 20}}]}]})", 3);
  Game::FX::FXDustManager Dust{*DustPool};
};

TEST(FXDustManager, ABuildingGetsOneCloudBehindItAndASecondShowLeaksNone) {
  DustFixture f;
  Engine::GameObject& mill = f.World().Create("Mill");
  mill.SetPosition({1, 2, 3});
  Engine::GameObject& farm = f.World().Create("Farm");
  // The second round runs on a pool that has already been used, so state left over from the first
  // Hide would show up here.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    f.Dust.Show(mill);
    f.Dust.Show(mill);
    Game::FX::FXDust* dust = f.Dust.Find(mill);
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(f.DustPool->NumActive(), 1) << "the second Show is ignored";
    // The mill stands at z 3, and 3 + 10 = 13; larger z is farther from the camera.
    EXPECT_EQ(dust->GetGameObject().Position(), (Engine::Vec3{1, 2, 13})) << "ten units behind the building";
    // The template's scale of 3, 3, 1 is replaced, not multiplied.
    EXPECT_EQ(dust->GetGameObject().LocalScale(), (Engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(dust->GetParticleSystem()->IsPlaying()) << "its children's particles play";
    f.Step(2);
    f.Dust.Hide(farm);  // no dust: nothing
    EXPECT_EQ(f.DustPool->NumActive(), 1);
    f.Dust.Hide(mill);
    EXPECT_EQ(f.Dust.Find(mill), nullptr);
    EXPECT_FALSE(dust->GetParticleSystem()->IsPlaying());
    EXPECT_FALSE(dust->GetGameObject().ActiveSelf());
  }
  // Three is the starting size; a cloud lost in either round could have made the pool grow.
  EXPECT_EQ(f.DustPool->NumTotal(), 3) << "the pool never grew";
}

// Outline sprites on request: each is answered when the test says, with a sprite named by the look.
struct HeldIcons final : KernelTest::MissingIcons {
  struct Request {
    std::string Name;
    SpriteCallback Callback;
  };
  // Requests stay in the list after they are answered, so an index keeps its meaning for the whole
  // test and the size counts every load asked for.
  std::vector<Request> Requests;
  std::shared_ptr<const Render::Texture> Texture = std::make_shared<const Render::Texture>(4, 4);
  // `i` must be the index of a request already made. Answers can be given in any order, which is
  // how the test makes a late sprite arrive.
  void Answer(size_t i) {
    Requests[i].Callback(std::make_shared<const Render::Sprite>(Texture, Engine::Rect{0, 0, 4, 4},
                                                                Engine::Vec2{0.5f, 0.5f}, 100.0f, Requests[i].Name));
  }
  void GetOutlineIconAsync(EOutlineType type, EOutlineThickness thickness, SpriteCallback c) override {
    // The name records the look asked for: Red and Fat give "OutlineRedFat", which the test later
    // reads back from the drawn sprite.
    Requests.push_back({"Outline" + Game::Effects::ToString(type) + Game::Effects::ToString(thickness), std::move(c)});
  }
};

struct Outlined final : Game::Effects::IOutlineProvider {
  Game::Entities::Settings::OutlineSettings Settings;
  Engine::Vec3 Position;
  // Points at the object's own settings, so a test can change the size or thickness and the next
  // Show sees it.
  const Game::Entities::Settings::OutlineSettings* GetOutlineSettings() const override { return &Settings; }
  Engine::Vec3 GetOutlinePosition() const override { return Position; }
  bool IsShowingOutline() const override { return true; }
  bool IsCheckPath() const override { return true; }
};

struct OutlineFixture : MarkersFixture {
  HeldIcons Icons;
  DI::SignalBus Bus;
  std::unique_ptr<Game::FX::FXOutlinePool> OutlinePool = Pool<Game::FX::FXOutlinePool, Game::FX::FXOutline>(
      "fx/Outline.json", R"({"name": "FXOutline", "scale": [2, 2, 1], "components": [{"type": "FXOutline"}],
          "children": [{"name": "Ring", "components": [{"type": "SpriteRenderer"}]}]})", 10);
  // Held by pointer because the manager must be built after the signal is declared in the
  // constructor body. As it is declared after the bus, the icons and the pool, it is also
  // destroyed before them.
  std::unique_ptr<Game::FX::FXOutlineManager> Outlines;
  Outlined House;
  Outlined Rock;
  OutlineFixture() {
    Bus.DeclareSignal<GameStateChangedSignal>();
    Outlines = std::make_unique<Game::FX::FXOutlineManager>(&Bus, OutlinePool.get(), &Icons);
    House.Position = {1, 1, 0};
    Rock.Position = {4, 0, 0};
  }
  // Valid only while the object has an outline, since the result of FindSprite is dereferenced
  // unchecked.
  Game::FX::FXOutline& Sprite(const Outlined& o) { return *Outlines->FindSprite(o); }
  // The template has no sprite, so a null sprite means that none has been put on yet.
  std::string Drawn(const Outlined& o) {
    const auto& sprite = Sprite(o).GetSpriteRenderer()->GetSprite();
    return sprite ? sprite->Name() : "the template's";
  }
};

TEST(FXOutlineManager, AnOutlineLoadsItsSpriteOnlyWhenItsLookChangesAndTheLastAskedForWins) {
  OutlineFixture f;
  f.Outlines->Show(f.House, EOutlineType::Green);  // the template's own look
  EXPECT_TRUE(f.Icons.Requests.empty());
  EXPECT_EQ(f.Drawn(f.House), "the template's");
  EXPECT_EQ(f.Sprite(f.House).GetGameObject().Position(), f.House.Position);

  f.Rock.Settings.Size = 1.5f;
  f.Outlines->Show(f.Rock, EOutlineType::Red);
  ASSERT_EQ(f.Icons.Requests.size(), 1u);
  EXPECT_EQ(f.Icons.Requests[0].Name, "OutlineRedFat");
  // The template's 2, 2, 1 times 1.5 gives 3, 3, 1.5; z is scaled too.
  EXPECT_EQ(f.Sprite(f.Rock).GetGameObject().LocalScale(), (Engine::Vec3{3, 3, 1.5f})) << "the template's scale times the size";
  f.Icons.Answer(0);
  EXPECT_EQ(f.Drawn(f.Rock), "OutlineRedFat");

  // Shown again in the same look: it moves and resizes, nothing is loaded.
  f.Rock.Position = {5, 0, 0};
  f.Rock.Settings.Size = 1;
  f.Outlines->Show(f.Rock, EOutlineType::Red);
  EXPECT_EQ(f.Icons.Requests.size(), 1u);
  EXPECT_EQ(f.Sprite(f.Rock).GetGameObject().Position(), f.Rock.Position);
  // The size is applied to the template's scale and not to the current one: 2 x 1 = 2, although
  // the outline was at 3 a moment ago.
  EXPECT_EQ(f.Sprite(f.Rock).GetGameObject().LocalScale(), (Engine::Vec3{2, 2, 1}));

  // Two looks asked for before either arrives: the earlier answer, coming last, is not put on.
  f.Rock.Settings.Thickness = EOutlineThickness::Thin;
  f.Outlines->Show(f.Rock, EOutlineType::Gold);
  f.Outlines->Show(f.Rock, EOutlineType::Green);
  // One request from before plus one for each new look; the second is sent although the first has
  // not been answered.
  ASSERT_EQ(f.Icons.Requests.size(), 3u);
  // Request 2 is the green one and request 1 the gold one, so the answers come in the reverse of
  // the order asked.
  f.Icons.Answer(2);
  f.Icons.Answer(1);
  EXPECT_EQ(f.Drawn(f.Rock), "OutlineGreenThin");

  // Hidden and taken again for another object in the look it last had: no reload, its scale reset.
  Game::FX::FXOutline* reused = &f.Sprite(f.Rock);
  f.Outlines->Hide(f.Rock);
  // Hide already puts the template's scale back, before the outline is taken for another object.
  EXPECT_EQ(reused->GetGameObject().LocalScale(), (Engine::Vec3{2, 2, 1}));
  Outlined tree;
  tree.Settings.Thickness = EOutlineThickness::Thin;
  f.Outlines->Show(tree, EOutlineType::Green);
  // The pool hands back the same outline, still wearing the thin green sprite, so the request
  // count stays at 3.
  EXPECT_EQ(&f.Sprite(tree), reused);
  EXPECT_EQ(f.Icons.Requests.size(), 3u);
  // A sprite arriving for an outline destroyed meanwhile is dropped.
  f.Outlines->Show(tree, EOutlineType::Red);
  f.World().Destroy(reused->GetGameObject());
  // The step lets the destruction take effect before the red sprite, request 3, is delivered to a
  // callback whose outline is gone.
  f.Step();
  f.Icons.Answer(3);
}

TEST(FXOutlineManager, TheLevelsEndGivesEveryOutlineBackForGood) {
  for (GameState end : {GameState::GameOver, GameState::Victory}) {
    SCOPED_TRACE(static_cast<int>(end));
    // The end of a level is final for a manager, so each end state needs a fresh fixture.
    OutlineFixture f;
    f.Outlines->Show(f.House, EOutlineType::Green);
    f.Outlines->Show(f.Rock, EOutlineType::Red);
    // The new state comes first and the previous one second. Entering gameplay must leave the
    // outlines alone.
    f.Bus.Fire(GameStateChangedSignal{GameState::Gameplay, GameState::PreGameplay});
    EXPECT_EQ(f.OutlinePool->NumActive(), 2);
    f.Bus.Fire(GameStateChangedSignal{end, GameState::Gameplay});
    EXPECT_EQ(f.OutlinePool->NumActive(), 0);
    EXPECT_EQ(f.Outlines->ShownCount(), 0);
    Outlined tree;
    // Show is ignored after the end, so a late call cannot take an outline that nobody would give
    // back.
    f.Outlines->Show(tree, EOutlineType::Gold);
    EXPECT_EQ(f.Outlines->Find(tree), nullptr) << "not even an object that never had one";
    EXPECT_EQ(f.OutlinePool->NumActive(), 0);
  }
}

TEST(LevelMarkers, TheLevelHasItsHammersOnTheGameCanvasAndItsWarmedMarkerPools) {
  RulesTest::LevelWorld level;
  level.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  auto* hammers = level.Level().TryResolve<Game::FX::IFXHammerManager>();
  ASSERT_NE(hammers, nullptr);
  // Nothing has been shown yet, so these totals are what the level creates up front.
  EXPECT_EQ(level.InLevel<Game::FX::FXHammerPool>().NumTotal(), 5);
  EXPECT_EQ(level.InLevel<Game::FX::FXBonusSlotEffectPool>().NumTotal(), 2);
  EXPECT_EQ(level.InLevel<Game::FX::FXOutlinePool>().NumTotal(), 10);
  EXPECT_EQ(level.InLevel<Game::FX::FXDustPool>().NumTotal(), 3);
  EXPECT_NE(level.Level().TryResolve<Game::FX::IFXBonusSlotManager>(), nullptr);

  Struck bush;
  bush.Icon = {1, 2, 0};
  hammers->Show(bush);
  // The hammer was shown through the interface and is looked up through the concrete manager, so
  // this also proves that both names lead to the same object.
  auto* shown = level.InLevel<Game::FX::FXHammerManager>().Find(bush);
  ASSERT_NE(shown, nullptr);
  Engine::GameObject* node = level.InLevel<Game::UI::UIGameCanvas>().GetGameObject().Find("FXHammer");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(shown->GetGameObject().Parent(), node) << "a child of the game canvas's \"FXHammer\"";
  EXPECT_NE(shown->GetSpriteRenderer(), nullptr);
  int calls = 0;
  hammers->Apply(bush, [&] { ++calls; });
  // Well past the 0.6 s swing, so the callback must have come by now.
  level.Step(30);
  EXPECT_EQ(calls, 1);
  // The log is read after a hammer has been shown and swung, so it covers real use as well as the
  // loading of the level.
  EXPECT_FALSE(level.Game->Log->Contains(Engine::LogLevel::Warning, "cold")) << "every effect is warmed";
  EXPECT_FALSE(level.Game->Log->Contains(Engine::LogLevel::Error, "FX"));
}

}  // namespace
