// Implements presentFileName, fileStamp, readWholeFile and writeWholeFile with
// GetFileAttributesA, GetFileAttributesExA, FindFirstFileA, CreateFileA,
// ReadFile/WriteFile, GetTempFileNameA and MoveFileExA.
#include "platform/win32/win32_files.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/services.h"
#include "platform/win32/portable/ansi_text.h"

namespace kav::win32 {

namespace {

bool isLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

// Closes a file handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  // Closes now; false when closing failed (for a written file: the data may not be on disk).
  bool close() {
    const bool closed = CloseHandle(handle_) != FALSE;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// The last name of `path`: what follows its last "\", "/" or drive ":", walking whole
// characters of the ANSI code page.
std::string fileNameOfPath(const std::string& path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (isLeadByte(byte) && i + 1 < path.size()) {
      ++i;
    } else if (byte == '\\' || byte == '/' || byte == ':') {
      start = i + 1;
    }
  }
  return path.substr(start);
}

bool writeAll(HANDLE file, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const std::size_t rest = bytes.size() - written;
    const DWORD chunk = rest > (1u << 20) ? (1u << 20) : static_cast<DWORD>(rest);
    DWORD done = 0;
    if (!WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0) {
      return false;
    }
    written += done;
  }
  return true;
}

}  // namespace

std::string presentFileName(const std::string& path) {
  if (path.empty() || containsWildcard(path)) return std::string();
  constexpr DWORD kNotOrdinary =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  // The quick answers, without a directory search: a file that is not there (a button without
  // a hover image, a sound the disc does not have); and a file that is, named by a last name
  // that can only be its own (no "~", so no generated short name; no trailing dot or blank,
  // which Windows drops; no stream, no device): that name, as the path spells it. Any other case is left to the
  // search, which gives the file's own name.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
  } else {
    if ((attributes & kNotOrdinary) != 0) return std::string();
    const std::string name = fileNameOfPath(path);
    if (!name.empty() && name.find('~') == std::string::npos && name.back() != '.' &&
        name.back() != ' ' && path.find(':', 2) == std::string::npos && !isDeviceName(name)) {
      return name;
    }
  }
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::string();
  FindClose(search);
  if ((found.dwFileAttributes & kNotOrdinary) != 0) return std::string();
  return found.cFileName;
}

std::optional<FileStamp> fileStamp(const std::string& path) {
  if (path.empty() || containsWildcard(path)) return std::nullopt;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  return FileStamp{(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                   (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                       data.ftLastWriteTime.dwLowDateTime};
}

std::optional<std::string> readWholeFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return std::nullopt;
  // A device name ("COM1", "CON" in any directory) opens a device, whose read could wait
  // forever: only files on a disk are read.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > kMaxWholeFileBytes) {
    return std::nullopt;
  }
  // Straight into the result, asking for one byte more than the size seen above: a read that
  // gives fewer bytes than asked has met the end, so a file read whole costs one ReadFile. A file
  // that grew meanwhile is read on to its end, and never beyond the limit.
  std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
  std::size_t held = 0;
  for (;;) {
    const std::size_t room = bytes.size() - held;
    const DWORD wanted = room > (1u << 20) ? (1u << 20) : static_cast<DWORD>(room);
    DWORD done = 0;
    if (!ReadFile(file.get(), &bytes[held], wanted, &done, nullptr)) return std::nullopt;
    held += done;
    if (done < wanted) break;
    if (held == bytes.size()) {
      if (held > kMaxWholeFileBytes) return std::nullopt;
      bytes.resize(held + 64 * 1024);  // the file grew: room for more
    }
  }
  if (held > kMaxWholeFileBytes) return std::nullopt;
  bytes.resize(held);
  return bytes;
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
  if (path.empty() || containsWildcard(path)) return false;
  // A device name would write to the device; a path ending in a separator names a directory.
  const std::string name = fileNameOfPath(path);
  if (name.empty() || isDeviceName(name)) return false;
  const std::string directory = directoryOfPath(path, isLeadByte);
  // Windows refuses to replace a read-only file, and so does this write, on every system (Wine
  // would rename over it).
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  char temporary[MAX_PATH + 1] = {};
  // Creates an empty file with a name of its own in the target's directory, so the final move
  // is a rename on the same volume.
  if (GetTempFileNameA(directory.c_str(), "kav", 0, temporary) == 0) return false;
  bool complete = false;
  {
    FileHandle file(CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) {
      complete = writeAll(file.get(), bytes) && FlushFileBuffers(file.get()) != FALSE;
      complete = file.close() && complete;
    }
  }
  if (complete) {
    complete = MoveFileExA(temporary, path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  }
  if (!complete) DeleteFileA(temporary);
  return complete;
}

}  // namespace kav::win32
