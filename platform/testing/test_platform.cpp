// The recording test platform: Services answered from scripts and an in-memory file system.
//
// Paths follow Windows where the programs rely on it:
// - "\" and "/" separate names; empty names (doubled separators) are dropped.
// - "X:\..." is absolute; "\..." starts at the root of the current directory's drive; "X:name"
//   resolves against the current directory when it is on drive X, else against X's root;
//   "\\server\share\..." is absolute with "\\server\share" as its root; anything else resolves
//   against currentDir.
// - Names compare without regard to case (ASCII and the Windows-1252 letters, as
//   formats/windows_names.h compares them) and keep the case they were made with.
// - A path is read up to its first NUL byte, as Windows' ANSI calls read it.
// - As Windows does before any file system sees the path (formats/windows_names.h): the last
//   name loses the blanks and dots it ends with, a name before it one ending dot; "." is
//   dropped and ".." drops the name before it, never leaving the root.
// - A name holding * ? " < > |, a control character or a ":" after the drive names nothing.
// - A path ending in a separator names a directory, never a file.
#include "platform/testing/test_platform.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "formats/ansi_chars.h"
#include "formats/bitmap_check.h"
#include "formats/png_check.h"
#include "formats/windows_names.h"

namespace kav::testing {

namespace {

// Upper case of a name, as Windows compares file names (formats/windows_names.h).
std::string upperAnsi(const std::string& text) { return fileNameCapitals(text); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool startsWithDrive(const std::string& path) {
  return path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':';
}

bool validName(const std::string& name) { return characterNoFileNameHolds(name) == '\0'; }

// A path split into its root ("C:" or "\\server\share") and its names, in their original case.
struct Resolved {
  std::string root;
  std::vector<std::string> names;
  bool trailingSeparator = false;  // the text ended in "\" or "/": only a directory matches
};

std::vector<std::string> splitNames(const std::string& text) {
  std::vector<std::string> names;
  std::string current;
  for (char c : text) {
    if (isSeparator(c)) {
      if (!current.empty()) names.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) names.push_back(std::move(current));
  return names;
}

// Nothing when `path` names nothing (empty, wildcards, a bad character).
std::optional<Resolved> resolve(const std::string& written, const std::string& currentDir) {
  const std::string path(nameAnsiCallsRead(written));
  if (path.empty()) return std::nullopt;
  Resolved result;
  result.trailingSeparator = isSeparator(path.back());

  std::string rest;
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    // "\\server\share\...": the first two names form the root.
    std::vector<std::string> names = splitNames(path);
    if (names.size() < 2) return std::nullopt;
    if (!validName(names[0]) || !validName(names[1])) return std::nullopt;
    result.root = "\\\\" + names[0] + "\\" + names[1];
    result.names.assign(names.begin() + 2, names.end());
  } else {
    // Where the path starts: the current directory, unless it names its own drive or root.
    std::optional<Resolved> base;
    if (startsWithDrive(path)) {
      rest = path.substr(2);
      const std::string drive = path.substr(0, 2);
      if (!rest.empty() && isSeparator(rest[0])) {
        base = Resolved{drive, {}, false};
      } else {
        std::optional<Resolved> current;
        if (startsWithDrive(currentDir) && upperAnsi(currentDir.substr(0, 2)) == upperAnsi(drive)) {
          current = resolve(currentDir, "C:\\");
        }
        base = current ? *current : Resolved{drive, {}, false};
      }
    } else {
      rest = path;
      std::optional<Resolved> current;
      if (startsWithDrive(currentDir) ||
          (currentDir.size() >= 2 && isSeparator(currentDir[0]) && isSeparator(currentDir[1]))) {
        current = resolve(currentDir, "C:\\");
      }
      if (!current) current = Resolved{"C:", {}, false};
      if (isSeparator(rest[0])) current->names.clear();
      base = current;
    }
    result.root = base->root;
    result.names = base->names;
    for (std::string& name : splitNames(rest)) result.names.push_back(std::move(name));
  }
  for (const std::string& name : result.names) {
    if (!validName(name)) return std::nullopt;
  }
  result.names = resolvedPathNames(result.names);
  return result;
}

std::string keyOf(const std::string& root, const std::vector<std::string>& names,
                  std::size_t count) {
  std::string key = upperAnsi(root);
  for (std::size_t i = 0; i < count; ++i) key += "\\" + upperAnsi(names[i]);
  return key;
}

std::string keyOf(const Resolved& resolved) {
  return keyOf(resolved.root, resolved.names, resolved.names.size());
}

void appendLe(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A control as the reader events name it: "HScroll1", "Option1(0)".
std::string readerName(const Control& control) {
  return control.index() < 0 ? control.name()
                             : control.name() + "(" + std::to_string(control.index()) + ")";
}

// The peer attachWindow installs: a window whose caption gives it a title bar is at least
// titleBarPixels tall, as a real window is; what a reader is told goes to readerEvents. Every
// other notification is accepted silently.
class TitleBarPeer : public WindowPeer {
 public:
  TitleBarPeer(Window& window, TestPlatform& platform) : window_(window), platform_(platform) {
    for (Control* control : window.controls()) noteShownValue(*control);
  }

  void windowChanged(Property what) override {
    if (what == Property::Caption) makeRoomForTitleBar();
    if (what == Property::Bounds) platform_.windowPlaced(window_);
  }
  void activate() override { platform_.tellReader("activate " + window_.name()); }
  void controlAdded(Control& control) override { noteShownValue(control); }
  void controlChanged(Control& control, Property what) override {
    if (what == Property::Value) showValue(control);
  }
  void controlRemoved(Control& control) override { shownValues_.erase(&control); }
  void focusControl(Control& control) override {
    platform_.tellReader("focus " + window_.name() + " " + readerName(control));
  }
  void announce(const std::string& text) override {
    platform_.tellReader("announce " + window_.name() + " " + text);
  }

  // A scroll bar's thumb goes to its value; a reader hears of another value while the window
  // shows.
  void showValue(Control& control) {
    if (control.kind() != ControlKind::HScrollBar) return;
    const int value = static_cast<const HScrollBar&>(control).value();
    int& shown = shownValues_[&control];
    if (shown == value) return;
    shown = value;
    if (window_.visible()) {
      platform_.tellReader("value " + window_.name() + " " + readerName(control) + " " +
                           std::to_string(value));
    }
  }

  void makeRoomForTitleBar() {
    if (window_.caption().empty()) return;  // losing the title bar keeps the height
    const Twips minimum = platform_.titleBarPixels * platform_.tppY;
    if (window_.height() < minimum) {
      window_.adoptBounds(window_.left(), window_.top(), window_.width(), minimum);
    }
  }

 private:
  void noteShownValue(Control& control) {
    if (control.kind() == ControlKind::HScrollBar) {
      shownValues_[&control] = static_cast<const HScrollBar&>(control).value();
    }
  }

  Window& window_;
  TestPlatform& platform_;
  std::map<const Control*, int> shownValues_;  // each scroll bar's thumb
};

}  // namespace

std::string makeBmp(int width, int height, std::uint32_t rgb) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("makeBmp: size must be positive");
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
  std::string bytes = "BM";
  appendLe(bytes, 54 + pixelBytes, 4);  // file size
  appendLe(bytes, 0, 4);                // reserved
  appendLe(bytes, 54, 4);               // offset of the pixels
  appendLe(bytes, 40, 4);               // BITMAPINFOHEADER
  appendLe(bytes, static_cast<std::uint32_t>(width), 4);
  appendLe(bytes, static_cast<std::uint32_t>(height), 4);
  appendLe(bytes, 1, 2);   // planes
  appendLe(bytes, 24, 2);  // bits per pixel
  appendLe(bytes, 0, 4);   // BI_RGB
  appendLe(bytes, pixelBytes, 4);
  appendLe(bytes, 2835, 4);  // 72 dpi
  appendLe(bytes, 2835, 4);
  appendLe(bytes, 0, 4);  // colours used
  appendLe(bytes, 0, 4);  // important colours
  std::string row;
  for (int x = 0; x < width; ++x) {
    row += static_cast<char>(rgb & 0xFF);
    row += static_cast<char>((rgb >> 8) & 0xFF);
    row += static_cast<char>((rgb >> 16) & 0xFF);
  }
  row.resize(rowBytes, '\0');
  for (int y = 0; y < height; ++y) bytes += row;
  return bytes;
}

TestPlatform::TestPlatform(std::string programTitle) : title_(std::move(programTitle)) {}

// --- File system ----------------------------------------------------------------------------------

std::string TestPlatform::key(const std::string& path) const {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  if (!resolved) return {};
  return keyOf(*resolved);
}

const TestPlatform::Entry* TestPlatform::findFile(const std::string& path) const {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  if (!resolved || resolved->trailingSeparator || resolved->names.empty()) return nullptr;
  const auto found = files_.find(keyOf(*resolved));
  if (found == files_.end() || found->second.directory) return nullptr;
  return &found->second;
}

void TestPlatform::makeParents(const std::string& path) {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  if (!resolved) throw std::invalid_argument("TestPlatform: no valid path: " + path);
  for (std::size_t count = 1; count < resolved->names.size(); ++count) {
    const std::string parentKey = keyOf(resolved->root, resolved->names, count);
    auto found = files_.find(parentKey);
    if (found == files_.end()) {
      Entry directory;
      directory.name = resolved->names[count - 1];
      directory.directory = true;
      files_.emplace(parentKey, std::move(directory));
    } else if (!found->second.directory) {
      throw std::invalid_argument("TestPlatform: a file stands where a directory is needed: " +
                                  path);
    }
  }
}

void TestPlatform::addFile(const std::string& path, const std::string& bytes,
                           unsigned attributes) {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  if (!resolved || resolved->names.empty() || resolved->trailingSeparator) {
    throw std::invalid_argument("TestPlatform::addFile: no valid file path: " + path);
  }
  const std::string fileKey = keyOf(*resolved);
  const auto found = files_.find(fileKey);
  if (found != files_.end() && found->second.directory) {
    throw std::invalid_argument("TestPlatform::addFile: a directory has that name: " + path);
  }
  makeParents(path);
  Entry file;
  file.name = resolved->names.back();
  file.attributes = attributes;
  file.bytes = bytes;
  file.writeTime = ++clock_;
  files_[fileKey] = std::move(file);
}

void TestPlatform::addDirectory(const std::string& path) {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  if (!resolved) throw std::invalid_argument("TestPlatform::addDirectory: no valid path: " + path);
  if (resolved->names.empty()) return;  // a root always exists
  const std::string directoryKey = keyOf(*resolved);
  const auto found = files_.find(directoryKey);
  if (found != files_.end()) {
    if (found->second.directory) return;
    throw std::invalid_argument("TestPlatform::addDirectory: a file has that name: " + path);
  }
  makeParents(path);
  Entry directory;
  directory.name = resolved->names.back();
  directory.directory = true;
  files_.emplace(directoryKey, std::move(directory));
}

void TestPlatform::makeDirectoryReadOnly(const std::string& path) {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  const auto found = resolved ? files_.find(keyOf(*resolved)) : files_.end();
  if (found == files_.end() || !found->second.directory) {
    throw std::invalid_argument("TestPlatform::makeDirectoryReadOnly: no such directory: " + path);
  }
  found->second.readOnlyDirectory = true;
}

void TestPlatform::makeFileUnreadable(const std::string& path) {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  const auto found = resolved ? files_.find(keyOf(*resolved)) : files_.end();
  if (found == files_.end() || found->second.directory) {
    throw std::invalid_argument("TestPlatform::makeFileUnreadable: no such file: " + path);
  }
  found->second.unreadable = true;
}

void TestPlatform::setWriteTime(const std::string& path, std::uint64_t time) {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  const auto found = resolved ? files_.find(keyOf(*resolved)) : files_.end();
  if (found == files_.end() || found->second.directory) {
    throw std::invalid_argument("TestPlatform::setWriteTime: no such file: " + path);
  }
  found->second.writeTime = time;
}

void TestPlatform::removeFile(const std::string& path) {
  const std::string removedKey = key(path);
  if (removedKey.empty()) return;
  // The entry itself and, for a directory, everything below it.
  files_.erase(removedKey);
  const std::string prefix = removedKey + "\\";
  for (auto it = files_.lower_bound(prefix);
       it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
    it = files_.erase(it);
  }
}

std::optional<std::string> TestPlatform::fileContents(const std::string& path) const {
  const Entry* file = findFile(path);
  if (!file) return std::nullopt;
  return file->bytes;
}

bool TestPlatform::fileExists(const std::string& path) const { return findFile(path) != nullptr; }

bool TestPlatform::directoryExists(const std::string& path) const {
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  if (!resolved) return false;
  if (resolved->names.empty()) return true;
  const auto found = files_.find(keyOf(*resolved));
  return found != files_.end() && found->second.directory;
}

// --- Scripts and record ---------------------------------------------------------------------------

void TestPlatform::queueEvent(std::function<void()> event) {
  events_.push_back(std::move(event));
  ++eventsQueued_;
}

std::vector<Call> TestPlatform::callsOf(std::string_view name) const {
  std::vector<Call> result;
  for (const Call& call : calls_) {
    if (call.name == name) result.push_back(call);
  }
  return result;
}

bool TestPlatform::isTopmost(const Window& window) const {
  const auto found = topmost_.find(&window);
  return found != topmost_.end() && found->second;
}

void TestPlatform::record(std::string name, std::vector<std::string> args) {
  calls_.push_back(Call{std::move(name), std::move(args)});
}

void TestPlatform::clearCalls() {
  calls_.clear();
  fileReads_.clear();
  fileStampQueries_.clear();
  windowPlacements_.clear();
}

std::optional<FileStamp> TestPlatform::queryStamp(const std::string& path) {
  ++fileStampQueries_[path];
  if (path.find_first_of("*?<>\"") != std::string::npos) return std::nullopt;
  const Entry* file = findFile(path);
  if (!file) return std::nullopt;
  return FileStamp{file->bytes.size(), file->writeTime};
}

// --- Services -------------------------------------------------------------------------------------

int TestPlatform::messageBox(const std::string& text, int style,
                             const std::optional<std::string>& title) {
  record("messageBox", {text, std::to_string(style), title ? *title : title_});
  if (whileMessageBoxOpen) whileMessageBoxOpen();
  if (messageBoxAnswers.empty()) return mb::kResultOk;
  const int answer = messageBoxAnswers.front();
  messageBoxAnswers.pop_front();
  return answer;
}

std::string TestPlatform::inputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText, const BrowseFunction& browse) {
  record("inputBox", {prompt, title, defaultText});
  if (browse && !inputBoxBrowses.empty()) {
    const bool press = inputBoxBrowses.front();
    inputBoxBrowses.pop_front();
    if (press) {
      // The box held its default text; a choice replaces it, and OK takes what it holds.
      const std::optional<std::string> chosen = browse();
      return chosen ? *chosen : defaultText;
    }
  }
  if (inputBoxAnswers.empty()) return {};
  std::string answer = std::move(inputBoxAnswers.front());
  inputBoxAnswers.pop_front();
  return answer;
}

PicturePtr TestPlatform::loadPicture(const std::string& path) {
  record("loadPicture", {path});
  // As the Win32 loader: one query of the file's stamp; an unchanged file is not read again.
  const std::optional<FileStamp> stamp = queryStamp(path);
  if (!stamp) return nullptr;
  if (PicturePtr known = pictures_.find(path, *stamp)) return known;
  const Entry* file = findFile(path);
  ++fileReads_[path];
  if (file->unreadable) return nullptr;
  // A BMP whose headers do not fit the file holds no picture, nor does a PNG that is damaged,
  // cut off or past the pixel limit; bytes decoded before for the same path give the same
  // Picture again.
  if (PicturePtr known = pictures_.find(path, *stamp, file->bytes)) return known;
  PicturePtr picture;
  if (hasPngSignature(file->bytes)) {
    const PngCheck png = checkPng(file->bytes);
    if (png.fault == PngFault::None) {
      picture = std::make_shared<const Picture>(static_cast<int>(png.info->width),
                                                static_cast<int>(png.info->height), path);
    }
  } else if (const std::optional<BitmapInfo> bitmap = checkBmp(file->bytes)) {
    picture = std::make_shared<const Picture>(bitmap->width, bitmap->height, path);
  }
  pictures_.remember(path, *stamp, file->bytes, picture);
  return picture;
}

PicturePtr TestPlatform::builtInPicture(BuiltInPicture which) {
  const bool noImage = which == BuiltInPicture::NoImage;
  record("builtInPicture", {noImage ? "NoImage" : "DefaultButton"});
  if (noImage) return std::make_shared<const Picture>(269, 221, "builtin:NoImage");
  return std::make_shared<const Picture>(32, 32, "builtin:DefaultButton");
}

PicturePtr TestPlatform::pictureFromPixels(int width, int height,
                                           const std::vector<std::uint32_t>& pixels) {
  record("pictureFromPixels", {std::to_string(width), std::to_string(height)});
  if (width <= 0 || height <= 0) return nullptr;
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return nullptr;
  }
  return std::make_shared<const PixelPicture>(width, height, pixels);
}

std::string TestPlatform::presentFileName(const std::string& path) {
  record("presentFileName", {path});
  // As the Win32 test: a wildcard anywhere in the text, after a NUL byte too, finds nothing.
  if (path.find_first_of("*?<>\"") != std::string::npos) return {};
  const Entry* file = findFile(path);
  if (!file || (file->attributes & (attr::kHidden | attr::kSystem)) != 0) return {};
  return file->name;
}

bool TestPlatform::isFolder(const std::string& path) {
  record("isFolder", {path});
  if (path.find_first_of("*?<>\"") != std::string::npos) return false;
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  if (!resolved) return false;
  if (resolved->names.empty()) return true;  // a root always exists
  const auto found = files_.find(keyOf(*resolved));
  return found != files_.end() && found->second.directory;
}

std::optional<std::uint64_t> TestPlatform::fileSize(const std::string& path) {
  record("fileSize", {path});
  if (path.find_first_of("*?<>\"") != std::string::npos) return std::nullopt;
  const Entry* file = findFile(path);
  if (!file) return std::nullopt;
  return file->bytes.size();
}

std::optional<FileStamp> TestPlatform::fileStamp(const std::string& path) {
  record("fileStamp", {path});
  return queryStamp(path);
}

std::optional<std::string> TestPlatform::readWholeFile(const std::string& path) {
  record("readWholeFile", {path});
  const Entry* file = findFile(path);
  if (file) ++fileReads_[path];
  // As the programs' own platform: a file larger than the limit is refused, not read.
  if (!file || file->unreadable || file->bytes.size() > kMaxWholeFileBytes) return std::nullopt;
  return file->bytes;
}

bool TestPlatform::writeWholeFile(const std::string& path, const std::string& bytes) {
  record("writeWholeFile", {path, bytes});
  if (failWrites) return false;
  const std::optional<Resolved> resolved = resolve(path, currentDir);
  if (!resolved || resolved->names.empty() || resolved->trailingSeparator) return false;
  if (isDeviceName(resolved->names.back())) return false;
  if (resolved->names.size() > 1) {
    const auto parent =
        files_.find(keyOf(resolved->root, resolved->names, resolved->names.size() - 1));
    if (parent == files_.end() || !parent->second.directory) return false;
    if (parent->second.readOnlyDirectory) return false;
  }
  const std::string fileKey = keyOf(*resolved);
  auto found = files_.find(fileKey);
  if (found != files_.end()) {
    if (found->second.directory) return false;
    if (found->second.attributes & attr::kReadOnly) return false;
    found->second.bytes = bytes;  // keeps its name and attributes
    found->second.writeTime = ++clock_;
    return true;
  }
  Entry file;
  file.name = resolved->names.back();
  file.bytes = bytes;
  file.writeTime = ++clock_;
  files_.emplace(fileKey, std::move(file));
  return true;
}

void TestPlatform::playSound(const std::string& path, unsigned flags) {
  record("playSound", {path, std::to_string(flags)});
  if (findFile(path)) ++fileReads_[path];
}

int TestPlatform::shellExecute(Window& owner, const std::string& file,
                               const std::string& directory, int showCommand) {
  record("shellExecute", {owner.name(), file, directory, std::to_string(showCommand)});
  if (shellResults.empty()) {
    const bool hasDrive = startsWithDrive(file) && file.size() > 2 && isSeparator(file[2]);
    const bool onCurrentDrive = !file.empty() && isSeparator(file[0]) &&
                                !(file.size() >= 2 && isSeparator(file[1]));
    // A file name in quotes: the shell takes off the quotes, and the "%" inside them is no
    // program directory, so no such file is anywhere.
    if (shellFindsFiles && file.size() > 1 && file.front() == '"') return shell::kFileNotFound;
    if (!shellFindsFiles || !(hasDrive || onCurrentDrive)) return 42;
    if (fileExists(file) || directoryExists(file)) return 42;
    // A name without an extension: the shell tries the extensions of programs (PATHEXT).
    const std::size_t lastName = file.find_last_of("\\/");
    if (file.find('.', lastName == std::string::npos ? 0 : lastName + 1) == std::string::npos) {
      for (const char* extension : {".com", ".exe", ".bat", ".cmd"}) {
        if (fileExists(file + extension)) return 42;
      }
    }
    const std::size_t last = file.find_last_of("\\/");
    constexpr int kPathNotFound = 3;  // SE_ERR_PNF
    return directoryExists(file.substr(0, last + 1)) ? shell::kFileNotFound : kPathNotFound;
  }
  const int result = shellResults.front();
  shellResults.pop_front();
  return result;
}

std::optional<std::string> TestPlatform::chooseFileToOpen(const FileChoice& choice) {
  std::vector<std::string> args = {choice.title, choice.initialDirectory};
  for (const auto& filter : choice.filters) args.push_back(filter.first + "|" + filter.second);
  record("chooseFileToOpen", std::move(args));
  if (fileChoices.empty()) return std::nullopt;
  std::optional<std::string> answer = fileChoices.front();
  fileChoices.pop_front();
  return answer;
}

int TestPlatform::popUpMenu(Window& owner, Twips x, Twips y,
                            const std::vector<PopUpItem>& items) {
  std::vector<std::string> args = {owner.name(), std::to_string(x), std::to_string(y)};
  for (const PopUpItem& item : items) args.push_back(item.caption + (item.enabled ? "" : " (greyed)"));
  record("popUpMenu", std::move(args));
  if (popUpChoices.empty()) return 0;
  const int chosen = popUpChoices.front();
  popUpChoices.pop_front();
  return chosen;
}

int TestPlatform::startProgram(const std::string& path, const std::string& directory,
                               const std::string& arguments) {
  std::vector<std::string> args = {path, directory};
  if (!arguments.empty()) args.push_back(arguments);
  record("startProgram", std::move(args));
  if (!fileExists(path)) return 0;
  runningPrograms[++programsStarted_] = path;
  return programsStarted_;
}

void TestPlatform::endStartedProgram(int started) {
  const auto running = runningPrograms.find(started);
  if (running == runningPrograms.end()) return;
  record("endStartedProgram", {std::to_string(started), running->second});
  runningPrograms.erase(running);
}

void TestPlatform::setWindowPos(Window& window, int insertAfter, int x, int y, int cx, int cy,
                                unsigned flags) {
  record("setWindowPos", {window.name(), std::to_string(insertAfter), std::to_string(x),
                          std::to_string(y), std::to_string(cx), std::to_string(cy),
                          std::to_string(flags)});
  constexpr unsigned kNoZOrder = 0x4;     // SWP_NOZORDER: insertAfter is ignored
  constexpr unsigned kShowWindow = 0x40;  // SWP_SHOWWINDOW
  constexpr unsigned kHideWindow = 0x80;  // SWP_HIDEWINDOW
  constexpr int kBottom = 1;              // HWND_BOTTOM also leaves the topmost band
  // The real window is shown or hidden, and the program sees its Visible property follow.
  if ((flags & kShowWindow) != 0) window.setVisible(true);
  if ((flags & kHideWindow) != 0) window.setVisible(false);
  if ((flags & kNoZOrder) != 0) return;
  if (insertAfter == zorder::kTopmost) {
    topmost_[&window] = true;
  } else if (insertAfter == zorder::kNoTopmost || insertAfter == kBottom) {
    topmost_[&window] = false;
  }
}

TwipsSize TestPlatform::outerSizeForClient(const Window& window, Twips clientWidth,
                                           Twips clientHeight) {
  const bool captioned = !window.caption().empty();
  const int frameWidth = captioned ? frameWidthPixels : 2;
  const int frameHeight = captioned ? titleBarPixels : 2;
  // A fraction of a pixel above a whole one (the factors' rounding) counts as none.
  const double width = std::ceil(clientWidth / tppX - 1e-6) + frameWidth;
  const double height = std::ceil(clientHeight / tppY - 1e-6) + frameHeight;
  return TwipsSize{width * tppX, height * tppY};
}

TwipsSize TestPlatform::textExtent(const Control&, const std::string& text) {
  return TwipsSize{static_cast<double>(text.size()) * textCharPixels * tppX,
                   textLinePixels * tppY};
}

std::string TestPlatform::programDirectory() {
  record("programDirectory", {});
  return programDir;
}

bool TestPlatform::previousInstance() {
  record("previousInstance", {});
  return anotherInstanceRunning;
}

bool TestPlatform::isLeadByte(unsigned char byte) { return isLeadByteOfCodePage(codePage, byte); }

std::string TestPlatform::commandLine() {
  record("commandLine", {});
  return commandLineText;
}

void TestPlatform::sendBackspace() { record("sendBackspace", {}); }

void TestPlatform::eventPass() {
  record("eventPass", {});
  // Only the events queued before this pass, also when a handler's own pass inside it has run
  // some of them. Each leaves the queue before it runs, so one that ends the program leaves the
  // rest queued.
  const std::uint64_t queuedBeforePass = eventsQueued_;
  while (eventsTaken_ < queuedBeforePass) {
    std::function<void()> event = std::move(events_.front());
    events_.pop_front();
    ++eventsTaken_;
    if (event) event();
  }
}

void TestPlatform::attachWindow(Window& window) {
  record("attachWindow", {window.name()});
  auto peer = std::make_unique<TitleBarPeer>(window, *this);
  TitleBarPeer& installed = *peer;
  window.setPeer(std::move(peer));
  installed.makeRoomForTitleBar();  // a window made with a caption already has its title bar
}

void TestPlatform::userScrolls(HScrollBar& bar, int value) {
  bar.userScrolled(value);
  if (auto* peer = dynamic_cast<TitleBarPeer*>(bar.owner().peer())) peer->showValue(bar);
}

void TestPlatform::userCloses(Window& window) {
  if (window.userAsksToClose()) unloadWindow(window);
}

void TestPlatform::unloadWindow(Window& window) {
  record("unloadWindow", {window.name()});
  window.runUnload();
}

void TestPlatform::endProgram() {
  record("endProgram", {});
  throw ProgramEnded{};
}

}  // namespace kav::testing
