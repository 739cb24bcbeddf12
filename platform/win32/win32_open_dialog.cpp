#include "platform/win32/win32_open_dialog.h"

#include <ole2.h>
#include <commdlg.h>

#include <vector>

#include "platform/win32/system_library.h"

namespace kav::win32 {

namespace {

using GetOpenFileNameAFunction = BOOL(WINAPI*)(LPOPENFILENAMEA);

GetOpenFileNameAFunction openFileName() {
  // comdlg32.dll is no DLL Windows always loads from its own directory: by full path, once.
  static const GetOpenFileNameAFunction function = [] {
    // The dialog's view of the folders takes drag and drop, which needs OLE on this thread
    // (the program starts COM alone, win32_services.cpp).
    OleInitialize(nullptr);
    return systemFunction<GetOpenFileNameAFunction>(loadSystemLibrary("comdlg32.dll"),
                                                    "GetOpenFileNameA");
  }();
  return function;
}

}  // namespace

std::optional<std::string> runOpenDialog(HWND owner, const FileChoice& choice) {
  GetOpenFileNameAFunction open = openFileName();
  if (open == nullptr) return std::nullopt;
  // "description\0patterns\0 ... \0\0"
  std::string filter;
  for (const auto& entry : choice.filters) {
    filter += entry.first;
    filter += '\0';
    filter += entry.second;
    filter += '\0';
  }
  filter += '\0';
  // Room for any path Windows' ANSI functions give.
  std::vector<char> file(32768, '\0');
  OPENFILENAMEA dialog = {};
  // The size of the structure as Windows NT 4 knew it works on every version from XP on.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = choice.filters.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = choice.initialDirectory.empty() ? nullptr : choice.initialDirectory.c_str();
  dialog.lpstrTitle = choice.title.empty() ? nullptr : choice.title.c_str();
  // The current directory stays the program's: the first-use flag file lives there.
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
  if (!open(&dialog)) return std::nullopt;
  return std::string(file.data());
}

}  // namespace kav::win32
