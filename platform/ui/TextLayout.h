#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/IFontEngine.h"
#include "platform/ui/Text.h"

namespace UI {

// Lines of a text broken for a width, and where each sits in the text's rect.
struct TextLayout {
  struct Line {
    std::string Text;
    int Width = 0;
    Engine::Vec2 Origin;  // lower-left of the line's box, relative to the rect's lower-left
  };
  std::vector<Line> Lines;
  int LineHeight = 0;
  Engine::Vec2 Size;  // widest line × all lines

  // Breaks at "\n", and with `wrapWidth` between words (a word wider than the width breaks between
  // characters). Lines of only spaces keep their height.
  static TextLayout Break(IFontEngine& fonts, std::string_view text, int fontSize, std::optional<float> wrapWidth,
                          float lineSpacing = 1);
  // Breaks the text for its rect size and aligns the lines in it.
  static TextLayout For(IFontEngine& fonts, const Text& text, Engine::Vec2 rectSize);
};

}  // namespace UI
