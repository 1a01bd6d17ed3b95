/*
 * Follows sprites that are known only by atlas and sprite name until they are bound to a real
 * sprite. Drawing such a renderer makes the system ask its atlas source for the atlas by tag. The
 * source answers through a callback, at once, later or not at all, and the sprite is drawn from
 * then on. A scripted source records the requests, so the tests can tell one request from many,
 * and the backend's last frame shows which parts of the page were drawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/IAtlasSource.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/core/EngineFixture.h"

using namespace Render;
using Engine::Rect;

namespace {

// Answers from the atlases it holds, inside the call or (AnswerLater) when told; silent for others.
struct ScriptedAtlasSource final : IAtlasSource {
  // Records the tag before looking it up, so requests that get no answer are counted too. The
  // callback is moved into the pending list when the answer has to wait.
  void RequestAtlas(const std::string& tag, AtlasCallback bind) override {
    Asked.push_back(tag);
    auto found = Atlases.find(tag);
    if (found == Atlases.end()) return;
    if (AnswerLater) Pending.emplace_back(found->second, std::move(bind));
    else bind(found->second);
  }
  // Takes the list out before calling back, so a callback that asks for another atlas cannot grow
  // the list while it is being walked.
  void AnswerPending() {
    auto pending = std::move(Pending);
    for (auto& [atlas, bind] : pending) bind(atlas);
  }
  std::map<std::string, std::shared_ptr<const SpriteAtlas>> Atlases;
  bool AnswerLater = false;
  std::vector<std::string> Asked;
  std::vector<std::pair<std::shared_ptr<const SpriteAtlas>, AtlasCallback>> Pending;
};

// "Objects": a 64×32 page with House on its left half and Bush on its right.
std::shared_ptr<const SpriteAtlas> ObjectsAtlas() {
  auto page = std::make_shared<const Texture>(64, 32);
  auto atlas = std::make_shared<SpriteAtlas>("Objects");
  atlas->Add(std::make_shared<const Sprite>(page, Rect{0, 0, 32, 32}, Sprite::PivotCenter, 100.0f, "House"));
  atlas->Add(std::make_shared<const Sprite>(page, Rect{32, 0, 32, 32}, Sprite::PivotCenter, 100.0f, "Bush"));
  return atlas;
}

struct AtlasFixture : EngineFixture {
  NullRenderBackend Backend;
  // Source is declared after the renderer and therefore destroyed before it, which is why the
  // destructor has to detach it first.
  Renderer TheRenderer{*engine, Backend};
  ScriptedAtlasSource Source;

  AtlasFixture() {
    World().Create("Camera").Add<Camera>().SetOrthographicSize(3.6f);
    Source.Atlases["Objects"] = ObjectsAtlas();
  }
  // Runs before the members are destroyed, so the renderer lets go of the source while it still
  // exists.
  ~AtlasFixture() { TheRenderer.ClearAtlasSource(Source); }
  // Uses the sprite's name for the object as well. The renderer holds only the pair of names here
  // and has no sprite yet.
  SpriteRenderer& AddAtlasSprite(const std::string& atlas, const std::string& name) {
    auto& r = World().Create(name).Add<SpriteRenderer>();
    r.SetAtlasSprite({atlas, name});
    return r;
  }
  // Reads the quad of each draw without checking its kind, which fits because these scenes hold
  // nothing but sprites and a camera.
  std::vector<Rect> DrawnSources() {
    std::vector<Rect> out;
    for (const auto& d : Backend.LastFrame()) out.push_back(d.Quad.Source);
    return out;
  }
};

}  // namespace

TEST(AtlasBinding, TheFirstDrawAsksForTheAtlasOnceAndEverySpriteOfItDraws) {
  AtlasFixture f;
  // The source is set before the first step, since a draw is what triggers the request.
  f.TheRenderer.SetAtlasSource(&f.Source);
  auto& house = f.AddAtlasSprite("Objects", "House");
  f.AddAtlasSprite("Objects", "Bush");
  f.AddAtlasSprite("Comics", "Page1").SetEnabled(false);  // never drawn: its atlas is not asked for
  f.Step();
  // Two sprites share the atlas, yet one request serves both. It is answered inside the call, so
  // both are drawn in this same frame.
  EXPECT_EQ(f.Source.Asked, std::vector<std::string>{"Objects"});
  // Rows from the top: a 32-high sprite of a 32-high page starts at row 0.
  EXPECT_EQ(f.DrawnSources(), (std::vector<Rect>{{0, 0, 32, 32}, {32, 0, 32, 32}}));
  ASSERT_NE(house.GetSprite(), nullptr);
  EXPECT_EQ(house.GetSprite()->Name(), "House");
  EXPECT_FALSE(house.AtlasSprite()) << "bound: nothing waits any more";
  f.Step(3);
  // Three more frames bring no new request, as the sprites are bound by now.
  EXPECT_EQ(f.Source.Asked.size(), 1u);
  EXPECT_EQ(f.Backend.LastFrame().size(), 2u);
}

TEST(AtlasBinding, AnAnswerInALaterFrameBindsFromThen) {
  AtlasFixture f;
  // Holds the answer back until AnswerPending is called, as a source that has to load the atlas
  // first would do.
  f.Source.AnswerLater = true;
  f.TheRenderer.SetAtlasSource(&f.Source);
  f.AddAtlasSprite("Objects", "Bush");
  f.Step(2);
  EXPECT_TRUE(f.Backend.LastFrame().empty());
  EXPECT_EQ(f.Source.Asked.size(), 1u) << "asked once while the answer is on its way";
  f.Source.AnswerPending();
  // The answer alone draws nothing. The frame after it shows the sprite, with Bush's rectangle on
  // the right half of the page.
  f.Step();
  EXPECT_EQ(f.DrawnSources(), (std::vector<Rect>{{32, 0, 32, 32}}));
}

TEST(AtlasBinding, WithoutAnAnswerNothingDrawsUntilASourceHasTheAtlas) {
  AtlasFixture f;
  f.AddAtlasSprite("Objects", "House");
  f.Step();  // no source at all
  EXPECT_TRUE(f.Backend.LastFrame().empty());

  ScriptedAtlasSource silent;
  // This source holds no atlases, so it records the request and never calls back.
  f.TheRenderer.SetAtlasSource(&silent);
  f.Step(3);
  EXPECT_EQ(silent.Asked, std::vector<std::string>{"Objects"}) << "a source without the atlas is asked once";
  EXPECT_TRUE(f.Backend.LastFrame().empty());

  // A new source is asked again for what went unanswered.
  f.TheRenderer.SetAtlasSource(&f.Source);
  f.Step();
  EXPECT_EQ(f.Source.Asked, std::vector<std::string>{"Objects"});
  EXPECT_EQ(f.Backend.LastFrame().size(), 1u);
  // An atlas that has not arrived is no reason to warn. The warning is for an atlas that did
  // arrive but lacks the sprite.
  EXPECT_FALSE(f.LogSink->Contains(Engine::LogLevel::Warning, "stays undrawn"));
}

TEST(AtlasBinding, ABoundAtlasStaysWhenItsSourceGoes) {
  AtlasFixture f;
  {
    ScriptedAtlasSource source;
    source.Atlases["Objects"] = ObjectsAtlas();
    f.TheRenderer.SetAtlasSource(&source);
    f.AddAtlasSprite("Objects", "House");
    f.Step();
    // Must come before the end of the block, where the source is destroyed.
    f.TheRenderer.ClearAtlasSource(source);
  }
  // Added after the source has gone, so it can only be drawn from the atlas that the renderer kept
  // from the first answer.
  f.AddAtlasSprite("Objects", "Bush");
  f.Step();
  EXPECT_EQ(f.Backend.LastFrame().size(), 2u);
}

TEST(AtlasBinding, ANameTheAtlasLacksIsLoggedOnceAndDrawsNothing) {
  AtlasFixture f;
  f.TheRenderer.SetAtlasSource(&f.Source);
  f.AddAtlasSprite("Objects", "Mill");
  f.AddAtlasSprite("Objects", "House");
  // Four frames give a warning that is repeated with each draw the chance to show up more than
  // once.
  f.Step(4);
  // The missing sprite must not hold back its neighbour: House is still bound and drawn from the
  // same atlas.
  EXPECT_EQ(f.Backend.LastFrame().size(), 1u);
  int warnings = 0;
  for (const auto& e : f.LogSink->Entries())
    if (e.Level == Engine::LogLevel::Warning &&
        e.Text == "Sprite \"Mill\" is not in the atlas \"Objects\"; it stays undrawn")
      ++warnings;
  // The full text is compared, so rewording the message in the renderer means changing it here as
  // well.
  EXPECT_EQ(warnings, 1);
}

TEST(AtlasBinding, ASpriteSetInCodeWinsOverOneWaitingForItsAtlas) {
  AtlasFixture f;
  f.TheRenderer.SetAtlasSource(&f.Source);
  auto& r = f.AddAtlasSprite("Objects", "House");
  // Setting a sprite drops the wait for the atlas, so no request is made. The 10×10 source
  // rectangle shows that the texture set here was drawn.
  r.SetSprite(Sprite::FromTexture(std::make_shared<const Texture>(10, 10), Sprite::PivotCenter));
  f.Step();
  EXPECT_TRUE(f.Source.Asked.empty());
  EXPECT_EQ(f.DrawnSources(), (std::vector<Rect>{{0, 0, 10, 10}}));
}
