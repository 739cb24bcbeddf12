#include "editor/known_files.h"

#include "formats/windows_names.h"

namespace kav::editor {

namespace {

// FNV-1a, 64 bits: enough to tell one menu file from another, and nothing to keep of it.
std::uint64_t digestOf(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

const KnownMenuFiles::Known* KnownMenuFiles::find(const std::string& path) const {
  for (const Known& known : files_) {
    if (sameFileName(known.path, path)) return &known;
  }
  return nullptr;
}

void KnownMenuFiles::remember(const std::string& path, const std::string& bytes) {
  const Known known{path, bytes.size(), digestOf(bytes)};
  for (Known& file : files_) {
    if (sameFileName(file.path, path)) {
      file = known;
      return;
    }
  }
  files_.push_back(known);
}

bool KnownMenuFiles::holds(const std::string& path, const std::string& bytes) const {
  const Known* known = find(path);
  return known != nullptr && known->size == bytes.size() && known->digest == digestOf(bytes);
}

bool KnownMenuFiles::knows(const std::string& path) const { return find(path) != nullptr; }

bool KnownMenuFiles::hasSize(const std::string& path, std::uint64_t size) const {
  const Known* known = find(path);
  return known != nullptr && known->size == size;
}

}  // namespace kav::editor
