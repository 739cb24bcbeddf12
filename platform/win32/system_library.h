// Loading a system DLL that Windows does not always load from its own directory (winmm.dll,
// oleacc.dll), and looking up a function that older Windows versions lack. Internal to
// platform/win32/.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace kav::win32 {

// The DLL `name` ("winmm.dll") by its full path in the system directory, so that one of that
// name beside the program (on the disc) or in the current directory is never used; the DLLs it
// needs are looked for from the system directory too. nullptr when it cannot be loaded.
inline HMODULE loadSystemLibrary(const char* name) {
  char systemDirectory[MAX_PATH + 1] = {};
  const UINT length = GetSystemDirectoryA(systemDirectory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::string path(systemDirectory, length);
  if (path.back() != '\\') path += '\\';
  path += name;
  if (HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
    return module;
  }
  return LoadLibraryA(path.c_str());
}

// The function `name` of the loaded DLL `module`, as the function pointer type `Function`;
// nullptr when the DLL (module nullptr) or the function is not there.
template <class Function>
Function systemFunction(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace kav::win32
