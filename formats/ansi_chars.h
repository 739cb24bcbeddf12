// Walking 8-bit ANSI text by whole characters.
//
// In a double-byte code page (Japanese 932, Simplified Chinese 936, Korean 949, Traditional
// Chinese 950) a lead byte and the byte after it, the trail byte, form one character. A trail
// byte can have the value of "\" (0x5C) or of an ASCII letter, so a rule that looks for such a
// character, or counts characters, must step over whole characters. Which bytes lead is the
// system's ANSI code page's business: callers pass the platform's predicate
// (Services::isLeadByte, see leadBytesOf); an empty predicate means a single-byte code page.
//
// A lead byte at the very end of a text, with no byte after it, is a character by itself.
// Positions and lengths are byte offsets into the text.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace kav {

// True when `byte` is the first byte of a two-byte character in the code page in use.
using LeadBytePredicate = std::function<bool(unsigned char byte)>;

// The lead bytes of Windows' ANSI code pages: 0x81 to 0x9F and 0xE0 to 0xFC in 932 (Japanese),
// 0x81 to 0xFE in 936, 949 and 950; none in any other (single-byte) code page.
bool isLeadByteOfCodePage(int codePage, unsigned char byte);

// The position of the character after the one that starts at `at` (at < text.size()).
std::size_t nextCharacter(std::string_view text, std::size_t at,
                          const LeadBytePredicate& isLeadByte);

// The position of the last character of `text` that is one of the single-byte `characters`,
// or npos when there is none. A trail byte is never such a character.
std::size_t lastCharacterIn(std::string_view text, std::string_view characters,
                            const LeadBytePredicate& isLeadByte);

// The length in bytes of the first `count` characters of `text`; all of it when it holds
// fewer.
std::size_t lengthOfFirstCharacters(std::string_view text, std::size_t count,
                                    const LeadBytePredicate& isLeadByte);

// The position where the last `count` characters of `text` start; 0 when it holds fewer.
std::size_t startOfLastCharacters(std::string_view text, std::size_t count,
                                  const LeadBytePredicate& isLeadByte);

}  // namespace kav
