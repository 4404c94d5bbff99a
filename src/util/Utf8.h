// UTF-8 and code points. Invalid UTF-8 bytes become U+FFFD, one per byte; so do surrogates
// (U+D800 to U+DFFF, which are no characters) and values above U+10FFFF on the way back.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

void AppendUtf8(std::string& out, char32_t c);
std::string CharToUtf8(char32_t c);
std::u32string Utf8ToU32(std::string_view utf8);
// The same into out (its room kept: no allocation once it is large enough).
void Utf8ToU32(std::string_view utf8, std::u32string& out);
std::string U32ToUtf8(std::u32string_view text);

}  // namespace orvane
