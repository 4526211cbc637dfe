#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small UTF-8 primitives so that counting and cutting never split a multibyte sequence.
namespace vexa::text {

// Length of the well-formed sequence starting at pos with its code point in cp; 0 when malformed.
std::size_t Utf8Decode(std::string_view text, std::size_t pos, uint32_t& cp);

// Appends the encoding of cp; false (nothing appended) for surrogates and values above U+10FFFF.
bool Utf8Append(std::string& out, uint32_t cp);

// The largest length <= max that does not end inside a multibyte sequence of text.
std::size_t Utf8CutLength(std::string_view text, std::size_t max);

// The text as characters: each well-formed sequence is one unit, each stray byte another.
std::vector<std::string_view> Utf8Units(std::string_view text);

// How many characters text holds, and its first count characters, counted as Utf8Units counts them.
std::size_t Utf8CharCount(std::string_view text);
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

} // namespace vexa::text
