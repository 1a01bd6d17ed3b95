#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text checks shared by the stream reader and writer.
namespace Codec::Nrbf {

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The length of the UTF-8 sequence starting with `lead`, or 0 if no sequence starts with it.
size_t Utf8SequenceLength(unsigned char lead);
// Decodes exactly one character that fills all of `bytes`; none if it is not one valid character.
std::optional<char32_t> DecodeUtf8Char(std::string_view bytes);
// Empty for a surrogate or a value above U+10FFFF.
std::string EncodeUtf8Char(char32_t codePoint);
// Decimal text as .NET writes it: an optional '-', digits, optionally '.' and digits; at most 64 characters.
bool IsDecimalText(std::string_view text);

}  // namespace Codec::Nrbf
