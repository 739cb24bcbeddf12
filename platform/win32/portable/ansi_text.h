// Text rules of the Win32 layer that need no system call: the command line after the program
// name, the directory part of a path, names that cannot name a file.
//
// Portable C++17, so host tests check them. Text is 8-bit ANSI bytes. In a double-byte code
// page (Japanese, Chinese, Korean) the second byte of a character can equal "\" (0x5C); callers
// on Windows pass IsDBCSLeadByte as `isLeadByte` so such a byte is never taken for a
// separator. Without it every byte is a character of its own (see formats/ansi_chars.h).
#pragma once

#include <string>

#include "formats/ansi_chars.h"

namespace kav::win32 {

using kav::LeadBytePredicate;

// The arguments of a full command line as GetCommandLineA gives it: the program name (in double
// quotes, or up to the first blank or tab) and the blanks and tabs after it removed; the rest
// exactly as written.
std::string argumentsOfCommandLine(const std::string& commandLine);

// The directory of `path`: everything before its last "\" (or "/"), keeping the "\" when the
// directory is the root of a drive ("D:\kavrun.exe" -> "D:\"). "." when the path has no
// directory part; "D:" stays "D:" for "D:name" (the drive's current directory).
std::string directoryOfPath(const std::string& path, const LeadBytePredicate& isLeadByte = {});

// True when `path` holds a character that Windows never allows in a file name and that the
// file system treats as a wildcard ("*", "?", and "<", ">", '"'), so the path names no file.
bool containsWildcard(const std::string& path);

}  // namespace kav::win32
