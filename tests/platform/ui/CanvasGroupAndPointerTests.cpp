/*
 * Checks how canvas groups combine along a branch of the tree, and how that decides whether the
 * pointer counts as being over the interface. Alpha is multiplied from the element up through its
 * ancestors, while the interactable and blocking flags must hold in each enabled group on the way.
 * The pointer tests ask the event system about fixed screen points over 100×100 images. Nothing is
 * touched or clicked.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

namespace {
struct PointerFixture : UiFixture {
  // Events and Root point into the fixture's world, which owns both.
  EventSystem* Events;
  Canvas* Root;
  PointerFixture() {
    Events = &World().Create("EventSystem").Add<EventSystem>();
    Root = &AddCanvas("Canvas");
  }
  // A 100×100 image with its lower-left corner at `at`.
  Image& AddImage(const std::string& name, Engine::GameObject& parent, Engine::Vec2 at) {
    auto& rect = AddElement(name, parent, {0, 0}, {0, 0}, {0, 0}, at, {100, 100});
    return rect.GetGameObject().Add<Image>();
  }
};
}  // namespace

// The chain gives 0.5 × 0.4 = 0.2, and the image's own alpha of 0.5 comes on top only when it is
// drawn, giving 0.1 in the quad.
TEST(CanvasGroup, AlphaMultipliesDownTheSubtreeAndTheFlagsMustAllHold) {
  PointerFixture f;
  auto& outer = f.AddStretched("Outer", f.Root->GetGameObject());
  auto& outerGroup = outer.GetGameObject().Add<CanvasGroup>();
  outerGroup.SetAlpha(0.5f);
  auto& inner = f.AddStretched("Inner", outer.GetGameObject());
  auto& innerGroup = inner.GetGameObject().Add<CanvasGroup>();
  innerGroup.SetAlpha(0.4f);
  innerGroup.SetInteractable(false);
  auto& image = f.AddImage("Image", inner.GetGameObject(), {0, 0});
  image.SetColor({1, 1, 1, 0.5f});

  EXPECT_FLOAT_EQ(CanvasGroup::ChainAlpha(image.GetGameObject()), 0.2f);
  EXPECT_FALSE(CanvasGroup::ChainInteractable(image.GetGameObject()));
  // The walk goes upwards only, so a flag on the inner group does not touch its parent.
  EXPECT_TRUE(CanvasGroup::ChainInteractable(outer.GetGameObject()));
  EXPECT_TRUE(CanvasGroup::ChainBlocksRaycasts(image.GetGameObject()));
  f.Step();
  ASSERT_EQ(f.Backend.LastFrame().size(), 1u);
  EXPECT_FLOAT_EQ(f.Backend.LastFrame()[0].Quad.Tint.a, 0.1f);

  innerGroup.SetEnabled(false);  // a switched-off group counts for nothing
  EXPECT_FLOAT_EQ(CanvasGroup::ChainAlpha(image.GetGameObject()), 0.5f);
  EXPECT_TRUE(CanvasGroup::ChainInteractable(image.GetGameObject()));
}

TEST(EventSystem, PointerOverUiNeedsARaycastTargetInAnInteractableBlockingChain) {
  struct Case {
    const char* Name;
    void (*Setup)(Image& image, CanvasGroup& group);
    bool Over;
  };
  // Visibility and blocking are separate: an image with alpha 0 still catches the pointer, whereas
  // clearing either group flag lets it through. In the switched-off group's case blocking is
  // cleared too, yet the image is hit, because a disabled group's flags are ignored.
  const Case cases[] = {
      {"plain image", [](Image&, CanvasGroup&) {}, true},
      {"faded out, still blocking", [](Image& i, CanvasGroup& g) { g.SetAlpha(0); i.SetColor({1, 1, 1, 0}); }, true},
      {"not a raycast target", [](Image& i, CanvasGroup&) { i.SetRaycastTarget(false); }, false},
      {"disabled image", [](Image& i, CanvasGroup&) { i.SetEnabled(false); }, false},
      {"inactive object", [](Image& i, CanvasGroup&) { i.GetGameObject().SetActive(false); }, false},
      {"group not blocking", [](Image&, CanvasGroup& g) { g.SetBlocksRaycasts(false); }, false},
      {"group not interactable", [](Image&, CanvasGroup& g) { g.SetInteractable(false); }, false},
      {"group switched off", [](Image&, CanvasGroup& g) { g.SetEnabled(false); g.SetBlocksRaycasts(false); }, true},
      {"canvas switched off", [](Image& i, CanvasGroup&) {
         i.GetGameObject().Root().Get<Canvas>()->SetEnabled(false); }, false},
  };
  for (const auto& c : cases) {
    PointerFixture f;
    auto& panel = f.AddStretched("Panel", f.Root->GetGameObject());
    auto& group = panel.GetGameObject().Add<CanvasGroup>();
    auto& image = f.AddImage("Image", panel.GetGameObject(), {100, 100});
    c.Setup(image, group);
    EXPECT_EQ(f.Events->IsPointerOverUI({150, 150}), c.Over) << c.Name;
    // The stretched panel also lies under this point, but it has a group and no image, so there is
    // nothing on it to hit.
    EXPECT_FALSE(f.Events->IsPointerOverUI({250, 150})) << c.Name << " (beside the image)";
  }
}

TEST(EventSystem, TheFadeOverlayAtZeroNeitherBlocksNorHidesWhatIsBelow) {
  PointerFixture f;
  auto& fade = f.AddStretched("Fade", f.Root->GetGameObject());
  auto& group = fade.GetGameObject().Add<CanvasGroup>();
  // Opaque by its own colour, so whatever hides it or lets the pointer through below comes from
  // the group.
  fade.GetGameObject().Add<Image>().SetColor({0, 0, 0, 1});
  // How the fade shows alpha 0: transparent, no input, no blocking.
  group.SetAlpha(0);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  EXPECT_FALSE(f.Events->IsPointerOverUI({400, 300}));
  // Covers 350 to 450 by 250 to 350, so it is under (400, 300) and well away from (10, 10).
  f.AddImage("Button", f.Root->GetGameObject(), {350, 250});
  EXPECT_TRUE(f.Events->IsPointerOverUI({400, 300}));
  EXPECT_FALSE(f.Events->IsPointerOverUI({10, 10}));
  f.Step();
  EXPECT_EQ(f.Backend.LastFrame().size(), 1u);  // only the button draws

  // While covering the screen it blocks everywhere.
  group.SetAlpha(1);
  group.SetInteractable(true);
  group.SetBlocksRaycasts(true);
  // Only the fade reaches this corner, so the answer has changed because of the group's flags.
  EXPECT_TRUE(f.Events->IsPointerOverUI({10, 10}));
}
