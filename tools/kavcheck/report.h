// kavcheck's two report forms: lines for a person, one JSON document for a program.
#pragma once

#include <optional>
#include <string>

#include "tools/kavcheck/disc_check.h"

namespace kav::kavcheck {

// One line per finding, "FILE:LINE: SEVERITY [CHECK]: MESSAGE" (no ":LINE" for a whole file),
// under a heading line for each menu ("menu FILE: N buttons...", or "not read"), and a closing
// count. A result that cannot run gives one line "kavcheck: REASON". The report is UTF-8: text
// from the disc converted from the code page checked, the folder as it was given. Control bytes
// anywhere are shown as \xNN, so every line is kavcheck's own.
std::string textReport(const CheckResult& result);

// The whole result as one JSON document (UTF-8; text from the disc read in the code page
// checked):
//   {"folder", "discRoot", "programDirectory", "menus": [{"file", "startMenu", "read", "buttons",
//    "reachedFrom": [...]}], "findings": [{"severity", "file", "line" (null for a whole file),
//    "check", "message"}], "errors", "warnings", "notes", "exitCode"}
// and for a result that cannot run {"folder", "cannotRun", "exitCode": 2}. Control bytes and DEL
// are escaped (\u00NN), so no byte of the document steers a terminal.
std::string jsonReport(const CheckResult& result);

// Text with each control byte (0x00 to 0x1F, 0x7F) as \xNN.
std::string escapeControls(const std::string& text);

// Windows-1252 text as UTF-8; the five bytes that code page leaves undefined become U+FFFD.
std::string windows1252ToUtf8(const std::string& text);
// UTF-8 text as Windows-1252; nothing when it is no UTF-8 or holds a character that code page
// lacks (U+0080 to U+009F among them).
std::optional<std::string> utf8ToWindows1252(const std::string& text);
// The same, with "?" for each character the code page lacks and for each byte that is no UTF-8;
// `*exact` (when given) is false when a "?" was put in.
std::string utf8ToWindows1252Marked(const std::string& text, bool* exact);

}  // namespace kav::kavcheck
