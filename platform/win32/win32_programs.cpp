#include "platform/win32/win32_programs.h"

#include <vector>

namespace kav::win32 {

namespace {

constexpr DWORD kCloseWaitMs = 3000;  // how long a program may take to close its windows
constexpr DWORD kEndWaitMs = 2000;    // how long the system may take to end it

BOOL CALLBACK closeWindowOfProcess(HWND hwnd, LPARAM processId) {
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == static_cast<DWORD>(processId) && IsWindowVisible(hwnd)) {
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

}  // namespace

StartedPrograms::~StartedPrograms() {
  // The programs go on running; only our handles on them go.
  for (auto& entry : processes_) CloseHandle(entry.second.hProcess);
}

int StartedPrograms::start(const std::string& path, const std::string& directory,
                           const std::string& arguments) {
  // The command line is the program's path in quotes, as Explorer starts it, then the arguments.
  std::string commandLine = std::string(1, '"') + path + '"';
  if (!arguments.empty()) commandLine.append(" ").append(arguments);
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(path.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
    return 0;
  }
  CloseHandle(process.hThread);
  // The started program's windows may come to the front of ours.
  AllowSetForegroundWindow(process.dwProcessId);
  const int number = next_++;
  processes_.emplace_back(number, process);
  return number;
}

std::vector<std::pair<int, PROCESS_INFORMATION>>::iterator StartedPrograms::find(int started) {
  auto found = processes_.begin();
  while (found != processes_.end() && found->first != started) ++found;
  return found;
}

bool StartedPrograms::running(int started) {
  const auto found = find(started);
  return found != processes_.end() &&
         WaitForSingleObject(found->second.hProcess, 0) == WAIT_TIMEOUT;
}

void StartedPrograms::end(int started) {
  const auto found = find(started);
  if (found == processes_.end()) return;
  const PROCESS_INFORMATION process = found->second;
  processes_.erase(found);
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
    EnumWindows(&closeWindowOfProcess, static_cast<LPARAM>(process.dwProcessId));
    if (WaitForSingleObject(process.hProcess, kCloseWaitMs) == WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 0);
      WaitForSingleObject(process.hProcess, kEndWaitMs);
    }
  }
  CloseHandle(process.hProcess);
}

}  // namespace kav::win32
