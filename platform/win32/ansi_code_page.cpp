// Windows' own tables of its ANSI code pages. See formats/ansi_code_page.h.
#include "formats/ansi_code_page.h"

#include <windows.h>

namespace kav::win32 {

int systemAnsiCodePage() { return static_cast<int>(GetACP()); }

bool codePageInstalled(int codePage) {
  return codePage > 0 && IsValidCodePage(static_cast<UINT>(codePage)) != FALSE;
}

bool isLeadByteIn(int codePage, unsigned char byte) {
  return IsDBCSLeadByteEx(static_cast<UINT>(codePage), byte) != FALSE;
}

std::optional<char32_t> decodeCharacter(int codePage, std::string_view bytes) {
  wchar_t wide[4];
  const int length = MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS,
                                         bytes.data(), static_cast<int>(bytes.size()), wide, 4);
  if (length == 1) return static_cast<char32_t>(wide[0]);
  if (length == 2 && wide[0] >= 0xD800 && wide[0] < 0xDC00 && wide[1] >= 0xDC00 &&
      wide[1] < 0xE000) {
    return 0x10000 + ((static_cast<char32_t>(wide[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(wide[1]) - 0xDC00);
  }
  return std::nullopt;
}

std::string encodeCharacter(int codePage, char32_t code) {
  wchar_t wide[2];
  int length = 1;
  if (code >= 0x10000) {
    wide[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    wide[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    length = 2;
  } else {
    wide[0] = static_cast<wchar_t>(code);
  }
  char bytes[8];
  BOOL usedDefault = FALSE;
  const int written = WideCharToMultiByte(static_cast<UINT>(codePage), WC_NO_BEST_FIT_CHARS,
                                          wide, length, bytes, sizeof bytes, nullptr,
                                          &usedDefault);
  if (written <= 0 || usedDefault) return std::string();
  return std::string(bytes, static_cast<std::size_t>(written));
}

}  // namespace kav::win32
