// Windows' rules for file names, as the programs meet them on a disc: which names are the same
// name, what Windows does to a path's names before it looks them up, and which names it never
// finds or never writes as a file. The test platform's file system and kavcheck's disc folder
// follow these, so they agree with each other and with Windows.
//
// Names are 8-bit ANSI bytes of the Windows-1252 code page, as the menu files hold them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kav {

// --- Case -------------------------------------------------------------------------------------

// The capital of one Windows-1252 byte as Windows compares file names (the name becomes Unicode
// and the file system compares it through its table of capitals): a to z, the small letters
// 0xE0 to 0xFE but the division sign 0xF7, and the four small letters whose capitals lie at
// 0x80 to 0x9F: s caron 0x9A (0x8A), oe 0x9C (0x8C), z caron 0x9E (0x8E), y diaeresis 0xFF
// (0x9F). Every other byte is its own capital (the multiplication sign 0xD7, sharp s 0xDF,
// micro 0xB5).
char fileNameCapital(char c);
std::string fileNameCapitals(std::string_view name);

// True when Windows takes `a` and `b` for the same file name: equal byte for byte once each
// byte is its capital.
bool sameFileName(std::string_view a, std::string_view b);

// --- Characters no name holds --------------------------------------------------------------------

// No file name on Windows holds one of these: the wildcards "*" and "?", the wildcards '<', '>'
// and '"' of the file-presence test, "|", ":" (after a drive letter it names a stream), and the
// control characters 1 to 31 (CreateFile fails on a name that holds one). A NUL byte ends a name
// instead (nameAnsiCallsRead).
bool neverInFileName(char c);

// The first character of `text` that no file name holds, or 0 when there is none.
char characterNoFileNameHolds(std::string_view text);

// --- What the ANSI functions read --------------------------------------------------------------

// A name as Windows' ANSI functions (CreateFileA, FindFirstFileA, ShellExecuteA...) read it: up
// to its first NUL byte, as they take a C string. "backgrnd.bmp\0junk" opens "backgrnd.bmp".
std::string_view nameAnsiCallsRead(std::string_view text);

// --- A path's names -------------------------------------------------------------------------------

// A name of a path as Windows keeps it before it looks the path up: the last name (`isLast`)
// loses every blank and dot it ends with ("a.txt. " -> "a.txt", "..." -> ""); a name before it
// loses one ending dot unless the character before that dot is a dot too ("art." -> "art",
// "art.." stays, "art " stays). "." and ".." are never trimmed.
std::string keptPathName(const std::string& name, bool isLast);

// The names of a path (after its root) as Windows resolves them: each one kept as keptPathName
// keeps it; a name that is left empty, and ".", are dropped; ".." drops the name before it and
// never leaves the root. `trimmed` (when given) becomes true when a name lost blanks or dots.
std::vector<std::string> resolvedPathNames(const std::vector<std::string>& names,
                                           bool* trimmed = nullptr);

// --- Devices -------------------------------------------------------------------------------------

// True when the file name `name` (no directory) names a device on Windows in any directory:
// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, in any case, also with an extension or
// trailing blanks and dots ("nul.ini", "Con ", "lpt1.txt"). Writing to such a name writes to
// the device, not to a file.
bool isDeviceName(const std::string& name);

}  // namespace kav
