// The system's Open dialog (GetOpenFileNameA of comdlg32.dll, loaded on first use by its full
// path in the system directory). Internal to platform/win32/.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <optional>
#include <string>

#include "platform/services.h"

namespace kav::win32 {

// One existing file chosen by the user in the dialog owned by `owner` (may be nullptr): its
// full path in the ANSI code page, or nothing on Cancel or when the dialog cannot be shown.
std::optional<std::string> runOpenDialog(HWND owner, const FileChoice& choice);

}  // namespace kav::win32
