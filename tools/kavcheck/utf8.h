// UTF-8, one character at a time: kavcheck's only reader and writer of it.
//
// The report is UTF-8, this machine's names are UTF-8 (elsewhere than on Windows), and a menu
// saved as UTF-8 is told apart from one in the ANSI code page: each of these goes through the
// two functions here, so that they agree on what is UTF-8 and what is not.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kav::kavcheck {

// Appends the UTF-8 bytes of Unicode character `code` (U+0000 to U+10FFFF): one to four.
void appendUtf8(std::string& out, char32_t code);

// The character that UTF-8 `text` holds at `*at` (below text.size()), and `*at` moved past it.
// Nothing, and `*at` moved one byte on, for a byte that starts no character in UTF-8's shortest
// form: a continuation byte, a lead byte without its continuation bytes, a longer form than
// UTF-8's own, a surrogate (U+D800 to U+DFFF) or a code beyond U+10FFFF. A caller spells each
// such byte as it must (a "?" for each, as Windows' ANSI calls do, or takes the text for no
// UTF-8 at all).
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t* at);

}  // namespace kav::kavcheck
