/*
 * Checks how text is broken into lines and placed in a rect, using a font of fixed widths so the
 * results can be worked out by hand, and then how the SDL font engine measures and draws real
 * glyphs. Breaking and aligning go through TextLayout, which takes either font. The SDL tests use
 * loose bounds, because exact widths depend on the font.
 */
#include <gtest/gtest.h>

#include "platform/core/PackagedData.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlFontEngine.h"
#include "platform/ui/TextLayout.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

TEST(TextLayout, BreaksAtNewlinesAndBetweenWordsForTheWidth) {
  FixedFont font;
  struct Case {
    const char* Text;
    std::optional<float> Width;
    std::vector<std::string> Lines;
  };
  // Each byte is 10 wide. "one two" is 70, so it still fits a width of exactly 70 but not 60, and
  // the space at a break is dropped. The accented letters take two bytes, 20 wide each, so two of
  // them do not fit in 30 and each gets its own line.
  const Case cases[] = {
      {"one two three", std::nullopt, {"one two three"}},
      {"one two three", 80.0f, {"one two", "three"}},
      {"one two three", 70.0f, {"one two", "three"}},
      {"one two three", 60.0f, {"one", "two", "three"}},
      {"a\n\nb", std::nullopt, {"a", "", "b"}},
      {"line\r\nnext", std::nullopt, {"line", "next"}},
      {"abcdefgh", 30.0f, {"abc", "def", "gh"}},  // a word wider than the line breaks between characters
      {"ab \xC3\xA9\xC3\xA9\xC3\xA9", 30.0f, {"ab", "\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}},  // never inside a character
  };
  for (const auto& c : cases) {
    auto layout = TextLayout::Break(font, c.Text, 14, c.Width);
    std::vector<std::string> lines;
    for (auto& l : layout.Lines) lines.push_back(l.Text);
    EXPECT_EQ(lines, c.Lines) << c.Text << " at " << (c.Width ? *c.Width : -1);
  }
}

TEST(TextLayout, AlignsLinesInTheRect) {
  FixedFont font;
  Text text;
  text.SetText("ab\nabcd");
  text.SetWrap(false);
  struct Case {
    TextAlignment Alignment;
    Engine::Vec2 First, Second;
  };
  // Rect 100×100, lines 20 and 40 wide, 20 high.
  const Case cases[] = {
      {TextAlignment::UpperLeft, {0, 80}, {0, 60}},
      {TextAlignment::UpperRight, {80, 80}, {60, 60}},
      {TextAlignment::MiddleCenter, {40, 50}, {30, 30}},
      {TextAlignment::LowerLeft, {0, 20}, {0, 0}},
  };
  for (const auto& c : cases) {
    text.SetAlignment(c.Alignment);
    auto layout = TextLayout::For(font, text, {100, 100});
    ASSERT_EQ(layout.Lines.size(), 2u);
    EXPECT_EQ(layout.Lines[0].Origin, c.First) << static_cast<int>(c.Alignment);
    EXPECT_EQ(layout.Lines[1].Origin, c.Second) << static_cast<int>(c.Alignment);
  }
}

TEST(SdlFontEngine, MeasuresDejaVuHeadlessAndWraps) {
  Engine::MemoryPackagedData data;  // no packaged font: the system's copy serves
  Engine::Log engineLog;
  Sdl::SdlFontEngine fonts(data, engineLog);
  ASSERT_TRUE(fonts.HasFont());
  auto metrics = fonts.Metrics(20);
  EXPECT_GT(metrics.Ascent, 10);
  EXPECT_GT(metrics.Descent, 0);
  // The 1 leaves room for rounding.
  EXPECT_GE(metrics.LineHeight, metrics.Ascent + metrics.Descent - 1);
  int hello = fonts.MeasureWidth("Hello", 20);
  EXPECT_GT(hello, 20);
  EXPECT_GT(fonts.MeasureWidth("Hello, world", 20), hello);
  EXPECT_GT(fonts.MeasureWidth("Hello", 40), hello);
  EXPECT_EQ(fonts.MeasureWidth("", 20), 0);

  auto layout = TextLayout::Break(fonts, "Credits roll by slowly on the screen", 20, 120.0f);
  EXPECT_GT(layout.Lines.size(), 2u);
  for (auto& line : layout.Lines) EXPECT_LE(line.Width, 120) << line.Text;
  EXPECT_EQ(layout.LineHeight, metrics.LineHeight);

  auto bitmap = fonts.RenderLine("Hello", 20);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_NEAR(bitmap->Width(), hello, 2);
  // White glyphs whose alpha is the coverage: some pixels show, some do not.
  int opaque = 0, clear = 0;
  // Pixels are four bytes each with alpha last, so this visits just the alpha values.
  for (size_t i = 3; i < bitmap->Pixels().size(); i += 4) {
    if (bitmap->Pixels()[i] > 200) ++opaque;
    if (bitmap->Pixels()[i] == 0) ++clear;
  }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(clear, 0);
  EXPECT_EQ(fonts.RenderLine("", 20), nullptr);
}

TEST(SdlFontEngine, PrefersThePackagedFontAndLogsWhenItIsBroken) {
  Engine::MemoryPackagedData data;
  data.AddText(Sdl::SdlFontEngine::PackagedFontPath, "not a font");
  Engine::Log engineLog;
  auto sink = std::make_shared<Engine::CapturingLogSink>();
  // Attached before the font engine is built, so that a message logged while opening the font is
  // caught.
  engineLog.AddSink(sink);
  Sdl::SdlFontEngine fonts(data, engineLog);
  // A packaged font that cannot be opened is not replaced by the system's copy: measuring gives 0,
  // drawing gives null, and the log tells why.
  EXPECT_FALSE(fonts.HasFont());
  EXPECT_EQ(fonts.MeasureWidth("Hello", 20), 0);
  EXPECT_EQ(fonts.RenderLine("Hello", 20), nullptr);
  bool logged = false;
  // A find result of 0 means the entry starts with this text.
  for (auto& e : sink->Entries()) logged = logged || e.Text.find("The font could not be opened at") == 0;
  EXPECT_TRUE(logged);
}
