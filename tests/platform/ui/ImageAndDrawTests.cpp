/*
 * Checks what images and texts hand to the back end: where each quad lands, which part of the
 * sprite it shows, its tint, clip and place in the drawing order. Most tests build a small tree on
 * an 800×600 canvas, step a frame and compare LastFrame() with the expected draws. The two tables
 * near the end draw once, change one thing and draw again, because drawing data is kept between
 * frames and has to follow each change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/IAtlasSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;
using Engine::Rect;
using Engine::Vec2;

namespace {
// Gives a sprite of a known pixel size; the texture's content plays no part in the checks.
std::shared_ptr<const Render::Sprite> SpriteOf(int w, int h) {
  return Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(w, h), Render::Sprite::PivotLowerLeft);
}
}  // namespace

TEST(Image, PreserveAspectFitsTheLargestRectOfTheSpritesShape) {
  struct Case {
    const char* Name;
    Rect In;
    Vec2 Aspect, Pivot;
    Rect Expected;
  };
  // The largest rect of the wanted shape is taken, and the pivot shares out the space left over.
  // For the splash, 720 high at 4:3 is 960 wide, which leaves 320; half of that goes to the left,
  // so x is -640 + 160 = -480. An aspect of zero size has no shape to keep, so the rect comes back
  // as it was.
  const Case cases[] = {
      {"wide picture in a square: bands above and below", {0, 0, 100, 100}, {200, 100}, {0.5f, 0.5f}, {0, 25, 100, 50}},
      {"tall picture in a square: bands left and right", {0, 0, 100, 100}, {50, 100}, {0.5f, 0.5f}, {25, 0, 50, 100}},
      {"same shape: unchanged", {-50, -25, 100, 50}, {400, 200}, {0.5f, 0.5f}, {-50, -25, 100, 50}},
      {"pivot lower-left keeps it at the bottom", {0, 0, 100, 100}, {200, 100}, {0, 0}, {0, 0, 100, 50}},
      {"pivot top-right pushes it to the right", {0, 0, 100, 100}, {50, 100}, {1, 1}, {50, 0, 50, 100}},
      {"a 4:3 splash on a 16:9 screen", {-640, -360, 1280, 720}, {1024, 768}, {0.5f, 0.5f}, {-480, -360, 960, 720}},
      {"no size: unchanged", {0, 0, 100, 100}, {0, 0}, {0.5f, 0.5f}, {0, 0, 100, 100}},
  };
  for (const auto& c : cases) EXPECT_EQ(Image::FitPreservingAspect(c.In, c.Aspect, c.Pivot), c.Expected) << c.Name;
}

TEST(Image, DrawsItsSpriteInItsRectKeepingTheAspectWhenAsked) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& rect = f.AddStretched("Splash", canvas.GetGameObject());
  auto& image = rect.GetGameObject().Add<Image>();
  image.SetSprite(SpriteOf(400, 400));
  f.Step();
  ASSERT_EQ(f.Backend.LastFrame().size(), 1u);
  EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Dest, (Rect{0, 0, 800, 600}));
  image.SetPreserveAspect(true);
  f.Step();
  // A square in 800 × 600 is 600 on a side, with 100 left free at either end. The source is not
  // cropped: only the destination shrinks.
  EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Dest, (Rect{100, 0, 600, 600}));
  EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Source, (Rect{0, 0, 400, 400}));
}

TEST(Image, HorizontalFillCutsTheRectAndTheSourceFromTheLeft) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& rect = f.AddElement("Bar", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 20});
  auto& image = rect.GetGameObject().Add<Image>();
  image.SetSprite(SpriteOf(100, 10));
  image.SetType(ImageType::Filled);
  // No fill method or origin is set, so this also pins down the defaults: horizontal, from the
  // left. A quarter leaves 50 of the 200 pixels and 25 of the texture's 100.
  image.SetFillAmount(0.25f);
  f.Step();
  ASSERT_EQ(f.Backend.LastFrame().size(), 1u);
  EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Dest, (Rect{10, 10, 50, 20}));
  EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Source, (Rect{0, 0, 25, 10}));
  // The amount is held at zero or above as soon as it is set, and an image filled to nothing adds
  // no draw at all.
  image.SetFillAmount(-1);
  EXPECT_EQ(image.FillAmount(), 0);
  f.Step();
  EXPECT_TRUE(f.Backend.LastFrame().empty());
}

TEST(CanvasDrawing, CanvasesDrawBySortOrderAndLaterSiblingsOnTop) {
  UiFixture f;
  // The canvases are created out of order, and filled in yet another order, so the expected
  // sequence can come only from their sort orders 0, 10 and 20.
  auto& windows = f.AddCanvas("Windows", 10);
  auto& loading = f.AddCanvas("LevelLoad", 20);
  auto& game = f.AddCanvas("Game", 0);
  // Red serves as a name tag: the tint is recorded with the quad, so a list of reds tells which
  // image was drawn when.
  auto tag = [](RectTransform& r, float red) { r.GetGameObject().Add<Image>().SetColor({red, 1, 1, 1}); };
  tag(f.AddStretched("LoadingBack", loading.GetGameObject()), 0.6f);
  tag(f.AddStretched("WindowA", windows.GetGameObject()), 0.3f);
  auto& windowB = f.AddStretched("WindowB", windows.GetGameObject());
  tag(windowB, 0.4f);
  tag(f.AddStretched("WindowBChild", windowB.GetGameObject()), 0.5f);
  tag(f.AddStretched("Hud", game.GetGameObject()), 0.1f);
  f.Step();
  std::vector<float> reds;
  for (auto& d : f.Backend.LastFrame()) reds.push_back(d.Quad.Tint.r);
  EXPECT_EQ(reds, (std::vector<float>{0.1f, 0.3f, 0.4f, 0.5f, 0.6f}));

  // Moving a window to the last sibling place brings it on top.
  f.World().FindByName("WindowA")->SetAsLastSibling();
  // WindowB and its child move forward together, since a child is drawn straight after its parent
  // and before the parent's next sibling.
  f.Step();
  reds.clear();
  for (auto& d : f.Backend.LastFrame()) reds.push_back(d.Quad.Tint.r);
  EXPECT_EQ(reds, (std::vector<float>{0.1f, 0.4f, 0.5f, 0.3f, 0.6f}));
}

TEST(CanvasDrawing, AnImageWithoutSpriteIsAPlainColourQuad) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& fade = f.AddStretched("Fade", canvas.GetGameObject());
  fade.GetGameObject().Add<Image>().SetColor({0, 0, 0, 1});
  auto& group = fade.GetGameObject().Add<CanvasGroup>();
  group.SetAlpha(0.25f);
  f.Step();
  ASSERT_EQ(f.Backend.LastFrame().size(), 1u);
  auto quad = f.Backend.LastFrame()[0].Quad;
  EXPECT_EQ(quad.Dest, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(quad.Tint, (Engine::Color{0, 0, 0, 0.25f}));
  // A plain colour still needs a texture to be drawn with: a single pixel stretched over the whole
  // rect.
  EXPECT_EQ(f.Backend.TextureSize(quad.Texture), (Vec2{1, 1}));
}

TEST(CanvasDrawing, TextLinesDrawTopDownAndScrollViewsClipTheirContent) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& view = f.AddElement("View", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
  auto& scroll = view.GetGameObject().Add<ScrollRect>();
  // Anchored along the view's top edge with its pivot at the upper left, so it is as wide as the
  // view, 300, and hangs 100 down from y = 300.
  auto& content = f.AddElement("Content", view.GetGameObject(), {0, 1}, {1, 1}, {0, 1}, {}, {0, 100});
  scroll.SetContent(&content);
  auto& text = content.GetGameObject().Add<Text>();
  text.SetText("ab\ncdef");
  text.SetColor({1, 0, 0, 1});
  f.Step();
  auto& draws = f.Backend.LastFrame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].Kind, Render::NullRenderBackend::DrawKind::Text);
  // Content top at 300; lines 20 px apart; the fixed font's bitmaps are 16 px high.
  EXPECT_EQ(draws[0].Quad.Dest, (Rect{100, 284, 20, 16}));
  // Four letters at 10 pixels each make 40. The line sits 20 below the first, at 264.
  EXPECT_EQ(draws[1].Quad.Dest, (Rect{100, 264, 40, 16}));
  EXPECT_EQ(draws[1].Quad.Tint, (Engine::Color{1, 0, 0, 1}));
  // The clip is the view's rect, not the content's, so content scrolled past the view's edge is
  // cut off there.
  ASSERT_TRUE(draws[0].Clip.has_value());
  EXPECT_EQ(*draws[0].Clip, (Rect{100, 100, 300, 200}));
}

namespace {
// One atlas "Menu" with a 40 × 20 "Logo"; it answers the renderer inside the call.
struct MenuAtlasSource final : Render::IAtlasSource {
  void RequestAtlas(const std::string& tag, AtlasCallback bind) override {
    ++Requests;
    if (tag != "Menu" || !Answer) return;
    auto atlas = std::make_shared<Render::SpriteAtlas>("Menu");
    atlas->Add(std::make_shared<const Render::Sprite>(std::make_shared<const Render::Texture>(40, 20),
                                                      Rect{0, 0, 40, 20}, Render::Sprite::PivotCenter, 100.0f, "Logo"));
    bind(atlas);
  }
  bool Answer = true;
  int Requests = 0;
};
}  // namespace

TEST(Image, AnAtlasPictureShowsNothingUntilItsAtlasIsBoundThenItsSprite) {
  UiFixture f;
  MenuAtlasSource source;
  source.Answer = false;
  f.Renderer.SetAtlasSource(&source);
  auto& canvas = f.AddCanvas("Canvas");
  auto& image = f.AddStretched("Logo", canvas.GetGameObject()).GetGameObject().Add<Image>();
  image.SetAtlasSprite({"Menu", "Logo"});
  // Two frames but one request: an unanswered atlas is not asked for again on each frame.
  f.Step(2);
  EXPECT_TRUE(f.Backend.LastFrame().empty()) << "no plain box in its place";
  EXPECT_EQ(source.Requests, 1);

  source.Answer = true;
  // Setting a source, even the same one, makes the renderer ask again for what is still missing.
  f.Renderer.SetAtlasSource(&source);  // asked again, and answered this time
  f.Step();
  ASSERT_EQ(f.Backend.LastFrame().size(), 1u);
  EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Source, (Rect{0, 0, 40, 20}));
  ASSERT_NE(image.GetSprite(), nullptr);
  EXPECT_EQ(image.GetSprite()->Name(), "Logo");
  // `source` is declared after the fixture and so is destroyed before it; the renderer has to let
  // go of it while it still exists.
  f.Renderer.ClearAtlasSource(source);
}

// What the interface draws is kept from frame to frame; every change to the tree must show in the
// next frame all the same. Each image is told by its red.
TEST(CanvasDrawing, EachChangeToTheTreeShowsInTheNextFrame) {
  struct Case {
    const char* Name;
    std::function<void(UiFixture&)> Change;
    std::vector<float> Reds;  // drawn afterwards, in order
    int Frames = 1;           // a destroyed thing goes at the end of the frame that follows
  };
  auto object = [](UiFixture& f, const char* name) { return f.World().FindByName(name); };
  // Each change starts from the same tree: A (0.1) with B (0.2) below it, then C (0.3), then
  // Empty, which draws nothing. So an image added to Empty comes last, and destroying or hiding A
  // takes B with it. The added text shows as 1, the red of its default colour.
  const Case cases[] = {
      {"nothing", [](UiFixture&) {}, {0.1f, 0.2f, 0.3f}},
      {"an image added below one drawn",
       [&](UiFixture& f) {
         f.AddStretched("New", *object(f, "B")).GetGameObject().Add<Image>().SetColor({0.9f, 1, 1, 1});
       },
       {0.1f, 0.2f, 0.9f, 0.3f}},
      {"an image added to an object that drew nothing",
       [&](UiFixture& f) { object(f, "Empty")->Add<Image>().SetColor({0.9f, 1, 1, 1}); }, {0.1f, 0.2f, 0.3f, 0.9f}},
      {"an image destroyed", [&](UiFixture& f) { f.World().Destroy(*object(f, "B")->Get<Image>()); }, {0.1f, 0.3f}, 2},
      {"an object destroyed with what is below it", [&](UiFixture& f) { f.World().Destroy(*object(f, "A")); },
       {0.3f}, 2},
      {"a parent deactivated", [&](UiFixture& f) { object(f, "A")->SetActive(false); }, {0.3f}},
      {"an image disabled", [&](UiFixture& f) { object(f, "C")->Get<Image>()->SetEnabled(false); }, {0.1f, 0.2f}},
      {"siblings reordered", [&](UiFixture& f) { object(f, "C")->SetAsFirstSibling(); }, {0.3f, 0.1f, 0.2f}},
      {"moved under another parent", [&](UiFixture& f) { object(f, "B")->SetParent(object(f, "C")); },
       {0.1f, 0.3f, 0.2f}},
      {"a text added after the images",
       [&](UiFixture& f) { object(f, "C")->Add<Text>().SetText("hi"); }, {0.1f, 0.2f, 0.3f, 1}},
      {"a group faded to nothing", [&](UiFixture& f) { object(f, "A")->Add<CanvasGroup>().SetAlpha(0); }, {0.3f}},
  };
  for (const auto& c : cases) {
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto tag = [](RectTransform& r, float red) -> RectTransform& {
      r.GetGameObject().Add<Image>().SetColor({red, 1, 1, 1});
      return r;
    };
    auto& a = tag(f.AddStretched("A", canvas.GetGameObject()), 0.1f);
    tag(f.AddStretched("B", a.GetGameObject()), 0.2f);
    tag(f.AddStretched("C", canvas.GetGameObject()), 0.3f);
    f.AddStretched("Empty", canvas.GetGameObject());
    // Draws the unchanged tree first. Without this frame nothing would have been kept yet, and the
    // case would only test a first drawing.
    f.Step();
    c.Change(f);
    f.Step(c.Frames);
    std::vector<float> reds;
    for (auto& d : f.Backend.LastFrame()) reds.push_back(d.Quad.Tint.r);
    EXPECT_EQ(reds, c.Reds) << c.Name;
  }
}

// A text keeps its broken lines while nothing they come from changes, and breaks them again at
// each change: each case gives the lines' widths and left edges afterwards.
TEST(CanvasDrawing, ATextsLinesFollowEachChangeByTheNextFrame) {
  struct Case {
    const char* Name;
    std::function<void(Text&, RectTransform&)> Change;
    std::vector<Rect> Lines;
  };
  // Letters are 10 pixels wide. In a box of 80, "one two" takes 70 and fits, while "six" goes to
  // the next line. Centring moves them by (80 - 70) / 2 = 5 and (80 - 30) / 2 = 25. At 60 wide the
  // first two words no longer fit together, which gives three lines, and a line spacing of 2 turns
  // the 20 pixel step into 40.
  const Case cases[] = {
      {"nothing", [](Text&, RectTransform&) {}, {{100, 284, 70, 16}, {100, 264, 30, 16}}},
      {"new words", [](Text& t, RectTransform&) { t.SetText("ab cd"); }, {{100, 284, 50, 16}}},
      {"centred", [](Text& t, RectTransform&) { t.SetAlignment(TextAlignment::UpperCenter); },
       {{105, 284, 70, 16}, {125, 264, 30, 16}}},
      {"wrap off", [](Text& t, RectTransform&) { t.SetWrap(false); }, {{100, 284, 110, 16}}},
      {"a narrower rect", [](Text&, RectTransform& r) { r.SetSizeDelta({60, 200}); },
       {{100, 284, 30, 16}, {100, 264, 30, 16}, {100, 244, 30, 16}}},
      {"spaced lines", [](Text& t, RectTransform&) { t.SetLineSpacing(2); }, {{100, 284, 70, 16}, {100, 244, 30, 16}}},
  };
  for (const auto& c : cases) {
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& box = f.AddElement("Box", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
    auto& text = box.GetGameObject().Add<Text>();
    text.SetText("one two six");
    // Narrowed before the first frame, so the lines are first broken for a width of 80 and not for
    // the 300 the box was made with.
    box.SetSizeDelta({80, 200});
    f.Step();
    c.Change(text, box);
    // One frame is enough for each of these changes, the text's own settings as well as the size
    // of its rect.
    f.Step();
    std::vector<Rect> lines;
    for (auto& d : f.Backend.LastFrame()) lines.push_back(d.Quad.Dest);
    EXPECT_EQ(lines, c.Lines) << c.Name;
  }
}
