// linkprobe: a link target for the end-to-end tests that shows how it was started.
//
// A GUI-subsystem program without a window. Each run appends one record of two lines, each
// ended by CR LF, to the file whose Windows path is in the environment variable
// KAV_LINKPROBE_OUT (for example Z:\work\main\build\e2e\discs\links\probe.txt):
//   1. its current directory, as GetCurrentDirectoryA gives it;
//   2. its full command line, as GetCommandLineA gives it.
// The record is written with one WriteFile call, so a reader sees whole records; the number of
// records is the number of runs. Exit code 0; 1 without the variable or when the file cannot be
// written.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char outPath[MAX_PATH] = {};
  const DWORD pathLength = GetEnvironmentVariableA("KAV_LINKPROBE_OUT", outPath, MAX_PATH);
  if (pathLength == 0 || pathLength >= MAX_PATH) return 1;

  char directory[MAX_PATH] = {};
  const DWORD directoryLength = GetCurrentDirectoryA(MAX_PATH, directory);
  if (directoryLength == 0 || directoryLength >= MAX_PATH) return 1;

  const std::string record = std::string(directory) + "\r\n" + GetCommandLineA() + "\r\n";
  HANDLE file = CreateFileA(outPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL wrote =
      WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
  return wrote && written == record.size() ? 0 : 1;
}
