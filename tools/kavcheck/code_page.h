// The ANSI code page a disc is checked in: the one of the machine that will show the menu.
//
// The launcher reads its menus, and Windows' ANSI calls give it the disc's names, as bytes of
// the system's ANSI code page. kavcheck compares the names it lists on this machine with a
// menu's bytes in that code page, walks them by whole characters (the platform's lead-byte rule,
// formats/ansi_chars.h) and shows them to a person in UTF-8.
//
// The code pages: the Windows ANSI code pages 874 (Thai), 932 (Japanese), 936 (Simplified
// Chinese), 949 (Korean), 950 (Traditional Chinese) and 1250 to 1258 (Central European,
// Cyrillic, Western, Greek, Turkish, Hebrew, Arabic, Baltic, Vietnamese). On Windows the
// machine's own ANSI code page is taken too, whichever it is.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "formats/ansi_chars.h"

namespace kav::kavcheck {

class CodePage {
 public:
  // Windows-1252.
  CodePage();
  // `number` must be one that `known` accepts.
  explicit CodePage(int number);

  // True when the code page can be checked here: one of the list above (on Windows: any code
  // page the system has).
  static bool known(int number);
  // The code page a check takes when none is asked for: on Windows the system's ANSI code page,
  // elsewhere 1252.
  static int machineDefault();

  int number() const { return number_; }
  // "Windows-1252", "code page 932".
  std::string name() const;

  bool isLeadByte(unsigned char byte) const;
  // The lead-byte rule for formats/ansi_chars.h and the menu rules; empty in a single-byte code
  // page.
  const LeadBytePredicate& leadBytes() const { return leadBytes_; }

  // Text of the code page as UTF-8; a byte or pair of bytes that is no character becomes U+FFFD.
  std::string toUtf8(std::string_view text) const;
  // UTF-8 text in the code page, "?" for each character it lacks and for each byte that is no
  // UTF-8; `*exact` (when given) is false when a "?" was put in.
  std::string fromUtf8(std::string_view text, bool* exact = nullptr) const;
  // A name of this machine's file system (UTF-8 elsewhere, UTF-16 on Windows) as Windows' ANSI
  // calls spell it: fromUtf8's rule.
  std::string spell(const std::filesystem::path& name, bool* exact = nullptr) const;

  // The name with each character as its capital, as Windows compares file names (the name
  // becomes Unicode and the file system compares capitals): names that Windows takes for the
  // same name give the same text. A character whose capital the code page lacks is kept.
  std::string capitals(std::string_view name) const;
  bool sameName(std::string_view a, std::string_view b) const {
    return capitals(a) == capitals(b);
  }

  // The first character of `text` that no Windows file name holds (formats/windows_names.h),
  // a trail byte never taken for one; 0 when there is none.
  char characterNoNameHolds(std::string_view text) const;

 private:
  // Appends Unicode character `code` as the code page spells it, or "?" (and `*allSpelt` made
  // false) when it lacks it.
  void appendSpelt(char32_t code, std::string& out, bool* allSpelt) const;

  struct Tables;
  int number_ = 1252;
  LeadBytePredicate leadBytes_;
  std::shared_ptr<const Tables> tables_;
};

// The capital of a Unicode character as Windows' file systems compare names (Latin, Greek,
// Cyrillic, full-width Latin letters); every other character is its own.
char32_t nameCapital(char32_t code);

}  // namespace kav::kavcheck
