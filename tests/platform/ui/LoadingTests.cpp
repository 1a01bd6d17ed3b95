/*
 * Loads small JSON scenes through the scene system and checks that the authored fields arrive in
 * the UI components, or that a bad reference is reported. Each test registers the component types,
 * puts its files into the fixture's in-memory data, starts an additive load and steps the engine
 * once before looking at the result. The first test reads back values as well as what follows from
 * them, such as rectangles and pointer hits; the second reads only the error text.
 */
#include <gtest/gtest.h>

#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterComponents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/FakeImageDecoder.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

TEST(UiLoading, AnAuthoredInterfaceLoadsWithItsFields) {
  UiFixture f;
  FakeImageDecoder decoder;
  Render::SpriteLibrary sprites(f.engine->PackagedData(), decoder, f.engine->Log());
  // Registered before the load starts, so the type names written in the scene can be matched to
  // components.
  RegisterComponents(f.engine->Registry(), sprites);
  f.Data->Add("splash/1.png", FakeImage("64 32 255 255 255 255"));
  // The ids exist only for references inside the scene. View points at itself as the viewport and
  // at Content, which appears later in the text, so references must also work forwards.
  f.Data->AddText("scenes/ui.json", R"({"format": 1, "objects": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 5}}],
     "children": [
      {"name": "Fade", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": false, "blocksRaycasts": false}},
        {"type": "Image", "fields": {"color": [0, 0, 0, 1]}}]},
      {"name": "splash", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"sprite": {"texture": "splash/1.png"}, "preserveAspect": true,
                                     "type": "Filled", "fillAmount": 0.5, "raycastTarget": false}}]},
      {"name": "View", "id": 1, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [10, 20], "sizeDelta": [300, 200]}},
        {"type": "ScrollRect", "fields": {"content": {"ref": 2}, "viewport": {"ref": 1}}}],
       "children": [
        {"name": "Content", "id": 2, "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 900]}},
          {"type": "Text", "fields": {"text": "Thanks", "fontSize": 30, "alignment": "UpperCenter", "wrap": false,
                                      "color": [1, 1, 0], "lineSpacing": 1.5}}]}]}]}]})");
  auto op = f.engine->Scenes().LoadSceneAsync("ui", Engine::LoadSceneMode::Additive);
  f.Step();
  // Stops here on a failed load, since the lookups below dereference what they find.
  ASSERT_FALSE(op->HasError()) << op->Error();

  auto& world = f.World();
  EXPECT_EQ(world.FindByName("Canvas")->Get<Canvas>()->SortingOrder(), 5);
  auto* fade = world.FindByName("Fade");
  EXPECT_EQ(fade->Get<RectTransform>()->WorldRect(), (Engine::Rect{0, 0, 800, 600}));
  EXPECT_FALSE(fade->Get<CanvasGroup>()->BlocksRaycasts());
  auto* splash = world.FindByName("splash")->Get<Image>();
  ASSERT_NE(splash->GetSprite(), nullptr);
  EXPECT_TRUE(splash->PreserveAspect());
  EXPECT_EQ(splash->Type(), ImageType::Filled);
  EXPECT_FLOAT_EQ(splash->FillAmount(), 0.5f);
  EXPECT_FALSE(splash->RaycastTarget());
  // The 64×32 picture is twice as wide as high, so it fits the 800×600 screen as 800×400, centred
  // on the pivot at the origin. The half fill does not narrow this rectangle.
  EXPECT_EQ(splash->DrawnRect(), (Engine::Rect{-400, -200, 800, 400}));
  auto* view = world.FindByName("View");
  EXPECT_EQ(view->Get<RectTransform>()->WorldRect(), (Engine::Rect{10, 20, 300, 200}));
  auto* scroll = view->Get<ScrollRect>();
  EXPECT_EQ(scroll->Content(), world.FindByName("Content")->Get<RectTransform>());
  // 1 is the top: the 900 high content hangs from the upper edge of the 200 high view and has not
  // been scrolled.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  auto* text = world.FindByName("Content")->Get<Text>();
  EXPECT_EQ(text->GetText(), "Thanks");
  EXPECT_EQ(text->FontSize(), 30);
  EXPECT_EQ(text->Alignment(), TextAlignment::UpperCenter);
  EXPECT_FALSE(text->Wrap());
  // The scene gives three colour numbers; the missing alpha becomes 1.
  EXPECT_EQ(text->GetColor(), (Engine::Color{1, 1, 0, 1}));
  EXPECT_FLOAT_EQ(text->LineSpacing(), 1.5f);
  EXPECT_TRUE(world.FindByName("EventSystem")->Get<EventSystem>()->IsPointerOverUI({100, 100}));  // the text
  // Fade and splash both cover this point, but the first is in a group that does not block
  // raycasts and the second is no raycast target. View ends at (310, 220), so nothing is hit.
  EXPECT_FALSE(world.FindByName("EventSystem")->Get<EventSystem>()->IsPointerOverUI({700, 500}));
}

TEST(UiLoading, AScrollReferenceWithoutARectFailsNamingTheField) {
  UiFixture f;
  FakeImageDecoder decoder;
  Render::SpriteLibrary sprites(f.engine->PackagedData(), decoder, f.engine->Log());
  RegisterComponents(f.engine->Registry(), sprites);
  // Id 3 does exist, so the load fails because of what Plain lacks and not because the reference
  // leads nowhere.
  f.Data->AddText("scenes/bad.json", R"({"format": 1, "objects": [
    {"name": "Plain", "id": 3},
    {"name": "View", "components": [{"type": "ScrollRect", "fields": {"content": {"ref": 3}}}]}]})");
  auto op = f.engine->Scenes().LoadSceneAsync("bad", Engine::LoadSceneMode::Additive);
  f.Step();
  ASSERT_TRUE(op->HasError());
  EXPECT_NE(op->Error().find("View [ScrollRect] field \"content\": refers to Plain, which has no RectTransform"),
            std::string::npos)
      << op->Error();
}
