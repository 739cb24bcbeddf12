// kavcheck's report forms. See report.h.
#include "tools/kavcheck/report.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "tools/kavcheck/code_page.h"
#include "tools/kavcheck/utf8.h"

namespace kav::kavcheck {

namespace {

// Unicode code points of the bytes 0x80 to 0x9F in Windows-1252; 0 where it has none.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) are the C1
// controls of the same number, as Windows converts them, so a name holding one is found.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Text from the disc (in the code page checked) for a person, as UTF-8; control bytes as \xNN,
// so that no name or text can end a report line, start one or steer the terminal.
std::string forConsole(const CodePage& codePage, const std::string& text) {
  return escapeControls(codePage.toUtf8(text));
}

// Text of this machine (the folder as given, UTF-8): as it is but for its control bytes.
std::string nativeForConsole(const std::string& text) { return escapeControls(text); }

// Text of this machine for the JSON document, which is UTF-8: as it is (a byte that is no UTF-8
// is replaced when the document is written).
std::string nativeForJson(const std::string& text) { return text; }

// The document as text: the JSON writer escapes the control bytes below 0x20, and DEL (which
// can only stand inside a string there) is escaped the same way, so that no byte of the
// document steers a terminal.
std::string jsonText(const nlohmann::json& document) {
  const std::string dumped =
      document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string text;
  text.reserve(dumped.size());
  for (const char c : dumped) {
    if (c == '\x7F') {
      text += "\\u007f";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::string escapeControls(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // A C1 control (U+0080 to U+009F, two bytes of UTF-8) is shown by its number too.
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;
    const unsigned char shown = c1 ? next : byte;
    if (byte < 0x20 || byte == 0x7F || c1) {
      out += "\\x";
      out += kHex[shown >> 4];
      out += kHex[shown & 0x0F];
      if (c1) ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string windows1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    char32_t code = byte;
    if (byte >= 0x80 && byte <= 0x9F) code = kHighControls[byte - 0x80];
    appendUtf8(out, code);
  }
  return out;
}

std::string utf8ToWindows1252Marked(const std::string& text, bool* exact) {
  std::string out;
  out.reserve(text.size());
  bool allSpelt = true;
  for (std::size_t at = 0; at < text.size();) {
    // A byte that starts no character of UTF-8 is one "?", as is a character the code page
    // lacks.
    const std::optional<char32_t> decoded = nextUtf8(text, &at);
    if (!decoded) {
      out += '?';
      allSpelt = false;
      continue;
    }
    const char32_t code = *decoded;
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      out += static_cast<char>(code);
      continue;
    }
    const char32_t* high = std::find(std::begin(kHighControls), std::end(kHighControls), code);
    if (high == std::end(kHighControls)) {
      out += '?';
      allSpelt = false;
      continue;
    }
    out += static_cast<char>(0x80 + (high - std::begin(kHighControls)));
  }
  if (exact != nullptr) *exact = allSpelt;
  return out;
}

std::optional<std::string> utf8ToWindows1252(const std::string& text) {
  bool exact = false;
  std::string out = utf8ToWindows1252Marked(text, &exact);
  if (!exact) return std::nullopt;
  return out;
}

std::string textReport(const CheckResult& result) {
  if (result.cannotRun) return "kavcheck: " + nativeForConsole(*result.cannotRun) + "\n";
  const Report& report = result.report;
  const CodePage codePage(report.codePage);
  auto forConsole = [&codePage](const std::string& text) {
    return kavcheck::forConsole(codePage, text);
  };
  std::string out = "kavcheck: " + nativeForConsole(report.folder) + ": ";
  out += report.rootKnown ? "the disc's root" : "the launcher's folder (no autorun.inf)";
  if (report.rootKnown && !report.programDirectory.empty()) {
    out += ", the launcher's folder " + forConsole(report.programDirectory);
  }
  out += "\n";

  std::size_t nextMenu = 0;
  auto headings = [&](std::size_t index) {
    while (nextMenu < report.menus.size() && report.menus[nextMenu].firstFinding <= index) {
      const MenuSummary& menu = report.menus[nextMenu++];
      out += "menu " + forConsole(menu.file) + ": " +
             (!menu.read ? std::string("not read")
                         : std::to_string(menu.buttons) +
                               (menu.buttons == 1 ? " button" : " buttons"));
      if (menu.startMenu) out += ", the start menu";
      if (!menu.reachedFrom.empty()) {
        out += ", reached from ";
        for (std::size_t i = 0; i < menu.reachedFrom.size(); ++i) {
          out += (i == 0 ? "" : ", ") + forConsole(menu.reachedFrom[i]);
        }
      }
      out += "\n";
    }
  };
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    headings(i);
    const Finding& finding = report.findings[i];
    out += forConsole(finding.file);
    if (finding.line > 0) out += ":" + std::to_string(finding.line);
    out += std::string(": ") + severityName(finding.severity) + " [" + finding.check + "]: " +
           forConsole(finding.message) + "\n";
  }
  headings(report.findings.size());

  const int errors = report.count(Severity::Error);
  const int warnings = report.count(Severity::Warning);
  const int notes = report.count(Severity::Note);
  out += "kavcheck: " + std::to_string(report.menus.size()) +
         (report.menus.size() == 1 ? " menu, " : " menus, ") + std::to_string(errors) +
         (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
         (warnings == 1 ? " warning, " : " warnings, ") + std::to_string(notes) +
         (notes == 1 ? " note" : " notes") + "\n";
  return out;
}

std::string jsonReport(const CheckResult& result) {
  using nlohmann::json;
  json document;
  document["folder"] = nativeForJson(result.report.folder);
  if (result.cannotRun) {
    document["cannotRun"] = nativeForJson(*result.cannotRun);
    document["exitCode"] = exitCode(result);
    return jsonText(document);
  }
  const Report& report = result.report;
  const CodePage codePage(report.codePage);
  auto fromDisc = [&codePage](const std::string& text) { return codePage.toUtf8(text); };
  document["discRoot"] = report.rootKnown;
  document["programDirectory"] = fromDisc(report.programDirectory);
  json menus = json::array();
  for (const MenuSummary& menu : report.menus) {
    json reachedFrom = json::array();
    for (const std::string& from : menu.reachedFrom) reachedFrom.push_back(fromDisc(from));
    menus.push_back({{"file", fromDisc(menu.file)},
                     {"startMenu", menu.startMenu},
                     {"read", menu.read},
                     {"buttons", menu.buttons},
                     {"reachedFrom", reachedFrom}});
  }
  document["menus"] = menus;
  json findings = json::array();
  for (const Finding& finding : report.findings) {
    findings.push_back({{"severity", severityName(finding.severity)},
                        {"file", fromDisc(finding.file)},
                        {"line", finding.line > 0 ? json(finding.line) : json(nullptr)},
                        {"check", finding.check},
                        {"message", fromDisc(finding.message)}});
  }
  document["findings"] = findings;
  document["errors"] = report.count(Severity::Error);
  document["warnings"] = report.count(Severity::Warning);
  document["notes"] = report.count(Severity::Note);
  document["exitCode"] = exitCode(result);
  return jsonText(document);
}

}  // namespace kav::kavcheck
