// The map's portals: which picture and state a visit shows, the opening played once per profile,
// the ring that widens and the hole that grows.
#include <gtest/gtest.h>

#include <string>

#include "map/MapPortal/MapPortal.h"
#include "map/MapPortal/MapPortalEffect.h"
#include "map/MapPortal/MapPortalParticle.h"
#include "map/MapPortal/UIHolePortal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/HoleDraw.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/map/ChaptersKit.h"

using Game::UI::MapPortal::MapPortal;
using Game::UI::MapPortal::MapPortalEffect;
using Game::UI::MapPortal::MapPortalParticle;
using Game::UI::MapPortal::UIHolePortal;

namespace {

// A visit opens the portal when this level is completed, so the tests complete 0 to 1 to keep it
// closed and 0 to 2 to open it.
constexpr int PortalLevel = 2;
constexpr float Frame = 1.0f / 30.0f;

// The added half rounds to the nearest frame before the cast cuts the fraction: 0.1 s comes to 3
// frames even if the division lands just under 3.
int Frames(float seconds) { return static_cast<int>(seconds / Frame + 0.5f); }

// The pieces of a portal as a map scene holds them: three states, the two pictures, the glow and
// the fade, and, when asked, a ring of two emitters and a hole on an 800 × 600 interface canvas.
struct PortalKit : MapTest::ChaptersKit {
  // The fixed seed gives the emitters the same random sequence on each run; the ring's two systems
  // and the effect test's circle share it.
  Engine::SeededRandom Random{7};
  Engine::GameObject* Root = nullptr;
  Engine::GameObject* States[3] = {};
  UI::Image* First = nullptr;
  UI::Image* Second = nullptr;
  UI::Image* FadeImage = nullptr;
  Engine::Handle<Engine::GameObject> GlowObject;  // gone once an opening has played
  MapPortalParticle* Ring = nullptr;
  Particles::ParticleSystem* Donut = nullptr;
  UIHolePortal* Hole = nullptr;
  Engine::Handle<UIHolePortal> HoleAlive;  // gone once it has grown

  // Without parts, Ring, Donut and Hole stay null and HoleAlive stays empty, so a test built with
  // false must not touch them.
  explicit PortalKit(bool withParts = true) {
    Core.engine->NotifyScreenSize({800, 600});
    Build(withParts);
  }

  UI::Image& Picture(const char* name, float alpha) {
    auto& object = World().Create(name, Root);
    object.Add<UI::RectTransform>();
    auto& image = object.Add<UI::Image>();
    image.SetColor({1, 1, 1, alpha});
    return image;
  }

  // Parents are made before children, and emitters, settings and material are in place before the
  // Construct calls that work on them.
  void Build(bool withParts) {
    auto& canvas = World().Create("PortalCanvas");
    canvas.Add<UI::RectTransform>();
    // As the interface lays it out: the canvas covers the screen.
    canvas.Add<UI::Canvas>().SetScreen({800, 600});
    Root = &World().Create("Portal", &canvas);
    Root->Add<UI::RectTransform>();
    for (int i = 0; i < 3; ++i) States[i] = &World().Create("State" + std::to_string(i), Root);
    First = &Picture("Closed", 1);
    Second = &Picture("Open", 1);
    FadeImage = &Picture("Fade", 1);
    GlowObject = &World().Create("Glow", Root);
    if (!withParts) return;
    auto& ringObject = World().Create("Ring", Root);
    auto& donutObject = World().Create("Donut", &ringObject);
    Donut = &donutObject.Add<Particles::ParticleSystem>(Core.engine->Time(), Random);
    Particles::EmitterSettings donut;
    donut.Shape = Particles::EmitterShape::Donut;
    donut.Radius = 1.5f;
    Donut->SetSettings(donut);
    auto& sparks = World().Create("Sparks", &ringObject);
    sparks.Add<Particles::ParticleSystem>(Core.engine->Time(), Random);
    Ring = &ringObject.Add<MapPortalParticle>(*Core.tweens);
    // Both emitters and the donut's radius of 1.5 have to exist by now: Construct gathers the two
    // systems, keeps 1.5 as the radius to reach and shrinks the donut to StartRadius.
    Ring->Construct();

    auto& holeObject = World().Create("Hole", &canvas);
    holeObject.Add<UI::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 150}, {4000, 3000});
    auto& image = holeObject.Add<UI::Image>();
    image.Materials().SetShared(
        std::make_shared<Render::Material>(Render::Shader::Find(Render::HoleShaders::PortalHole)));
    Hole = &holeObject.Add<UIHolePortal>();
    // One second of growth begins after the opening's pause, so the hole is gone before the
    // opening ends and the raw Hole pointer is dead from then on.
    Hole->Timer = 1;
    Hole->Construct(nullptr);
    HoleAlive = Hole;
  }

  // One visit of the map: a new portal over the same pieces, built and initialised as its scope does.
  MapPortal& Visit() {
    // The portal goes on the same Root each time, so a test destroys the previous one and steps
    // before it visits again. The fields are filled before Construct and Initialize, because
    // Initialize already decides what to show and may start the opening.
    auto& portal = Root->Add<MapPortal>(*Core.tweens);
    portal.ActivePortalLevel = PortalLevel;
    for (auto* state : States) portal.StateList.emplace_back(state);
    portal.FirstPortal = First;
    portal.SecondPortal = Second;
    portal.Fade = FadeImage;
    // Glow and hole are passed as handles, since an earlier visit may have destroyed either; a
    // later portal then receives an empty handle instead of a dangling pointer.
    portal.Glow = GlowObject;
    if (Ring) portal.MapPortalParticle = Ring;
    portal.HolePortal = HoleAlive;
    portal.Construct(*Saves, *Records);
    portal.Initialize();
    return portal;
  }

  // Which states show, as "0", "1", "2" or "" for none.
  std::string Showing() const {
    // Digits of all active states are joined, so two states left on together read as "01" and fail
    // a comparison with a single digit.
    std::string shown;
    for (int i = 0; i < 3; ++i)
      if (States[i]->ActiveSelf()) shown += std::to_string(i);
    return shown;
  }
  bool Marked(const std::string& profile) { return Records->GetLevelInfoFXMapActivity(profile, PortalLevel); }
};

}  // namespace

// All three states and the open picture are switched on beforehand, so the test passes only if the
// visit itself turns the wrong ones off. The two seconds stepped afterwards are longer than a
// whole opening, which takes about 1.67 s.
TEST(MapPortal, AClosedPortalShowsItsClosedPictureAndFirstState) {
  PortalKit kit;
  kit.Complete(0, PortalLevel - 1);
  for (auto* state : kit.States) state->SetActive(true);
  kit.Second->GetGameObject().SetActive(true);
  kit.Visit();
  EXPECT_EQ(kit.Showing(), "0");
  EXPECT_TRUE(kit.First->GetGameObject().ActiveSelf());
  EXPECT_FALSE(kit.Second->GetGameObject().ActiveSelf());
  EXPECT_TRUE(kit.GlowObject.Get()->ActiveSelf());
  kit.Step(Frames(2));
  EXPECT_EQ(kit.Showing(), "0") << "nothing plays for a closed portal";
  EXPECT_FALSE(kit.Marked(kit.Name()));
  EXPECT_FALSE(kit.Hole->IsStarted());
}

// Follows one opening along its timeline: a pause of about 0.5 s in state 0, then 1.167 s in state
// 1, then state 2 from about 1.67 s. The steps add up to 1, 16, 31, 49 and 52 frames, which places
// a check on either side of each change.
TEST(MapPortal, TheOpeningPlaysOnceAndMarksItselfAsItStarts) {
  PortalKit kit;
  kit.Complete(0, PortalLevel);
  MapPortal& portal = kit.Visit();
  EXPECT_EQ(portal.ProfileName(), kit.Name());
  // Marked and the glow gone before any of the opening has played.
  EXPECT_TRUE(kit.Marked(kit.Name()));
  // The portal has dropped its own handle by the time Visit returns; the kit's handle is checked
  // after a step, once the destruction has gone through.
  EXPECT_FALSE(portal.Glow);
  kit.Step();
  EXPECT_FALSE(kit.GlowObject) << "the glow is destroyed";
  EXPECT_EQ(kit.Showing(), "0");
  EXPECT_FLOAT_EQ(kit.Second->GetColor().a, 0);
  EXPECT_FLOAT_EQ(kit.First->GetColor().a, 1);
  EXPECT_FALSE(kit.Ring->GetGameObject().ActiveSelf());

  // With the single step above this makes 16 frames, or 0.533 s, one frame past the pause, so the
  // check does not sit on its edge.
  kit.Step(Frames(0.5f));  // the pause is over: the ring, the cross-fade, the hole
  EXPECT_EQ(kit.Showing(), "1");
  EXPECT_TRUE(kit.Ring->GetGameObject().ActiveSelf());
  EXPECT_TRUE(kit.Hole->IsStarted());
  kit.Step(Frames(0.5f));
  const float closing = kit.First->GetColor().a, opening = kit.Second->GetColor().a;
  // The bounds are wide so that the check does not depend on the easing curve; the sum of the two
  // alphas is what ties the pictures together.
  EXPECT_TRUE(closing > 0.05f && closing < 0.95f) << closing;
  EXPECT_NEAR(closing + opening, 1, 1e-4f) << "the two pictures cross-fade";
  // Frame 49 is 1.633 s, just short of the change at about 1.667 s.
  kit.Step(Frames(0.6f));
  EXPECT_EQ(kit.Showing(), "1") << "the opening state lasts 1.167 s";
  // Three more frames reach 1.733 s, just past the change.
  kit.Step(Frames(0.1f));
  EXPECT_EQ(kit.Showing(), "2");
  EXPECT_FLOAT_EQ(kit.First->GetColor().a, 0);
  EXPECT_FLOAT_EQ(kit.Second->GetColor().a, 1);

  // The next visit shows the portal open at once.
  kit.World().Destroy(portal);
  // The step lets the destroyed portal go before Visit adds another to the same object. The hole
  // has also finished by now, so this visit gets an empty handle for it.
  kit.Step();
  kit.Visit();
  EXPECT_EQ(kit.Showing(), "2");
  EXPECT_FALSE(kit.First->GetGameObject().ActiveSelf());
  EXPECT_TRUE(kit.Second->GetGameObject().ActiveSelf());
  EXPECT_FALSE(kit.FadeImage->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(kit.Second->GetColor().a, 1);
}

TEST(MapPortal, LeavingDuringTheOpeningDoesNotPlayItAgain) {
  PortalKit kit;
  kit.Complete(0, PortalLevel);
  MapPortal& portal = kit.Visit();
  // Six frames end inside the pause, before the hole starts. That is why it never grows away here
  // and kit.Hole can still be read at the end.
  kit.Step(Frames(0.2f));
  kit.World().Destroy(portal);
  kit.Step(Frames(2));  // the sequence died with the portal
  kit.Visit();
  EXPECT_EQ(kit.Showing(), "2");
  EXPECT_FALSE(kit.Hole->IsStarted());
}

TEST(MapPortal, AnotherProfileSeesItsOwnOpening) {
  PortalKit kit;
  const std::string first = kit.Name();
  kit.Complete(0, PortalLevel);
  MapPortal& portal = kit.Visit();
  kit.World().Destroy(portal);
  kit.Step();

  // Completions and the opening's mark are kept per profile, and Complete writes to the active
  // one. The second profile therefore starts closed although the first has finished the level, and
  // its later opening leaves the first profile's mark in place.
  kit.Saves->CreateStorage("Second");
  kit.Saves->SetActiveStorageToName("Second");
  ASSERT_EQ(kit.Name(), "Second");
  MapPortal& closed = kit.Visit();
  EXPECT_EQ(closed.ProfileName(), "Second");
  EXPECT_EQ(kit.Showing(), "0") << "the second profile has not completed the level";
  EXPECT_FALSE(kit.Marked("Second"));
  kit.World().Destroy(closed);
  kit.Step();

  kit.Complete(0, PortalLevel);
  kit.Visit();
  EXPECT_TRUE(kit.Marked("Second"));
  EXPECT_TRUE(kit.Marked(first));
  EXPECT_EQ(kit.Showing(), "0") << "the opening starts from the closed state";
  // 54 frames, or 1.8 s, cover the pause and the opening state with a little to spare.
  kit.Step(Frames(1.8f));
  EXPECT_EQ(kit.Showing(), "2");
}

// Ring is null and the hole handle empty, so this checks that the opening's timing rests on the
// portal alone. The extra frame in each step carries the checks past the changes: 16 frames for
// the first, 53 (1.767 s) for the last.
TEST(MapPortal, WithoutRingOrHoleThePicturesStillCrossFadeThroughTheStates) {
  PortalKit kit(false);
  kit.Complete(0, PortalLevel);
  kit.Visit();
  EXPECT_EQ(kit.Showing(), "0");
  kit.Step(Frames(0.5f) + 1);
  EXPECT_EQ(kit.Showing(), "1");
  kit.Step(Frames(1.2f) + 1);
  EXPECT_EQ(kit.Showing(), "2");
  EXPECT_FLOAT_EQ(kit.First->GetColor().a, 0);
  EXPECT_FLOAT_EQ(kit.Second->GetColor().a, 1);
  EXPECT_TRUE(kit.Marked(kit.Name()));
}

// Drives the ring directly, with no portal. The authored 1.5 survives in InitRadius while the live
// radius waits at StartRadius, and EffectStart brings the live one back up to it in about a second
// before stopping and hiding the ring.
TEST(MapPortalParticle, TheRingRestsSmallAndWidensToItsAuthoredRadiusOnce) {
  PortalKit kit;
  EXPECT_FALSE(kit.Ring->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(kit.Ring->Ring().InitRadius(), 1.5f);
  EXPECT_FLOAT_EQ(kit.Donut->Radius(), MapPortalParticle::StartRadius);
  ASSERT_EQ(kit.Ring->Ring().Systems().size(), 2u);
  for (auto* system : kit.Ring->Ring().Systems()) EXPECT_FALSE(system->IsPlaying());

  kit.Ring->EffectStart();
  EXPECT_TRUE(kit.Ring->GetGameObject().ActiveSelf());
  for (auto* system : kit.Ring->Ring().Systems()) EXPECT_TRUE(system->IsPlaying());
  kit.Step(Frames(0.5f));
  EXPECT_GT(kit.Donut->Radius(), 0.3f);
  EXPECT_LT(kit.Donut->Radius(), 1.4f);
  EXPECT_TRUE(kit.Ring->GetGameObject().ActiveSelf());
  kit.Step(Frames(0.5f) + 1);
  EXPECT_FLOAT_EQ(kit.Donut->Radius(), 1.5f);
  EXPECT_FALSE(kit.Ring->GetGameObject().ActiveSelf());
  EXPECT_FALSE(kit.Donut->IsPlaying()) << "the ring is stopped once it has widened";
}

// Unlike the portal's ring, this effect is visible from the start and stays active after its
// emitter stops, and EffectStart also moves it to a point.
TEST(MapPortalEffect, TheRingPlaysAtAPointAndStaysShown) {
  PortalKit kit;
  auto& object = kit.World().Create("Effect");
  object.SetPosition({0, 0, -3});
  auto& circleObject = kit.World().Create("Circle", &object);
  auto& circle = circleObject.Add<Particles::ParticleSystem>(kit.Core.engine->Time(), kit.Random);
  Particles::EmitterSettings settings;
  settings.Shape = Particles::EmitterShape::Circle;
  settings.Radius = 2.5f;  // widens over 1 s
  circle.SetSettings(settings);
  auto& effect = object.Add<MapPortalEffect>(*kit.Core.tweens);
  effect.Construct(nullptr, nullptr);
  EXPECT_FLOAT_EQ(circle.Radius(), MapPortalEffect::StartRadius);
  EXPECT_TRUE(object.ActiveSelf());

  // The 9 differs from the object's own -3 on purpose: x and y are taken from the point while z
  // must be left alone.
  effect.EffectStart({4, 5, 9});
  EXPECT_FLOAT_EQ(object.Position().x, 4);
  EXPECT_FLOAT_EQ(object.Position().y, 5);
  EXPECT_FLOAT_EQ(object.Position().z, -3) << "it keeps its own depth";
  EXPECT_TRUE(circle.IsPlaying());
  kit.Step(Frames(0.5f));
  EXPECT_GT(circle.Radius(), 0.5f);
  EXPECT_LT(circle.Radius(), 2.4f) << "a ring of 2.5 widens over 1 s";
  kit.Step(Frames(0.5f) + 1);
  EXPECT_FLOAT_EQ(circle.Radius(), 2.5f);
  EXPECT_FALSE(circle.IsPlaying());
  EXPECT_TRUE(object.ActiveSelf());
}

TEST(UIHolePortal, TheHoleGrowsOverItsTimerAtItsPlaceAndThenGoes) {
  PortalKit kit;
  UIHolePortal& hole = *kit.Hole;
  // Set after the kit has already constructed the hole with 1, so the duration has to be read no
  // earlier than EffectStart.
  hole.Timer = 2;
  auto& image = *hole.GetGameObject().Get<UI::Image>();
  const auto& material = hole.Material();
  ASSERT_TRUE(material);
  EXPECT_EQ(material, image.Materials().Shared()) << "the image draws with the hole's own copy";
  EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0);

  kit.Step();
  hole.EffectStart();
  // The hole sits 200 pixels left of and 150 above the centre of the 800 × 600 screen.
  Render::ShaderVector at = material->GetVector("_Hole1");
  // In screen fractions measured from the lower left: (400 - 200) / 800 = 0.25 across and (300 +
  // 150) / 600 = 0.75 up.
  EXPECT_FLOAT_EQ(at.x, 0.25f);
  EXPECT_FLOAT_EQ(at.y, 0.75f);
  // Thirty frames are half of the two-second timer, so width and height are sampled halfway
  // through the growth.
  kit.Step(Frames(1));
  EXPECT_NEAR(material->GetFloat("_Width"), 0.225f, 1e-4f);
  EXPECT_NEAR(material->GetFloat("_Height"), 0.28125f, 1e-4f);
  // It follows its object.
  hole.GetGameObject().Get<UI::RectTransform>()->SetAnchoredPosition({0, 0});
  // One step is enough for the material to pick up the move, which shows the position is refreshed
  // while the hole grows and not fixed at EffectStart.
  kit.Step();
  EXPECT_FLOAT_EQ(material->GetVector("_Hole1").x, 0.5f);
  // This brings the count since EffectStart to 30 + 1 + 31 = 62 frames, past the 60 that two
  // seconds take. The hole reference is dead afterwards, so the check goes by name.
  kit.Step(Frames(1) + 1);
  EXPECT_EQ(kit.World().FindByName("Hole"), nullptr) << "the hole is gone once it has grown";
}
