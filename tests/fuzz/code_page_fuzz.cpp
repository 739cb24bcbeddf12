// Fuzz target for kavcheck's code pages: any bytes as a name in each ANSI code page it knows.
//
// Invariants: a name's UTF-8 form is valid UTF-8 and, in a single-byte code page, spells back to
// the same bytes when the code page has every character; capitals keep the length of a name and
// are their own capitals; two names that differ only in case are the same name both ways round.
// libFuzzer runs it with -DKAV_FUZZ=ON; every test run replays the corpus.
#include <cstdint>
#include <optional>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "tools/kavcheck/code_page.h"
#include "tools/kavcheck/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  using kav::kavcheck::CodePage;
  for (const int number : {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256,
                           1257, 1258}) {
    const CodePage codePage(number);
    const std::string utf8 = codePage.toUtf8(bytes);
    for (std::size_t at = 0; at < utf8.size();) {
      FUZZ_CHECK(kav::kavcheck::nextUtf8(utf8, &at).has_value());
    }
    bool exact = false;
    const std::string back = codePage.fromUtf8(utf8, &exact);
    // A single-byte code page spells each character it has with one byte (a double-byte one
    // may have two spellings of a character).
    const bool singleByte = number == 874 || number >= 1250;
    if (singleByte && utf8.find("\xEF\xBF\xBD") == std::string::npos) {
      FUZZ_CHECK(exact && back == bytes);
    }
    const std::string capitals = codePage.capitals(bytes);
    FUZZ_CHECK(capitals.size() == bytes.size());
    FUZZ_CHECK(codePage.capitals(capitals) == capitals);
    FUZZ_CHECK(codePage.sameName(bytes, capitals) && codePage.sameName(capitals, bytes));
  }
  return 0;
}
