#pragma once
// Unicode text forms: the engine keeps text as UTF-8; fonts want code points
// and Java strings are UTF-16. Broken input never stops a conversion: a bad
// byte or a lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf {

inline constexpr char32_t Replacement = 0xFFFD;

std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(char32_t cp, std::string& out);

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace engine::utf
