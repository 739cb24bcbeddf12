// The code page a disc is checked in. See code_page.h.
//
// Characters are turned into Unicode and back by the system's own tables: Windows' own on
// Windows (formats/ansi_code_page.h), the C library's iconv elsewhere. A
// character is spelt in the code page only when its bytes turn back into it (no best-fit
// spelling, as Windows' ANSI calls give a name they cannot spell with "?").
#include "tools/kavcheck/code_page.h"

#include <array>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "formats/windows_names.h"
#include "tools/kavcheck/report.h"
#include "tools/kavcheck/utf8.h"

#ifdef _WIN32
#include "formats/ansi_code_page.h"
#else
#include <iconv.h>
#endif

namespace kav::kavcheck {

namespace {

constexpr int kKnown[] = {874, 932, 936, 949, 950, 1250, 1251, 1252,
                          1253, 1254, 1255, 1256, 1257, 1258};

// One character of the code page and Unicode, through the system's tables.
class Converter {
 public:
  explicit Converter(int number) : number_(number) {
#ifndef _WIN32
    const std::string name = number == 874 ? "WINDOWS-874" : "CP" + std::to_string(number);
    decoder_ = iconv_open("UTF-32LE", name.c_str());
    encoder_ = iconv_open(name.c_str(), "UTF-32LE");
#endif
  }
  ~Converter() {
#ifndef _WIN32
    if (decoder_ != reinterpret_cast<iconv_t>(-1)) iconv_close(decoder_);
    if (encoder_ != reinterpret_cast<iconv_t>(-1)) iconv_close(encoder_);
#endif
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The one character that `bytes` (one, or a lead and a trail byte) spell; nothing when they
  // spell none or more than one.
  std::optional<char32_t> decode(std::string_view bytes) const {
#ifdef _WIN32
    return win32::decodeCharacter(number_, bytes);
#else
    const std::string out = run(decoder_, std::string(bytes));
    if (out.size() != 4) return std::nullopt;
    return static_cast<char32_t>(static_cast<unsigned char>(out[0])) |
           static_cast<char32_t>(static_cast<unsigned char>(out[1])) << 8 |
           static_cast<char32_t>(static_cast<unsigned char>(out[2])) << 16 |
           static_cast<char32_t>(static_cast<unsigned char>(out[3])) << 24;
#endif
  }

  // The bytes that spell `code`; empty when the code page lacks it.
  std::string encode(char32_t code) const {
#ifdef _WIN32
    return win32::encodeCharacter(number_, code);
#else
    std::string in(4, '\0');
    for (int i = 0; i < 4; ++i) in[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
    return run(encoder_, in);
#endif
  }

  bool usable() const {
#ifdef _WIN32
    return win32::codePageInstalled(number_);
#else
    return decoder_ != reinterpret_cast<iconv_t>(-1) && encoder_ != reinterpret_cast<iconv_t>(-1);
#endif
  }

 private:
#ifndef _WIN32
  // All of `in` through `cd`, its state flushed and reset; empty when any of it fails.
  static std::string run(iconv_t cd, std::string in) {
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
    char buffer[32];
    char* inBytes = in.data();
    std::size_t inLeft = in.size();
    char* outBytes = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t converted = iconv(cd, &inBytes, &inLeft, &outBytes, &outLeft);
    // A code page that combines characters (1258) keeps the last one back until flushed.
    const std::size_t flushed = iconv(cd, nullptr, nullptr, &outBytes, &outLeft);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (converted == static_cast<std::size_t>(-1) || flushed == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
      return std::string();
    }
    return std::string(buffer, static_cast<std::size_t>(outBytes - buffer));
  }
  iconv_t decoder_ = reinterpret_cast<iconv_t>(-1);
  iconv_t encoder_ = reinterpret_cast<iconv_t>(-1);
#endif
  int number_;
};

bool leadByteOf(int number, unsigned char byte) {
#ifdef _WIN32
  return win32::isLeadByteIn(number, byte);
#else
  return isLeadByteOfCodePage(number, byte);
#endif
}

}  // namespace

// What the system's tables say, remembered: a check asks about the same few characters again
// and again.
struct CodePage::Tables {
  explicit Tables(int number) : converter(number) {}
  Converter converter;
  mutable std::mutex mutex;
  mutable std::unordered_map<std::string, std::optional<char32_t>> decoded;
  mutable std::unordered_map<char32_t, std::string> encoded;

  std::optional<char32_t> decode(std::string_view bytes) const {
    std::lock_guard<std::mutex> lock(mutex);
    const std::string key(bytes);
    auto found = decoded.find(key);
    if (found != decoded.end()) return found->second;
    return decoded[key] = converter.decode(bytes);
  }
  // The bytes of `code`, only when they turn back into it: empty when the code page lacks it.
  std::string encode(char32_t code) const {
    {
      std::lock_guard<std::mutex> lock(mutex);
      auto found = encoded.find(code);
      if (found != encoded.end()) return found->second;
    }
    std::string bytes = converter.encode(code);
    if (!bytes.empty() && (bytes.size() > 2 || decode(bytes) != std::optional<char32_t>(code))) {
      bytes.clear();
    }
    std::lock_guard<std::mutex> lock(mutex);
    return encoded[code] = bytes;
  }
};

char32_t nameCapital(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c < 0x80) return c;
  // Latin-1: the small letters but the division sign; y diaeresis.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A: pairs of capital and small, the capital first, but in 0x139 to 0x148 and
  // 0x179 to 0x17E, where the small one comes second after an odd capital.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    return (c & 1) != 0 ? c - 1 : c;
  }
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    return (c & 1) == 0 ? c - 1 : c;
  }
  if (c == 0x131) return 'I';
  // Latin Extended-B: the letters of the code pages (f hook, o and u horn).
  if (c == 0x192) return 0x191;
  if (c == 0x1A1) return 0x1A0;
  if (c == 0x1B0) return 0x1AF;
  // Greek.
  if (c >= 0x3B1 && c <= 0x3C1) return c - 0x20;
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3C3 && c <= 0x3CB) return c - 0x20;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  // Cyrillic.
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c == 0x491) return 0x490;
  // Full-width Latin letters.
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  return c;
}

CodePage::CodePage() : CodePage(1252) {}

CodePage::CodePage(int number) : number_(number) {
  tables_ = std::make_shared<const Tables>(number);
  bool doubleByte = false;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (isLeadByte(static_cast<unsigned char>(byte))) doubleByte = true;
  }
  if (doubleByte) {
    leadBytes_ = [number](unsigned char byte) { return leadByteOf(number, byte); };
  }
}

bool CodePage::known(int number) {
  for (const int known : kKnown) {
    if (known == number) return Converter(number).usable();
  }
#ifdef _WIN32
  return number == win32::systemAnsiCodePage() && Converter(number).usable();
#else
  return false;
#endif
}

int CodePage::machineDefault() {
#ifdef _WIN32
  const int number = win32::systemAnsiCodePage();
  return known(number) ? number : 1252;
#else
  return 1252;
#endif
}

std::string CodePage::name() const {
  return number_ == 1252 ? std::string("Windows-1252") : "code page " + std::to_string(number_);
}

bool CodePage::isLeadByte(unsigned char byte) const { return leadByteOf(number_, byte); }

std::string CodePage::toUtf8(std::string_view text) const {
  if (number_ == 1252) return windows1252ToUtf8(std::string(text));
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = nextCharacter(text, at, leadBytes_);
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      const std::optional<char32_t> code = tables_->decode(text.substr(at, next - at));
      appendUtf8(out, code ? *code : 0xFFFD);
      // A lead byte before a byte that is no trail byte (the closing quote after a name cut
      // after its lead byte) is a character by itself: the byte after it is read on its own.
      if (!code && next - at == 2) {
        at += 1;
        continue;
      }
    }
    at = next;
  }
  return out;
}

std::string CodePage::fromUtf8(std::string_view text, bool* exact) const {
  if (number_ == 1252) return utf8ToWindows1252Marked(std::string(text), exact);
  std::string out;
  out.reserve(text.size());
  bool allSpelt = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> code = nextUtf8(text, &at);
    if (code) {
      appendSpelt(*code, out, &allSpelt);
    } else {
      out += '?';  // a byte that is no UTF-8
      allSpelt = false;
    }
  }
  if (exact != nullptr) *exact = allSpelt;
  return out;
}

void CodePage::appendSpelt(char32_t code, std::string& out, bool* allSpelt) const {
  if (code < 0x80) {
    out += static_cast<char>(code);
    return;
  }
  const std::string bytes = tables_->encode(code);
  if (bytes.empty()) {
    out += '?';
    *allSpelt = false;
  } else {
    out += bytes;
  }
}

std::string CodePage::spell(const std::filesystem::path& name, bool* exact) const {
#ifdef _WIN32
  // The name as UTF-16 to the code page, "?" for each character it lacks (and for a lone
  // surrogate), as Windows' ANSI calls spell it without a best fit.
  const std::wstring& wide = name.native();
  std::string out;
  bool allSpelt = true;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t code = wide[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(wide[i + 1]) - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code < 0xE000) {
      out += '?';
      allSpelt = false;
      continue;
    }
    appendSpelt(code, out, &allSpelt);
  }
  if (exact != nullptr) *exact = allSpelt;
  return out;
#else
  return fromUtf8(name.native(), exact);
#endif
}

std::string CodePage::capitals(std::string_view name) const {
  if (number_ == 1252) return fileNameCapitals(name);
  std::string out;
  out.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t next = nextCharacter(name, at, leadBytes_);
    const std::string_view character = name.substr(at, next - at);
    at = next;
    const unsigned char byte = static_cast<unsigned char>(character[0]);
    if (byte < 0x80) {
      out += static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte);
      continue;
    }
    const std::optional<char32_t> code = tables_->decode(character);
    const char32_t capital = code ? nameCapital(*code) : 0;
    const std::string bytes = code && capital != *code ? tables_->encode(capital) : std::string();
    out += bytes.empty() ? std::string(character) : bytes;
  }
  return out;
}

char CodePage::characterNoNameHolds(std::string_view text) const {
  for (std::size_t at = 0; at < text.size(); at = nextCharacter(text, at, leadBytes_)) {
    if (nextCharacter(text, at, leadBytes_) != at + 1) continue;
    const char c = text[at];
    if (neverInFileName(c)) {
      return c;
    }
  }
  return 0;
}

}  // namespace kav::kavcheck
