/*
 * Turns a string into measured lines and places them in a rect. Break splits the text at newlines,
 * wraps each paragraph through Breaker when a width is given, and measures the result; For calls
 * Break with the text's own settings and then sets each line's origin from the alignment.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace {

// Length of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte counts alone
}

std::vector<std::string_view> SplitParagraphs(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // The index runs one past the end so that the last line is pushed as well: "a\n" gives "a" and
  // an empty line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      std::string_view line = text.substr(start, i - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      out.push_back(line);
      start = i + 1;
    }
  }
  return out;
}

struct Breaker {
  IFontEngine& Fonts;
  int Size;
  float Width;
  std::vector<std::string>& Out;

  int Measure(std::string_view s) const { return Fonts.MeasureWidth(s, Size); }

  // A word too wide for a line on its own goes in pieces of as many characters as fit (at least one).
  void BreakWord(std::string_view word, std::string& line) {
    size_t i = 0;
    while (i < word.size()) {
      size_t n = SequenceLength(static_cast<unsigned char>(word[i]));
      std::string candidate = line + std::string(word.substr(i, n));
      // An empty line takes its character however wide it is, which keeps the loop moving. With
      // characters 10 wide and a width of 25, "abcde" pushes "ab" and "cd" and leaves "e" in
      // `line` for the next word to join.
      if (!line.empty() && Measure(candidate) > Width) {
        Out.push_back(line);
        line.clear();
        continue;
      }
      line = std::move(candidate);
      i += n;
    }
  }

  void Paragraph(std::string_view text) {
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
      size_t spaceEnd = i;
      while (spaceEnd < text.size() && text[spaceEnd] == ' ') ++spaceEnd;
      size_t wordEnd = spaceEnd;
      while (wordEnd < text.size() && text[wordEnd] != ' ') ++wordEnd;
      std::string_view spaces = text.substr(i, spaceEnd - i);
      std::string_view word = text.substr(spaceEnd, wordEnd - spaceEnd);
      std::string candidate = line + std::string(spaces) + std::string(word);
      // The second case keeps a paragraph of only spaces as one line even when it is wider than
      // the limit.
      if (Measure(candidate) <= Width || (line.empty() && word.empty())) {
        line = std::move(candidate);
      } else if (!line.empty()) {
        // The spaces at the break are dropped.
        Out.push_back(line);
        line.clear();
        if (Measure(word) <= Width) line = std::string(word);
        else BreakWord(word, line);
      } else {
        // Nothing precedes the word but spaces, and they are dropped since only the word is passed
        // on.
        BreakWord(word, line);
      }
      i = wordEnd;
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    Out.push_back(line);
  }
};

}  // namespace

TextLayout TextLayout::Break(IFontEngine& fonts, std::string_view text, int fontSize, std::optional<float> wrapWidth,
                             float lineSpacing) {
  TextLayout layout;
  FontMetrics metrics = fonts.Metrics(fontSize);
  layout.LineHeight = static_cast<int>(std::lround(metrics.LineHeight * lineSpacing));
  // Empty text has a line height but no lines.
  if (text.empty()) return layout;
  std::vector<std::string> lines;
  for (auto paragraph : SplitParagraphs(text)) {
    if (wrapWidth) {
      Breaker{fonts, fontSize, *wrapWidth, lines}.Paragraph(paragraph);
    } else {
      lines.emplace_back(paragraph);
    }
  }
  float widest = 0;
  for (auto& l : lines) {
    Line line;
    line.Width = fonts.MeasureWidth(l, fontSize);
    line.Text = std::move(l);
    widest = std::max(widest, static_cast<float>(line.Width));
    layout.Lines.push_back(std::move(line));
  }
  layout.Size = {widest, static_cast<float>(layout.LineHeight) * layout.Lines.size()};
  return layout;
}

TextLayout TextLayout::For(IFontEngine& fonts, const Text& text, Engine::Vec2 rectSize) {
  std::optional<float> wrap;
  if (text.Wrap()) wrap = std::max(rectSize.x, 0.0f);
  TextLayout layout = Break(fonts, text.GetText(), text.FontSize(), wrap, text.LineSpacing());
  // The enumerators count row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
  int column = static_cast<int>(text.Alignment()) % 3;
  int row = static_cast<int>(text.Alignment()) / 3;
  // Top of the block, measured from the rect's bottom.
  float top = rectSize.y;
  // A block 40 high in a rect 100 high gets its top at 70, leaving 30 above and below.
  if (row == 1) top = (rectSize.y + layout.Size.y) * 0.5f;
  if (row == 2) top = layout.Size.y;
  for (size_t i = 0; i < layout.Lines.size(); ++i) {
    auto& line = layout.Lines[i];
    float x = 0;
    if (column == 1) x = (rectSize.x - line.Width) * 0.5f;
    if (column == 2) x = rectSize.x - line.Width;
    // Whole pixels keep glyphs crisp.
    line.Origin = {std::round(x), std::round(top - layout.LineHeight * static_cast<float>(i + 1))};
  }
  return layout;
}

}  // namespace UI
