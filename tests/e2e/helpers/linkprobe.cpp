// linkprobe: a link target for the end-to-end tests that shows how it was started.
//
// A GUI-subsystem program without a window. It writes two lines, each ended by CR LF, to the
// file whose Windows path is in the environment variable KAV_LINKPROBE_OUT (for example
// Z:\work\main\build\e2e\discs\links\probe.txt):
//   1. its current directory, as GetCurrentDirectoryA gives it;
//   2. its full command line, as GetCommandLineA gives it.
// Then it exits with 0. Without the variable, or when the file cannot be written, it exits
// with 1 and writes nothing.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char outPath[MAX_PATH] = {};
  const DWORD pathLength = GetEnvironmentVariableA("KAV_LINKPROBE_OUT", outPath, MAX_PATH);
  if (pathLength == 0 || pathLength >= MAX_PATH) return 1;

  char directory[MAX_PATH] = {};
  const DWORD directoryLength = GetCurrentDirectoryA(MAX_PATH, directory);
  if (directoryLength == 0 || directoryLength >= MAX_PATH) return 1;

  const std::string report = std::string(directory) + "\r\n" + GetCommandLineA() + "\r\n";
  // Written beside the target and moved into place, so a test never reads half a report.
  const std::string partial = std::string(outPath) + ".partial";
  HANDLE file = CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL wrote = WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written,
                               nullptr);
  CloseHandle(file);
  if (!wrote || written != report.size() ||
      !MoveFileExA(partial.c_str(), outPath, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(partial.c_str());
    return 1;
  }
  return 0;
}
