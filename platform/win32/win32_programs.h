// Programs this program starts (CreateProcessA) and may end again. Internal to platform/win32/.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace kav::win32 {

class StartedPrograms {
 public:
  StartedPrograms() = default;
  ~StartedPrograms();
  StartedPrograms(const StartedPrograms&) = delete;
  StartedPrograms& operator=(const StartedPrograms&) = delete;

  // See Services::startProgram, programRunning and endStartedProgram.
  int start(const std::string& path, const std::string& directory, const std::string& arguments);
  bool running(int started);
  void end(int started);

 private:
  std::vector<std::pair<int, PROCESS_INFORMATION>> processes_;  // by number, rising
  std::vector<std::pair<int, PROCESS_INFORMATION>>::iterator find(int started);
  int next_ = 1;
};

}  // namespace kav::win32
