#pragma once
#include <cstddef>
#include <string_view>

namespace UI {

// The code point of the UTF-8 sequence at `at`, moving `at` past it. A byte that starts no valid
// sequence (a stray continuation, a cut or overlong sequence, an encoded surrogate, anything above
// U+10FFFF) reads as U+FFFD and moves one byte on, so a damaged text is always walked to its end.
char32_t NextCodePoint(std::string_view text, size_t& at);
// The number of code points NextCodePoint reads from `text`.
size_t CodePointCount(std::string_view text);

// A word character of any script: a letter, a combining mark or a decimal digit. Neither "_" nor
// any other punctuation, symbol or blank is one.
bool IsWordCharacter(char32_t codePoint);

}  // namespace UI
