#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace UI {

enum class TextAlignment : int32_t {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

// Plain text in its element's rect: "\n" breaks lines; with wrap on, long lines break between words at
// the rect's width. Lines that do not fit vertically still draw (they overflow).
class Text : public Graphic {
 public:
  static constexpr int DefaultFontSize = 14;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size; }
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap) { _wrap = wrap; }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

 private:
  std::string _text;
  int _fontSize = DefaultFontSize;
  TextAlignment _alignment = TextAlignment::UpperLeft;
  bool _wrap = true;
  float _lineSpacing = 1;
};

}  // namespace UI
