// Windows' own tables of its ANSI code pages, one character at a time, for code that must not
// include <windows.h> (kavcheck's code pages, tools/kavcheck/code_page.h). Only the Windows
// build has them (platform/win32/ansi_code_page.cpp); elsewhere the C library's iconv stands in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kav::win32 {

// The system's ANSI code page (GetACP).
int systemAnsiCodePage();

// True when the system has the code page's tables (IsValidCodePage).
bool codePageInstalled(int codePage);

// True when `byte` leads a two-byte character in the code page (IsDBCSLeadByteEx).
bool isLeadByteIn(int codePage, unsigned char byte);

// The one character that `bytes` spell in the code page; nothing when they spell none or more
// than one (MultiByteToWideChar, invalid characters refused).
std::optional<char32_t> decodeCharacter(int codePage, std::string_view bytes);

// The bytes that spell `code` in the code page; empty when it lacks the character
// (WideCharToMultiByte without a best fit).
std::string encodeCharacter(int codePage, char32_t code);

}  // namespace kav::win32
