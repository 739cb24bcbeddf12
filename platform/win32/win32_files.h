// Whole files and file presence with the ANSI file functions. Internal to platform/win32/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/whole_files.h"
#include "platform/services.h"

namespace kav::win32 {

// The largest file readWholeFile reads (formats/whole_files.h).
using kav::kMaxWholeFileBytes;

// The name of the ordinary file `path` names (FindFirstFileA's cFileName, or, when
// GetFileAttributesA alone tells that the path's last name can only be the file's own, that
// name as the path spells it: the same but for case); empty for a missing file, a directory, a hidden or system
// file, and a path with wildcards.
std::string presentFileName(const std::string& path);
// The size and last-write time of the file `path` names (one GetFileAttributesExA); nothing
// for a directory, no file and a path with wildcards.
std::optional<FileStamp> fileStamp(const std::string& path);

// Every byte of the file, or nothing when it cannot be opened or read, or is larger than
// kMaxWholeFileBytes. Others may read the file meanwhile, nobody may write it.
std::optional<std::string> readWholeFile(const std::string& path);

// Creates or replaces `path` with exactly `bytes`: writes a temporary file in the same
// directory, flushes it, then moves it over the old file. On any failure the temporary file is
// deleted, the old file is left as it was, and the result is false. A read-only file is not
// replaced.
bool writeWholeFile(const std::string& path, const std::string& bytes);

}  // namespace kav::win32
