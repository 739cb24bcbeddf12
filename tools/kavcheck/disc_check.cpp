// kavcheck's checks. See disc_check.h.
#include "tools/kavcheck/disc_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "formats/bitmap_check.h"
#include "formats/png_check.h"
#include "formats/windows_names.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_document.h"
#include "menufile/menu_rules.h"
#include "menufile/menufile.h"
#include "tools/kavcheck/autorun_inf.h"
#include "tools/kavcheck/disc_folder.h"

namespace kav::kavcheck {

namespace {

// The launcher's program name: started in a folder without the start menu, it refuses to run.
constexpr const char* kLauncherName = "kavrun.exe";
// The launcher's whole-file read takes no larger file.
constexpr std::size_t kMaxFileBytes = menufile::kMaxWholeFileBytes;
// Pixels of title bar and frame (the launcher's YOffSet) assumed for the window-size check: the
// size of a plain Windows title bar and fixed frame at 96 DPI.
constexpr int kTitleBarPixels = menufile::kTitleBarPixels;
// The background's size when its file holds no picture: its size as created, at 96 DPI.
constexpr int kDefaultBackgroundWidth =
    static_cast<int>(menufile::kBackgroundWidthAsCreated / menufile::kTwipsPerPixelAt96Dpi);
constexpr int kDefaultBackgroundHeight =
    static_cast<int>(menufile::kBackgroundHeightAsCreated / menufile::kTwipsPerPixelAt96Dpi);
// The file-presence test's threshold for every file but a button's normal image.
constexpr std::size_t kPresentNameMinimum = menufile::kPresentNameMinimum;

// A text of the launcher's as kavcheck quotes it: in double quotes; "..." stands for what the
// launcher puts between `start` and `end`.
std::string launcherSays(const char* text) { return std::string("\"") + text + "\""; }
std::string launcherSays(const char* start, const char* end) {
  return std::string("\"") + start + "..." + end + "\"";
}
constexpr std::size_t kHeaderLines = menufile::MenuHeader::kLines;
// What reaches a button that is shown (visible) whether or not it can be seen: the launcher's
// keys select every shown button, and a screen reader lists each.
constexpr const char* kKeysReachIt =
    "the arrow keys, Tab, Home and End select it, Enter presses it, and a screen reader names "
    "it";
constexpr std::size_t kShownTextBytes = 60;

struct Screen {
  int width;
  int height;
  Severity severity;
};
constexpr Screen kScreens[] = {{1024, 768, Severity::Warning},
                               {800, 600, Severity::Warning},
                               {640, 480, Severity::Note}};

// A text from a file in double quotes, cut to `limit` bytes, control characters as \xNN.
std::string inQuotes(std::string_view text, std::size_t limit = kShownTextBytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  const std::size_t length = std::min(text.size(), limit);
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0x0F];
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (text.size() > length) shown += "...";
  return shown + "\"";
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool hasDriveLetter(const std::string& path) {
  return path.size() >= 2 && isLetter(path[0]) && path[1] == ':';
}

// "scheme:..." with a scheme of two or more characters (so not a drive letter), or "www.".
bool isAddress(const std::string& link) {
  if (startsWithIgnoringCase(link, "www.")) return true;
  const std::size_t colon = link.find(':');
  if (colon == std::string::npos || colon < 2 || !isLetter(link[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = link[i];
    if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// Why a name is not found, when the name itself is the reason: " (...)", else nothing.
std::string whyMissing(const Resolved& resolved) {
  if (!resolved.notAFile.empty()) return " (" + resolved.notAFile + ", not a file)";
  if (resolved.neverFound == 0) return std::string();
  return std::string(" (it holds ") + resolved.neverFound +
         ", which no file name on Windows can hold)";
}

bool isWav(const std::string& bytes) {
  return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 &&
         bytes.compare(8, 4, "WAVE") == 0;
}

// Pictures the launcher's loader reads that the BMP header check does not judge.
const char* otherPictureKind(const std::string& bytes) {
  if (bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0) return "GIF";
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return "JPEG";
  return nullptr;
}

// Why a PNG file is no picture the launcher loads, for a finding.
std::string pngFaultReason(const PngCheck& png) {
  const std::string chunk = png.chunk;
  switch (png.fault) {
    case PngFault::CutOff:
      return chunk.empty() ? "a PNG file cut off before its end (IEND)"
                           : "a PNG file cut off: its " + chunk +
                                 " chunk runs past the end of the file";
    case PngFault::BadCrc:
      return "a damaged PNG file: the CRC of its " + chunk + " chunk does not match its bytes";
    case PngFault::BadHeader:
      return "a PNG file whose header (IHDR) holds values no PNG has";
    case PngFault::BadChunks:
      return chunk == "IEND" ? "a PNG file without image data (IDAT)"
                             : "a damaged PNG file: its " + chunk + " chunk is out of place";
    case PngFault::TooLarge:
      return "a PNG of " + std::to_string(png.info->width) + " x " +
             std::to_string(png.info->height) + " pixels, more than the launcher loads: at most " +
             std::to_string(kMaxPictureSide) + " a side and " +
             std::to_string(kMaxPicturePixels) + " in all";
    case PngFault::NotPng:
    case PngFault::None:
      break;
  }
  return std::string();
}

// One menu file as the launcher reads it: the header as its start-up takes it, the button list
// up to its end, then what lies after it as the editor reads it.
using ButtonLines = menufile::ButtonPair;

struct MenuLines {
  std::size_t headerLines = 0;       // the header lines the file holds, at most 10
  menufile::MenuHeader header;       // as the start-up takes it (a missing line: the one before)
  std::vector<ButtonLines> buttons;  // the launcher's button list, at most 20
  int extraImageLine = 0;            // a 21st image line, which the launcher refuses
  int emptyImageLine = 0;            // the empty image line that ended the list
  int buttonsAfterEnd = 0;           // pairs with any text after the end, as the editor reads
};

MenuLines readMenuLines(std::string bytes) {
  const menufile::MenuDocument document(std::move(bytes));
  MenuLines menu;
  menu.headerLines = document.headerLines;
  menu.header = menufile::startUpHeader(document);
  menufile::LauncherButtonList list = menufile::launcherButtonList(document);
  menu.buttons = std::move(list.buttons);
  menu.extraImageLine = list.extraImageLine;
  menu.emptyImageLine = list.emptyImageLine;
  if (menu.emptyImageLine != 0) {
    // The editor reads on in pairs: the empty image line and the line after it are one pair.
    menufile::forEachEditorPair(document, [&menu](const menufile::ButtonPair& pair) {
      if (pair.imageLine < menu.emptyImageLine) return;
      if (!pair.image.empty() || (pair.link && !pair.link->empty())) ++menu.buttonsAfterEnd;
    });
  }
  return menu;
}

struct MenuNode {
  Resolved file;
  bool startMenu = false;
  std::vector<std::string> reachedFrom;
  // How the user can leave the menu. `endsHere`: a button ends the launcher (no link, a
  // sub-menu that is missing, or any opened link when the exit flag is not 0), or the menu was
  // not read (nothing is concluded). `leadsTo`: the menus its sub-menu links switch to.
  bool endsHere = true;
  std::vector<std::size_t> leadsTo;
  std::string buttons;  // its buttons and where they lead, for the finding
};

class Checker {
 public:
  Checker(const DiscFolder& disc, Report& report, const PngDecoder& decodesPng)
      : disc_(disc), report_(report), decodesPng_(decodesPng) {}

  // The key under which names that Windows takes for the same name are one.
  std::string nameKey(const std::string& name) const { return disc_.codePage().capitals(name); }
  // The lead-byte rule of the code page checked.
  const LeadBytePredicate& leadBytes() const { return disc_.codePage().leadBytes(); }

  void add(Severity severity, const std::string& file, int line, const char* check,
           const std::string& message) {
    report_.findings.push_back(Finding{severity, file, line, check, message});
  }

  // An error when a look-up could not be decided (a folder on the way cannot be listed): true
  // when there was one. `what` starts the sentence ("button 2's image \"b2u.bmp\"").
  bool undecided(const Resolved& found, const std::string& file, int line,
                 const std::string& what) {
    if (found.unreadable.empty()) return false;
    add(Severity::Error, file, line, "unreadable", what + " is not checked: " + found.unreadable);
    return true;
  }
  // The bytes of a file the checks need; an error saying why when they cannot be read.
  std::optional<std::string> readFile(const Resolved& found, const std::string& file, int line,
                                      const std::string& what) {
    std::string failure;
    std::optional<std::string> bytes = DiscFolder::read(found.native, kMaxFileBytes, &failure);
    if (!bytes) {
      add(Severity::Error, file, line, "unreadable",
          what + " cannot be read (" + failure + "), so it is not checked");
    }
    return bytes;
  }

  void checkAutorun(const Resolved& autorun, const std::optional<Resolved>& launcher,
                    const AutorunCommand& command, const AutorunInf& inf, bool readable);
  // The icon= line of autorun.inf: a file on the disc that holds the icon it asks for.
  void checkAutorunIcon(const Resolved& autorun, const AutorunInf& inf);
  // Each symbolic link that a look-up followed out of the folder checked.
  void checkLinksOutside();
  // Each name of the disc that a plain ISO 9660 file system would not keep.
  void checkIso9660Names();
  // The editor's own files beside the launcher.
  void checkEditorFiles();
  void checkMenus(const std::string& programDirectory);

 private:
  struct Readers {
    bool startUp = false;   // read by the launcher's start-up
    bool switchTo = false;  // read by a switch from another menu
  };

  std::string programFile(const std::string& name) const {
    return disc_.windowsPath(programDirectory_) + "\\" + name;
  }
  // A path below the program directory shown relative to it, any other one below the root.
  std::string shownName(const std::string& windowsPath) const {
    const std::string prefix = disc_.windowsPath(programDirectory_) + "\\";
    if (startsWithIgnoringCase(windowsPath, prefix)) return windowsPath.substr(prefix.size());
    return windowsPath;
  }
  static std::string consequence(const Readers& readers, const std::string& atStartUp,
                                 const std::string& onSwitch) {
    std::string text;
    if (readers.startUp) text = "at start-up " + atStartUp;
    if (!readers.switchTo) return text;
    if (!text.empty()) text += "; ";
    return text + "a switch to this menu " + onSwitch;
  }
  static Severity worse(const Readers& readers) {
    return readers.switchTo ? Severity::Error : Severity::Warning;
  }

  // Case and trailing blank or dot findings for a name that was found on the disc.
  void checkSpelling(const Resolved& found, const std::string& written, const std::string& file,
                     int line);
  // A warning for a name line that holds a NUL byte: Windows' ANSI calls read it up to there.
  void checkNul(const std::string& written, const std::string& file, int line) {
    const std::string_view read = nameAnsiCallsRead(written);
    if (read.size() == written.size()) return;
    add(Severity::Warning, file, line, "name-holds-nul",
        "line " + std::to_string(line) + " holds a NUL byte: Windows reads the name only up to "
            "it, as " + inQuotes(read));
  }
  // A picture file the menu names; its size when it holds a BMP or a PNG. `*transparent`, when
  // asked for, tells whether a PNG has transparent pixels.
  std::optional<BitmapInfo> pictureSize(const Resolved& found, const std::string& what,
                                        const std::string& file, int line, bool* holdsNone,
                                        bool* transparent = nullptr);
  // " holds no picture the launcher can load", with why in brackets when the last pictureSize
  // that found no picture knows it (a damaged or oversized PNG).
  std::string holdsNoPicture() const {
    return " holds no picture the launcher can load" +
           (noPictureReason_.empty() ? std::string() : " (" + noPictureReason_ + ")");
  }

  // The launcher's folder's own name.
  void checkLauncherFolderName();
  // A warning on each menu the user cannot leave but with Alt+F4: no button ends the launcher
  // there or in any menu it leads to.
  void checkWaysOut(const std::vector<MenuNode>& nodes);
  // The menu file a button's link switches to, looked up; nothing for any other link.
  std::optional<Resolved> subMenuOf(const ButtonLines& button) const;

  // One menu, part by part.
  void checkMenu(const MenuLines& menu, const Readers& readers, MenuSummary& summary);
  // A warning for a menu file saved as UTF-8 (a byte-order mark, or a line of UTF-8 letters):
  // the launcher reads its bytes as characters of the ANSI code page.
  void checkUtf8(const std::string& bytes, const std::string& file);
  // The header's length, number lines and exit flag; false when nothing after the header is
  // read (a switch to a menu cut short within its header stops there).
  bool checkHeader(const MenuLines& menu, const Readers& readers, const std::string& file);
  struct Background {
    std::optional<BitmapInfo> size;  // in pixels, when its file holds a BMP
    int line = 0;                    // the line that names it
    bool stopsSwitch = false;        // it holds no picture: a switch to the menu stops there
  };
  Background checkBackground(const MenuLines& menu, const Readers& readers,
                             const std::string& file);
  // Button k+1: its normal image, its hover and pressed images, its link. Its size as the
  // launcher lays it out, when known; `before` holds the buttons before it.
  std::optional<BitmapInfo> checkButton(const MenuLines& menu, std::size_t k,
                                        const std::vector<std::optional<BitmapInfo>>& before,
                                        const Readers& readers, const std::string& file);
  void checkOptionalImages(const ButtonLines& button, int number, const std::string& imagePath,
                           const std::string& file);
  void checkLink(const ButtonLines& button, int number, const std::string& file);
  // A 21st image line, an empty image line with buttons after it, no buttons at all.
  void checkListEnd(const MenuLines& menu, const Readers& readers, const std::string& file);
  void checkWindowSize(const BitmapInfo& background, const menufile::MenuHeader& header,
                       const std::string& file, int line);
  void checkButtonPlaces(const MenuLines& menu,
                         const std::vector<std::optional<BitmapInfo>>& sizes,
                         const BitmapInfo& background, const std::string& file);
  void checkSounds();
  void checkUnreachedMenus(const std::set<std::string>& reached);

  const DiscFolder& disc_;
  Report& report_;
  const PngDecoder& decodesPng_;  // empty: a PNG's structure is checked, not its pixels
  std::string noPictureReason_;   // see holdsNoPicture
  std::string programDirectory_;
};

void Checker::checkSpelling(const Resolved& found, const std::string& written,
                            const std::string& file, int line) {
  if (!found.exactCase) {
    add(Severity::Warning, file, line, "case-only-match",
        inQuotes(written) + " matches " + inQuotes(found.discPath) +
            " only when case is ignored: it works on Windows, not on a case-sensitive copy");
  }
  if (found.endsWithBlankOrDot) {
    add(Severity::Warning, file, line, "name-ends-with-blank-or-dot",
        inQuotes(written) + " has a name that ends with a blank or a dot: Windows drops it "
            "and opens " + inQuotes(found.discPath) +
            ", but it is easy to miss, and other systems keep it");
  }
}

void Checker::checkIso9660Names() {
  // Every file and folder is burnt, whether a menu names it or not: each name once, the
  // folders at the eighth level (too deep) once each, nothing below them.
  disc_.forEachEntry([this](const std::string& discPath, bool isFolder) {
    const std::vector<std::string> parts = pathParts(discPath, leadBytes());
    const std::string& name = parts.back();
    const bool fits = isFolder ? fitsPlainIso9660(name, true) : fitsPlainIso9660(name, false);
    const std::size_t folders = isFolder ? parts.size() : parts.size() - 1;
    const bool tooDeep = isFolder && folders == 8;
    if (!fits) {
      add(Severity::Warning, discPath, 0, "iso9660-name",
          inQuotes(discPath) +
              " is not kept by a plain ISO 9660 disc without long-name extensions (8.3 names of "
              "letters, digits and _)");
    }
    if (tooDeep) {
      add(Severity::Warning, discPath, 0, "iso9660-depth",
          inQuotes(discPath) + " is a folder " + std::to_string(folders + 1) +
              " levels deep (the root's included): a plain ISO 9660 disc without long-name "
              "extensions holds folders at most " + std::to_string(kIso9660Levels) +
              " levels deep, so it keeps neither this folder nor what it holds");
    }
    return folders < 8;
  });
}

void Checker::checkEditorFiles() {
  std::vector<std::string> present;
  for (const char* name : {"kavedit.exe", "KAVprog.ini", "kavread.txt"}) {
    const Resolved found = disc_.resolve(programFile(name));
    if (found.exists && found.isFile) present.push_back(found.foundName);
  }
  if (present.empty()) return;
  std::string names;
  for (std::size_t i = 0; i < present.size(); ++i) {
    names += (i == 0 ? "" : i + 1 == present.size() ? " and " : ", ") + present[i];
  }
  add(Severity::Note, programDirectory_, 0, "editor-on-disc",
      names + (present.size() == 1
                   ? " lies beside the launcher and is burnt with it: it is the editor's, and "
                     "the disc does not need it"
                   : " lie beside the launcher and are burnt with it: they are the editor's, "
                     "and the disc does not need them"));
}

std::optional<BitmapInfo> Checker::pictureSize(const Resolved& found, const std::string& what,
                                               const std::string& file, int line,
                                               bool* holdsNone, bool* transparent) {
  *holdsNone = false;
  if (transparent != nullptr) *transparent = false;
  noPictureReason_.clear();
  const std::optional<std::string> bytes = readFile(found, file, line, what);
  if (!bytes) return std::nullopt;
  if (hasPngSignature(*bytes)) {
    const PngCheck png = checkPng(*bytes);
    if (png.fault == PngFault::None && decodesPng_ && !decodesPng_(*bytes)) {
      noPictureReason_ = "a PNG file whose image data does not decode";
    } else if (png.fault == PngFault::None) {
      if (transparent != nullptr) *transparent = png.info->transparency;
      return BitmapInfo{static_cast<int>(png.info->width), static_cast<int>(png.info->height)};
    } else {
      noPictureReason_ = pngFaultReason(png);
    }
    *holdsNone = true;
    return std::nullopt;
  }
  if (std::optional<BitmapInfo> size = checkBmp(*bytes)) return size;
  if (menufile::endsInPng(found.discPath, leadBytes()) && !otherPictureKind(*bytes)) {
    noPictureReason_ = "its name ends in .png, but it is no PNG file";
    *holdsNone = true;
    return std::nullopt;
  }
  if (const char* kind = otherPictureKind(*bytes)) {
    add(Severity::Note, file, line, "picture-not-checked",
        what + " is a " + kind + " file: only BMP and PNG files are checked here");
    return std::nullopt;
  }
  *holdsNone = true;
  return std::nullopt;
}

void Checker::checkAutorun(const Resolved& autorun, const std::optional<Resolved>& launcher,
                           const AutorunCommand& command, const AutorunInf& inf,
                           bool readable) {
  const std::string file = autorun.discPath;
  checkSpelling(autorun, "autorun.inf", file, 0);
  if (!readable) return;  // reported as it was read
  if (!inf.hasSection) {
    add(Severity::Warning, file, 0, "autorun-no-section",
        "no [autorun] section: Windows starts nothing when the disc is inserted");
    return;
  }
  if (!inf.hasOpen) {
    add(Severity::Warning, file, 0, "autorun-no-open",
        "[autorun] has no open= line: Windows starts nothing when the disc is inserted");
    return;
  }
  const std::string key = inf.openKey + "=";
  if (command.program.empty()) {
    add(Severity::Error, file, inf.openLine, "autorun-open-missing", key + " names no program");
    return;
  }
  if (hasDriveLetter(command.program)) {
    add(Severity::Warning, file, inf.openLine, "autorun-open-drive",
        key + " starts " + inQuotes(command.program) +
            " by a drive letter, which need not be the disc's on the user's machine");
    return;
  }
  if (launcher && undecided(*launcher, file, inf.openLine,
                            key + " starting " + inQuotes(command.program))) {
    return;
  }
  if (!launcher || !launcher->exists || !launcher->isFile) {
    add(Severity::Error, file, inf.openLine, "autorun-open-missing",
        key + " starts " + inQuotes(command.program) + ", which is not on the disc" +
            (launcher ? whyMissing(*launcher) : std::string()) +
            ": Windows reports it when the disc is opened");
    return;
  }
  checkSpelling(*launcher, command.program, file, inf.openLine);
  if (command.arguments == "/R") {
    // The hidden launcher keeps running: each later start finds it and ends as a second
    // instance, without a word.
    add(Severity::Error, file, inf.openLine, "autorun-hidden",
        "the launcher is started with /R, which hides its window: the menu never shows, and "
        "the hidden launcher keeps running, so every later start of the menu ends at once as a "
        "second instance until that process is ended (in the Task Manager)");
  }
}

void Checker::checkAutorunIcon(const Resolved& autorun, const AutorunInf& inf) {
  if (!inf.hasSection || !inf.hasIcon) return;  // Explorer shows the drive's own icon
  const std::string file = autorun.discPath;
  const std::string key = inf.iconKey + "=";
  const std::string fallback = ": Explorer shows the drive's own icon for the disc";
  const AutorunIcon icon = splitAutorunIcon(inf.icon);
  if (icon.file.empty()) {
    add(Severity::Error, file, inf.iconLine, "autorun-icon-missing",
        key + " names no file" + fallback);
    return;
  }
  if (hasDriveLetter(icon.file)) {
    add(Severity::Warning, file, inf.iconLine, "autorun-icon-drive",
        key + " names " + inQuotes(icon.file) +
            " by a drive letter, which need not be the disc's on the user's machine");
    return;
  }
  const Resolved found = disc_.resolve(disc_.windowsPath(icon.file));
  if (undecided(found, file, inf.iconLine, key + " naming " + inQuotes(icon.file))) return;
  if (!found.exists || !found.isFile) {
    add(Severity::Error, file, inf.iconLine, "autorun-icon-missing",
        key + " names " + inQuotes(icon.file) + ", which is not on the disc" +
            whyMissing(found) + fallback);
    return;
  }
  checkSpelling(found, icon.file, file, inf.iconLine);
  const std::optional<std::string> bytes =
      readFile(found, file, inf.iconLine, key + " naming " + inQuotes(icon.file));
  if (!bytes) return;
  const IconsInFile icons = readIcons(*bytes);
  if (icons.count == 0) {
    add(Severity::Error, file, inf.iconLine, "autorun-icon-not-icon",
        key + " names " + inQuotes(icon.file) + ", which holds no icon (" + icons.why + ")" +
            fallback);
    return;
  }
  if (holdsIcon(icons, icon.index)) return;
  if (icon.index >= 0) {
    const std::string held = icons.count == 1
                                 ? "1 icon (number 0)"
                                 : std::to_string(icons.count) + " icons (numbers 0 to " +
                                       std::to_string(icons.count - 1) + ")";
    add(Severity::Error, file, inf.iconLine, "autorun-icon-index",
        key + " asks for icon " + std::to_string(icon.index) + " of " + inQuotes(icon.file) +
            ", which holds " + held + fallback);
    return;
  }
  std::string numbers;
  for (const int number : icons.numbers) {
    if (number < 0) continue;  // a named icon has no number
    numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
  }
  add(Severity::Error, file, inf.iconLine, "autorun-icon-index",
      key + " asks for the icon of resource number " + std::to_string(-icon.index) + " in " +
          inQuotes(icon.file) + ", which holds none of that number" +
          (numbers.empty() ? std::string() : " (its icons: " + numbers + ")") + fallback);
}

void Checker::checkMenus(const std::string& programDirectory) {
  programDirectory_ = programDirectory;
  report_.programDirectory = programDirectory;
  checkLauncherFolderName();

  // The menu graph: the start menu and every menu reachable through sub-menu links, each once
  // (names that differ in case only name the same file, as on Windows). Each file is read for
  // its links here and read again for its checks below, so that no more than one menu's bytes
  // are held at a time.
  std::vector<MenuNode> nodes;
  std::map<std::string, std::size_t> byKey;
  std::deque<std::size_t> queue;
  MenuNode start;
  start.file = disc_.resolve(programFile(menufile::kDefaultMenuName));
  start.startMenu = true;
  byKey[nameKey(start.file.discPath)] = 0;
  nodes.push_back(start);
  queue.push_back(0);
  bool everyMenuRead = true;
  while (!queue.empty()) {
    const std::size_t index = queue.front();
    queue.pop_front();
    std::string failure;
    std::optional<std::string> bytes =
        DiscFolder::read(nodes[index].file.native, kMaxFileBytes, &failure);
    if (!bytes) {
      everyMenuRead = false;
      continue;
    }
    const std::string from = nodes[index].file.discPath;
    const MenuLines lines = readMenuLines(std::move(*bytes));
    // The launcher ends after an open unless the exit flag is a number other than 1.
    const std::optional<bool> exitFlagOne = menufile::numberEquals(lines.header.exitFlag.text, 1);
    const bool endsAfterOpen = !exitFlagOne || *exitFlagOne;
    bool endsHere = false;
    std::string buttons;
    for (std::size_t k = 0; k < lines.buttons.size(); ++k) {
      const ButtonLines& button = lines.buttons[k];
      const std::optional<Resolved> target = subMenuOf(button);
      const std::string& link = button.link ? *button.link : button.image;
      buttons += (k == 0 ? "" : ", ") + std::to_string(k + 1) + " " +
                 (target ? "leads to " : "opens ") + inQuotes(link);
      if (button.link && button.link->empty()) endsHere = true;
      if (!target) {
        if (endsAfterOpen) endsHere = true;
        continue;
      }
      if (!target->exists || !target->isFile ||
          target->foundName.size() < kPresentNameMinimum) {
        endsHere = true;  // the launcher says so and ends
        continue;
      }
      const std::string key = nameKey(target->discPath);
      auto known = byKey.find(key);
      std::size_t targetIndex = 0;
      if (known == byKey.end()) {
        MenuNode node;
        node.file = *target;
        targetIndex = nodes.size();
        byKey[key] = targetIndex;
        nodes.push_back(node);
        queue.push_back(targetIndex);
      } else {
        targetIndex = known->second;
      }
      nodes[targetIndex].reachedFrom.push_back(from + ":" + std::to_string(button.linkLine));
      nodes[index].leadsTo.push_back(targetIndex);
    }
    nodes[index].endsHere = endsHere;
    nodes[index].buttons = buttons;
  }

  for (const MenuNode& node : nodes) {
    MenuSummary summary;
    summary.file = node.file.discPath;
    summary.startMenu = node.startMenu;
    summary.reachedFrom = node.reachedFrom;
    summary.firstFinding = report_.findings.size();
    Readers readers;
    readers.startUp = node.startMenu;
    readers.switchTo = !node.reachedFrom.empty();
    if (node.startMenu) checkSpelling(node.file, menufile::kDefaultMenuName, summary.file, 0);
    std::string failure;
    std::optional<std::string> bytes = DiscFolder::read(node.file.native, kMaxFileBytes, &failure);
    if (!bytes) {
      summary.read = false;
      add(Severity::Error, summary.file, 0, "menu-unreadable",
          "cannot be read (" + failure + "), so it is not checked" +
              (node.startMenu ? std::string(", nor any menu it links to") : std::string()));
    } else {
      checkUtf8(*bytes, summary.file);
      checkMenu(readMenuLines(std::move(*bytes)), readers, summary);
    }
    report_.menus.push_back(summary);
  }

  checkWaysOut(nodes);
  checkSounds();
  checkEditorFiles();
  // A menu that was not read may link to any menu file: no conclusion is drawn about them.
  if (everyMenuRead) {
    std::set<std::string> reached;
    for (const auto& [key, index] : byKey) reached.insert(key);
    checkUnreachedMenus(reached);
  }
  checkIso9660Names();
  checkLinksOutside();
}

void Checker::checkUtf8(const std::string& bytes, const std::string& file) {
  const std::string codePage = disc_.codePage().name();
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    const std::size_t end = bytes.find_first_of("\r\n");
    add(Severity::Warning, file, 1, "utf8-menu",
        "the file starts with the byte-order mark of UTF-8: the launcher reads every byte as a "
        "character of " + codePage + ", so the caption reads " +
            inQuotes(bytes.substr(0, end)) + " and no name with a letter beyond A to Z is "
            "found; save the menu in the ANSI code page (ANSI in Notepad)");
    return;
  }
  int line = 1;
  for (std::size_t start = 0; start < bytes.size(); ++line) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    start = end + 1;
    // UTF-8 letters: every byte above 0x7F in a whole sequence of UTF-8, and at least one.
    bool holdsHigh = false;
    bool utf8 = true;
    for (std::size_t i = 0; i < text.size() && utf8;) {
      const unsigned char lead = static_cast<unsigned char>(text[i]);
      if (lead < 0x80) {
        ++i;
        continue;
      }
      holdsHigh = true;
      const std::size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                                 : lead >= 0xE0 && lead < 0xF0 ? 3
                                 : lead >= 0xF0 && lead < 0xF5 ? 4
                                                               : 0;
      if (length == 0 || i + length > text.size()) utf8 = false;
      for (std::size_t k = 1; utf8 && k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) utf8 = false;
      }
      i += length;
    }
    if (!holdsHigh || !utf8) continue;
    add(Severity::Warning, file, line, "utf8-menu",
        "line " + std::to_string(line) + " holds letters of UTF-8, which the launcher reads as "
            "characters of " + codePage + ": " + inQuotes(text) +
            "; save the menu in the ANSI code page (ANSI in Notepad)");
    return;
  }
}

void Checker::checkWaysOut(const std::vector<MenuNode>& nodes) {
  // A menu with an error of its own is not judged, and counts as a way out: the error changes
  // what the user meets there (a message, the launcher's end, a switch that stops).
  const std::size_t menus = report_.menus.size();
  auto endOf = [&](std::size_t i) {
    return i + 1 < menus ? report_.menus[i + 1].firstFinding : report_.findings.size();
  };
  std::vector<bool> hasError(menus, false);
  for (std::size_t i = 0; i < menus; ++i) {
    for (std::size_t f = report_.menus[i].firstFinding; f < endOf(i); ++f) {
      if (report_.findings[f].severity == Severity::Error) hasError[i] = true;
    }
  }
  // A menu has a way out when it ends the launcher itself or leads to one that does.
  std::vector<bool> wayOut(menus);
  for (std::size_t i = 0; i < menus; ++i) wayOut[i] = nodes[i].endsHere || hasError[i];
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < menus; ++i) {
      if (wayOut[i]) continue;
      for (const std::size_t next : nodes[i].leadsTo) {
        if (wayOut[next]) {
          wayOut[i] = true;
          changed = true;
          break;
        }
      }
    }
  }
  // Each finding at the end of its menu's findings; a menu without buttons has its own.
  for (std::size_t i = menus; i-- > 0;) {
    if (wayOut[i] || nodes[i].buttons.empty()) continue;
    const std::size_t at = endOf(i);
    report_.findings.insert(
        report_.findings.begin() + static_cast<std::ptrdiff_t>(at),
        Finding{Severity::Warning, report_.menus[i].file, 0, "no-way-out",
                std::string("no button of this menu ends the launcher") +
                    (nodes[i].leadsTo.empty() ? "" : ", nor one of a menu it leads to") +
                    ", and its exit flag is 0: once here, the user can leave only with Alt+F4 "
                    "(the launcher has no close box); its buttons: " + nodes[i].buttons});
    for (std::size_t later = i + 1; later < menus; ++later) ++report_.menus[later].firstFinding;
  }
}

void Checker::checkLauncherFolderName() {
  const std::string& folder = programDirectory_;
  if (const char never = disc_.codePage().characterNoNameHolds(folder)) {
    // The launcher learns its folder from Windows' ANSI call, which spells each character the
    // code page lacks as "?"; the file-presence test refuses a path holding it.
    const std::string consequence = launcherSays(menufile::says::menuMissing().c_str()) +
                                    " and ends";
    if (never == '?') {
      add(Severity::Error, folder, 0, "launcher-folder-unspelt",
          "the launcher's folder name holds \"?\", as " + disc_.codePage().name() +
              " spells each character it lacks: on Windows with that code page the launcher's "
              "path holds it too, and it says " + consequence);
    } else {
      add(Severity::Error, folder, 0, "launcher-folder-unspelt",
          std::string("the launcher's folder name holds \"") + never +
              "\", which no name on Windows holds: a disc cannot keep it so, and a launcher "
              "whose path held it would say " + consequence);
    }
  }
}

std::optional<Resolved> Checker::subMenuOf(const ButtonLines& button) const {
  if (!button.link || button.link->empty()) return std::nullopt;
  const std::string link = menufile::expandProgramDirectory(
      *button.link, disc_.windowsPath(programDirectory_), leadBytes());
  if (!menufile::isSubMenuLink(link, leadBytes())) return std::nullopt;
  return disc_.resolve(programFile(*button.link));
}

void Checker::checkLinksOutside() {
  for (const DiscFolder::LinkOutside& link : disc_.linksOutside()) {
    const std::string target = disc_.codePage().spell(link.target);
    add(Severity::Warning, link.discPath, 0, "link-outside",
        std::string("links outside the ") + (disc_.rootKnown() ? "disc folder" : "folder checked") +
            " to " + inQuotes(target, target.size()) + ", a disc image may not hold it");
  }
}

void Checker::checkMenu(const MenuLines& menu, const Readers& readers, MenuSummary& summary) {
  const std::string& file = summary.file;
  if (!checkHeader(menu, readers, file)) return;
  const Background background = checkBackground(menu, readers, file);
  // A switch that stops at the background meets none of the buttons: what it leaves is said
  // there, and the buttons are checked once the background loads.
  if (background.stopsSwitch && !readers.startUp) {
    summary.buttons = static_cast<int>(menu.buttons.size());
    return;
  }

  std::vector<std::optional<BitmapInfo>> sizes;
  for (std::size_t k = 0; k < menu.buttons.size(); ++k) {
    sizes.push_back(checkButton(menu, k, sizes, readers, file));
  }
  summary.buttons = static_cast<int>(menu.buttons.size());
  checkListEnd(menu, readers, file);

  // A menu the launcher refuses is never shown.
  if (!background.size || menu.extraImageLine != 0) return;
  checkWindowSize(*background.size, menu.header, file, background.line);
  checkButtonPlaces(menu, sizes, *background.size, file);
}

bool Checker::checkHeader(const MenuLines& menu, const Readers& readers,
                          const std::string& file) {
  if (menu.headerLines < kHeaderLines) {
    const int held = static_cast<int>(menu.headerLines);
    add(Severity::Error, file, held, "header-cut-short",
        "the file ends after " + std::to_string(held) + " of the " +
            std::to_string(kHeaderLines) + " header lines: " +
            consequence(readers, "each missing line takes the text of the line before it and no "
                        "button is shown",
                        "stops at line " + std::to_string(held + 1) + ", part-way"));
    if (!readers.startUp) return false;
  }
  // The header as start-up takes it: a missing line keeps the text of the line before it.
  const menufile::MenuHeader& header = menu.header;
  struct NumberLine {
    menufile::MenuLine menufile::MenuHeader::*line;
    const char* what;
    const char* atStartUp;
  };
  const NumberLine numberLines[] = {
      {&menufile::MenuHeader::position, "the window's position", "the window is centred"},
      {&menufile::MenuHeader::gap, "the gap between buttons", "the gap is 0"},
      {&menufile::MenuHeader::top, "the first button's top", "the first button's top is 0"},
      {&menufile::MenuHeader::left, "the first button's left", "the first button's left is 0"},
      {&menufile::MenuHeader::orientation, "the orientation", "the buttons form a column"},
  };
  static_assert(std::size(numberLines) == std::size(menufile::kNumberLines),
                "a sentence for each number line");
  for (const auto member : menufile::kNumberLines) {
    const NumberLine* described = std::find_if(
        std::begin(numberLines), std::end(numberLines),
        [member](const NumberLine& number) { return number.line == member; });
    const menufile::MenuLine& line = header.*member;
    const int number = menufile::headerLineNumber(member);
    if (line.value) continue;
    if (static_cast<std::size_t>(number) > menu.headerLines) continue;  // the header cut short
    add(worse(readers), file, number, "no-number",
        "line " + std::to_string(number) + ", " + described->what +
            ", has no number value (" + inQuotes(line.text) + "): " +
            consequence(readers, described->atStartUp, "stops here, part-way"));
  }
  if (header.exitFlag.present && !menufile::numberEquals(header.exitFlag.text, 1)) {
    add(Severity::Warning, file, menufile::headerLineNumber(&menufile::MenuHeader::exitFlag),
        "exit-flag-no-number",
        "line 8, the exit flag, is no number (" + inQuotes(header.exitFlag.text) +
            "): the launcher ends after every link it opens, as with 1");
  }
  return true;
}

Checker::Background Checker::checkBackground(const MenuLines& menu, const Readers& readers,
                                             const std::string& file) {
  const menufile::MenuHeader& header = menu.header;
  Background background;
  const std::string& name = header.background.text;
  const Resolved found = disc_.resolve(programFile(name));
  background.line = header.background.present ? 2 : static_cast<int>(menu.headerLines);
  const int line = background.line;
  if (header.background.present) checkNul(name, file, line);
  const std::string what = "the background " + inQuotes(name);
  if (found.outside) {
    add(Severity::Note, file, line, "outside-folder",
        what + " lies outside the folder checked (not checked)");
    return background;
  }
  if (undecided(found, file, line, what)) return background;
  if (!found.exists || !found.isFile || found.foundName.size() < kPresentNameMinimum) {
    add(Severity::Error, file, line, "missing-background",
        what + " is missing" + whyMissing(found) + ": " +
            consequence(readers,
                        "the launcher says " +
                            launcherSays(menufile::says::kLogoMissingStart,
                                         menufile::says::kIsMissingExiting) +
                            " and ends",
                        "reports it and keeps the old background"));
    return background;
  }
  checkSpelling(found, name, file, line);
  bool holdsNone = false;
  bool transparent = false;
  background.size = pictureSize(found, what, file, line, &holdsNone, &transparent);
  if (transparent) {
    add(Severity::Note, file, line, "background-transparent",
        what + " is a PNG with transparent pixels: the window colour shows through them");
  }
  if (holdsNone) {
    background.stopsSwitch = true;
    add(Severity::Error, file, line, "background-no-picture",
        what + holdsNoPicture() + ": " +
            consequence(readers, "the window takes a default size of " +
                                     std::to_string(kDefaultBackgroundWidth) + " x " +
                                     std::to_string(kDefaultBackgroundHeight) + " pixels",
                        "stops here, part-way: the old menu's buttons are gone and none of "
                        "this menu's is shown"));
  }
  return background;
}

std::optional<BitmapInfo> Checker::checkButton(const MenuLines& menu, std::size_t k,
                                               const std::vector<std::optional<BitmapInfo>>& before,
                                               const Readers& readers, const std::string& file) {
  const ButtonLines& button = menu.buttons[k];
  const int number = static_cast<int>(k + 1);
  const std::string name = "button " + std::to_string(number);
  const std::string imagePath = programFile(button.image);
  const Resolved image = disc_.resolve(imagePath);
  std::optional<BitmapInfo> size;
  checkNul(button.image, file, button.imageLine);
  if (button.link) checkNul(*button.link, file, button.linkLine);
  const std::string what = name + "'s image " + inQuotes(button.image);
  // Whether the launcher gets past the button's normal image; if not, its hover and pressed
  // images never matter (its link is checked all the same: it matters once the picture is
  // there).
  bool present = true;
  if (image.outside) {
    add(Severity::Note, file, button.imageLine, "outside-folder",
        what + " lies outside the folder checked (not checked)");
  } else if (undecided(image, file, button.imageLine, what)) {
    // reported: a folder on the way cannot be read
  } else if (!image.exists || !image.isFile ||
             image.foundName.size() < menufile::kButtonImageNameMinimum) {
    add(Severity::Error, file, button.imageLine, "missing-button-image",
        what + " is missing" + whyMissing(image) + ": the launcher says " +
            launcherSays(menufile::says::kButtonImageMissingStart) + " and ends");
    present = false;
  } else {
    checkSpelling(image, button.image, file, button.imageLine);
    bool holdsNone = false;
    size = pictureSize(image, what, file, button.imageLine, &holdsNone);
    if (holdsNone) {
      // The slot keeps the picture of the slot it was made from (none for the first).
      const std::optional<int> shown = menufile::slotShownForNoPicture(static_cast<int>(k));
      const std::optional<BitmapInfo>* from =
          shown ? &before.at(static_cast<std::size_t>(*shown)) : nullptr;
      const bool showsNone =
          !shown || (*from && (*from)->width == 0 && (*from)->height == 0);
      const std::string alignment = menufile::isColumn(menu.header.orientation.value.value_or(0))
                                        ? "up"
                                        : "left";
      std::string atStartUp;
      if (showsNone && !shown) {
        atStartUp = "the button shows no picture, takes no space and cannot be clicked (yet " +
                    std::string(kKeysReachIt) + ")" +
                    (menu.buttons.size() > 1
                         ? ", and the buttons after it move " + alignment + " into its place"
                         : std::string());
      } else if (showsNone) {
        atStartUp = "the button, as the first, shows no picture, takes no space and cannot be "
                    "clicked (yet " + std::string(kKeysReachIt) + ")";
      } else {
        atStartUp = "the button shows the first button's picture";
      }
      add(Severity::Error, file, button.imageLine, "button-image-no-picture",
          what + holdsNoPicture() + ": " +
              consequence(readers, atStartUp, "stops here, part-way"));
      size = showsNone ? std::optional<BitmapInfo>(BitmapInfo{0, 0}) : *from;
    }
  }
  if (present) checkOptionalImages(button, number, imagePath, file);

  if (!button.link) {
    add(Severity::Error, file, button.imageLine, "no-link-line",
        "the file ends after " + name + "'s image line, without its link line: " +
            consequence(readers, "the button's link is the path of its own image",
                        "stops here, part-way"));
  } else {
    checkLink(button, number, file);
  }
  return size;
}

void Checker::checkOptionalImages(const ButtonLines& button, int number,
                                  const std::string& imagePath, const std::string& file) {
  const std::string name = "button " + std::to_string(number);
  struct Derived {
    std::string path;
    const char* what;
    const char* absent;
  };
  const Derived derived[] = {
      {menufile::hoverImagePath(imagePath, leadBytes()), "hover image",
       "it keeps its normal image when the pointer is on it"},
      {menufile::pressedImagePath(imagePath, leadBytes()), "pressed image",
       "it keeps its hover or normal image when pressed"},
  };
  for (const Derived& other : derived) {
    const std::string shown = shownName(other.path);
    const Resolved found = disc_.resolve(other.path);
    if (found.outside) continue;
    const std::string what = name + "'s " + other.what + " " + inQuotes(shown);
    if (undecided(found, file, button.imageLine, what)) continue;
    if (!found.exists || !found.isFile || found.foundName.size() < kPresentNameMinimum) {
      add(Severity::Note, file, button.imageLine, "no-optional-image",
          name + " has no " + other.what + " " + inQuotes(shown) + whyMissing(found) + ": " +
              other.absent);
      continue;
    }
    checkSpelling(found, shown, file, button.imageLine);
    bool holdsNone = false;
    pictureSize(found, what, file, button.imageLine, &holdsNone);
    if (holdsNone) {
      add(Severity::Warning, file, button.imageLine, "optional-image-no-picture",
          what + holdsNoPicture() + ": the button keeps its picture");
    }
  }
}

void Checker::checkListEnd(const MenuLines& menu, const Readers& readers,
                           const std::string& file) {
  if (menu.extraImageLine != 0) {
    add(Severity::Error, file, menu.extraImageLine, "too-many-buttons",
        "a 21st image line: the launcher says " +
            launcherSays(menufile::says::kTwentyButtonsStart) + " and ends");
  }
  if (menu.emptyImageLine != 0 && menu.buttonsAfterEnd > 0) {
    add(Severity::Warning, file, menu.emptyImageLine, "list-cut-short",
        "an empty image line ends the button list here: " +
            std::to_string(menu.buttonsAfterEnd) + " more button" +
            (menu.buttonsAfterEnd == 1 ? "" : "s") +
            " after it (as the editor reads the file) " +
            (menu.buttonsAfterEnd == 1 ? "is" : "are") + " never shown");
  }
  if (menu.headerLines == kHeaderLines && menu.buttons.empty() && menu.extraImageLine == 0) {
    add(Severity::Warning, file, 0, "no-buttons",
        "no buttons: " +
            consequence(readers,
                        "the menu shows its background alone, and only Alt+F4 closes it",
                        "is a dead end: no button leads back or closes the menu, only Alt+F4"));
  }
}

void Checker::checkWindowSize(const BitmapInfo& background, const menufile::MenuHeader& header,
                              const std::string& file, int line) {
  const bool hasTitleBar = !header.caption.text.empty();
  const menufile::WindowSize window = menufile::menuWindowSize(
      background.width, background.height, hasTitleBar, kTitleBarPixels, 1, 1);
  for (const Screen& screen : kScreens) {
    if (window.width <= screen.width && window.height <= screen.height) continue;
    add(screen.severity, file, line, "window-too-large",
        "the window, " + std::to_string(static_cast<int>(window.width)) + " x " +
            std::to_string(static_cast<int>(window.height)) + " pixels with its frame" +
            (hasTitleBar ? " and title bar" : "") + ", is larger than a " +
            std::to_string(screen.width) + " x " + std::to_string(screen.height) + " screen");
    break;
  }
}

void Checker::checkButtonPlaces(const MenuLines& menu,
                                const std::vector<std::optional<BitmapInfo>>& sizes,
                                const BitmapInfo& background, const std::string& file) {
  // A button whose size is not known here (not checked, or missing) is taken at the first
  // button's size; without the first's nothing is said.
  if (sizes.empty() || !sizes[0]) return;
  const menufile::MenuHeader& header = menu.header;
  const double alignVal = header.orientation.value.value_or(0);
  const Twips gap = menufile::gapTwips(header.gap.value.value_or(0), alignVal, 1, 1);
  double buttonLeft = header.left.value.value_or(0);
  double buttonTop = header.top.value.value_or(0);
  // The window's client area: the background, less the frame that a title bar brings beyond
  // the one pixel all round that the window is sized for.
  const bool hasTitleBar = !header.caption.text.empty();
  const menufile::WindowSize window = menufile::menuWindowSize(
      background.width, background.height, hasTitleBar, kTitleBarPixels, 1, 1);
  const double width = window.width - (hasTitleBar ? menufile::kFramePixels : 2);
  const double height = window.height - (hasTitleBar ? kTitleBarPixels : 2);
  const std::string inside =
      hasTitleBar ? "the window's inside, " + std::to_string(static_cast<int>(width)) + " x " +
                        std::to_string(static_cast<int>(height)) + " pixels (the " +
                        std::to_string(background.width) + " x " +
                        std::to_string(background.height) +
                        " background less the frame that the title bar brings)"
                  : "the " + std::to_string(background.width) + " x " +
                        std::to_string(background.height) + " background";
  double previousEnd = 0;  // where the button before ends, down a column or across a row
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const BitmapInfo size = sizes[k] ? *sizes[k] : *sizes[0];
    if (k > 0) {
      const BitmapInfo previous = sizes[k - 1] ? *sizes[k - 1] : *sizes[0];
      const menufile::ButtonPlace place = menufile::placeAfter(
          alignVal, buttonLeft, buttonTop, previous.width, previous.height, gap);
      buttonLeft = place.left;
      buttonTop = place.top;
    }
    const double right = buttonLeft + size.width;
    const double bottom = buttonTop + size.height;
    // A negative gap lays a button over the one before it.
    const double start = menufile::isColumn(alignVal) ? buttonTop : buttonLeft;
    if (k > 0 && start < previousEnd && size.width > 0 && size.height > 0) {
      add(Severity::Warning, file, menu.buttons[k].imageLine, "buttons-overlap",
          "button " + std::to_string(k + 1) + " lies over button " + std::to_string(k) + " by " +
              std::to_string(static_cast<long long>(previousEnd - start)) +
              " pixels (the gap is " + std::to_string(header.gap.value.value_or(0)) +
              "): the buttons lie over one another, each partly hidden, and a click where they "
              "overlap presses only one of them");
    }
    previousEnd = menufile::isColumn(alignVal) ? bottom : right;
    const bool wholly = buttonLeft >= width || buttonTop >= height || right <= 0 || bottom <= 0;
    const bool partly = buttonLeft < 0 || buttonTop < 0 || right > width || bottom > height;
    if (!wholly && !partly) continue;
    const std::string where = "button " + std::to_string(k + 1) + " at " +
                              std::to_string(static_cast<long long>(buttonLeft)) + ", " +
                              std::to_string(static_cast<long long>(buttonTop)) + " (" +
                              std::to_string(size.width) + " x " + std::to_string(size.height) +
                              " pixels) lies " + (wholly ? "wholly" : "partly") +
                              " outside " + inside;
    add(Severity::Warning, file, menu.buttons[k].imageLine, "button-outside",
        where + (wholly ? ": it cannot be seen or clicked, yet " + std::string(kKeysReachIt)
                        : std::string(": the part outside is cut off")));
  }
}

void Checker::checkLink(const ButtonLines& button, int number, const std::string& file) {
  const std::string& written = *button.link;
  const int line = button.linkLine;
  const std::string name = "button " + std::to_string(number);
  if (written.empty()) return;  // closes the menu
  const std::string programWindows = disc_.windowsPath(programDirectory_);
  const std::string link = menufile::expandProgramDirectory(written, programWindows, leadBytes());

  if (menufile::isSubMenuLink(link, leadBytes())) {
    const Resolved target = disc_.resolve(programFile(written));
    if (target.outside) {
      add(Severity::Note, file, line, "outside-folder",
          name + "'s sub-menu " + inQuotes(written) + " lies outside the folder checked");
    } else if (undecided(target, file, line, name + "'s sub-menu " + inQuotes(written))) {
      // reported: a folder on the way cannot be read
    } else if (!target.exists || !target.isFile ||
               target.foundName.size() < kPresentNameMinimum) {
      add(Severity::Error, file, line, "missing-sub-menu",
          name + " links to the menu file " + inQuotes(written) + ", which is missing" +
              whyMissing(target) + ": the launcher says " +
              launcherSays(menufile::says::kSubMenuMissing) + " and ends");
    } else {
      checkSpelling(target, written, file, line);
    }
    return;
  }

  if (written[0] == '%' && menufile::isSubMenuLink(written.substr(1), leadBytes())) {
    add(Severity::Warning, file, line, "menu-opened-as-document",
        name + "'s link " + inQuotes(written) +
            " opens the menu file as a document, not as a sub-menu: a sub-menu link has no \"%\"");
    // It is opened as any other "%" link is: the file must be there all the same.
  } else if (const std::size_t kept = link.find_last_not_of(" .");
             kept != std::string::npos && kept + 1 < link.size() &&
             menufile::isSubMenuLink(link.substr(0, kept + 1), leadBytes())) {
    // The launcher's sub-menu rule looks at the link as written; Windows drops the ending
    // blanks and dots only when the shell opens it.
    add(Severity::Warning, file, line, "menu-opened-as-document",
        name + "'s link " + inQuotes(written) +
            " ends with a blank or a dot, so it is no sub-menu link: the launcher has the "
            "shell open the menu file as a document (in Notepad), not as a sub-menu");
  }
  const menufile::LinkTarget target = menufile::linkTarget(link, programWindows, leadBytes());
  if (isAddress(written)) {
    add(Severity::Note, file, line, "address", name + " opens the address " + inQuotes(written) +
                                                   " (not checked)");
    return;
  }
  if (written[0] == '"') {
    // The launcher hands the link to the shell as it is written: the quotes are part of the
    // name, and no file name holds one.
    add(Severity::Error, file, line, "quoted-link",
        name + "'s link " + inQuotes(written) +
            " is in quotes: the launcher takes \"%\" and \"\\\" only at the start of a link, so "
            "the shell looks for a file so named, which is nowhere, and the launcher says " +
            launcherSays(menufile::says::kShellFileNotFound) + "; write the link without quotes");
    return;
  }
  if (hasDriveLetter(written) && !(written.size() > 2 && (written[2] == '\\' ||
                                                          written[2] == '/'))) {
    add(Severity::Error, file, line, "drive-relative-link",
        name + "'s link " + inQuotes(written) + " names drive " + written.substr(0, 2) +
            " without a folder: Windows looks for it in the current folder of that drive, "
            "which is the launcher's folder only when the launcher is started from there, and "
            "else the drive's root: then the launcher says " +
            launcherSays(menufile::says::kShellFileNotFound) +
            "; \"%\" names the launcher's folder, \"\\\" the disc's root");
    return;
  }
  if (hasDriveLetter(written)) {
    add(Severity::Warning, file, line, "drive-link",
        name + "'s link " + inQuotes(written) + " names drive " + written.substr(0, 2) +
            ", which need not exist or be the disc on the user's machine: \"%\" names the "
            "launcher's folder, \"\\\" the disc's root");
    return;
  }
  if (link.empty() || link[0] != '\\') {
    // No "%" and no leading "\": the shell looks in the current directory.
    const Resolved beside = disc_.resolve(programFile(written));
    if (undecided(beside, file, line, name + "'s link " + inQuotes(written))) return;
    const std::string advice = "; \"%" + written + "\" names the file beside the launcher";
    if (beside.exists) {
      add(Severity::Warning, file, line, "relative-link",
          name + "'s link " + inQuotes(written) +
              " is opened from the current directory, which is the launcher's folder only "
              "when the launcher is started from there" + advice);
    } else {
      add(Severity::Warning, file, line, "relative-link",
          name + "'s link " + inQuotes(written) +
              " is not beside the launcher: the shell looks for it in the current directory "
              "and on the user's PATH");
    }
    return;
  }

  // A network path gets the disc's drive before it like any other link that starts with "\\",
  // and names a folder of the disc.
  const bool network = written.compare(0, 2, "\\\\") == 0;
  Resolved opened = disc_.resolve(target.file);
  // A name without an extension that names no file: the shell tries the extensions of programs
  // (PATHEXT: .com, .exe, .bat, .cmd) and opens the first it finds.
  const std::size_t lastName = lastCharacterIn(target.file, "\\/", leadBytes());
  const bool noExtension =
      target.file.find('.', lastName == std::string::npos ? 0 : lastName + 1) ==
      std::string::npos;
  if (!opened.outside && !opened.exists && opened.unreadable.empty() && noExtension &&
      !network) {
    for (const char* extension : {".com", ".exe", ".bat", ".cmd"}) {
      const Resolved withExtension = disc_.resolve(target.file + extension);
      if (withExtension.exists && withExtension.isFile) {
        add(Severity::Note, file, line, "extension-found",
            name + "'s link " + inQuotes(written) + " names no extension: the shell finds " +
                inQuotes(withExtension.discPath) + " and opens it");
        opened = withExtension;
        break;
      }
    }
  }
  const std::string shown = opened.discPath;
  if (opened.outside) {
    add(Severity::Note, file, line, "outside-folder",
        name + "'s link " + inQuotes(written) + " opens a file outside the folder checked");
    return;
  }
  if (undecided(opened, file, line, name + "'s link " + inQuotes(written))) return;
  if (!opened.exists && network) {
    add(Severity::Error, file, line, "network-link",
        name + "'s link " + inQuotes(written) +
            " is no network path to the launcher: it puts the disc's drive before it, as "
            "before any link that starts with \"\\\", and opens " + inQuotes(target.file) +
            ", which is not on the disc: nothing opens, and nothing says why");
    return;
  }
  if (!opened.exists) {
    const Resolved folder = disc_.resolve(target.directory.empty() ? target.file
                                                                   : target.directory);
    add(Severity::Error, file, line, "missing-link-target",
        name + "'s link " + inQuotes(written) + " opens " + inQuotes(shown) +
            ", which is not on the disc" + whyMissing(opened) + ": " +
            (folder.exists
                 ? "the launcher says " + launcherSays(menufile::says::kShellFileNotFound)
                 : std::string("nothing opens, and nothing says why")));
    return;
  }
  checkSpelling(opened, written, file, line);
  if (opened.isFile) {
    if (const std::optional<std::string> failure = DiscFolder::openFailure(opened.native)) {
      add(Severity::Warning, file, line, "link-target-unreadable",
          name + "'s link " + inQuotes(written) + " opens " + inQuotes(shown) +
              ", which cannot be read here (" + *failure +
              "): the shell's open fails on a disc that holds it so");
    }
  }
}

void Checker::checkSounds() {
  struct Sound {
    const char* name;
    const char* when;
  };
  const Sound sounds[] = {
      {menufile::sound::kStart, "when the menu is first shown"},
      {menufile::sound::kOver, "when the pointer enters a button"},
      {menufile::sound::kClick, "after a link has been opened"},
      {menufile::sound::kChange, "when another menu replaces the shown one"},
      {menufile::sound::kExit, "when the menu closes"},
  };
  for (const Sound& sound : sounds) {
    const Resolved found = disc_.resolve(programFile(sound.name));
    if (undecided(found, programDirectory_, 0, sound.name)) continue;
    if (!found.exists || !found.isFile || found.foundName.size() < kPresentNameMinimum) {
      add(Severity::Note, programDirectory_, 0, "no-sound",
          std::string("no ") + sound.name + ": no sound " + sound.when);
      continue;
    }
    checkSpelling(found, sound.name, found.discPath, 0);
    const std::optional<std::string> bytes = readFile(found, found.discPath, 0, "the sound");
    if (bytes && !isWav(*bytes)) {
      add(Severity::Warning, found.discPath, 0, "sound-not-wav",
          "not a WAV file: the launcher plays no sound " + std::string(sound.when));
    }
  }
}

void Checker::checkUnreachedMenus(const std::set<std::string>& reached) {
  std::vector<std::string> names = disc_.fileNames(programDirectory_);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!menufile::isSubMenuLink(name, leadBytes())) continue;
    const std::string discPath = programDirectory_.empty() ? name
                                                           : programDirectory_ + "\\" + name;
    if (reached.count(nameKey(discPath)) != 0) continue;
    add(Severity::Note, discPath, 0, "menu-not-reached",
        "no sub-menu link reaches this menu file");
  }
}

// The start menu of a folder below the root (or of the root itself, ""): it holds
// "automenu.ini" when exists and isFile; unreadable says why that is not known.
Resolved startMenuOf(const DiscFolder& disc, const std::string& discPath) {
  const std::string folder = disc.windowsPath(discPath);
  return disc.resolve(folder + (discPath.empty() ? "" : "\\") + menufile::kDefaultMenuName);
}

bool holdsStartMenu(const DiscFolder& disc, const std::string& discPath) {
  const Resolved menu = startMenuOf(disc, discPath);
  return menu.exists && menu.isFile;
}

std::string parentOf(const std::string& discPath, const LeadBytePredicate& leadBytes) {
  const std::size_t last = lastCharacterIn(discPath, "\\", leadBytes);
  return last == std::string::npos ? std::string() : discPath.substr(0, last);
}

// True when the last name of a Windows path holds a dot.
bool hasExtension(const std::string& path, const LeadBytePredicate& leadBytes) {
  const std::size_t start = lastCharacterIn(path, "\\/", leadBytes);
  return path.find('.', start == std::string::npos ? 0 : start + 1) != std::string::npos;
}

// The program that autorun.inf's open= starts: Windows adds ".exe" to a name without an
// extension that names no file.
Resolved programOf(const DiscFolder& disc, const std::string& program) {
  const Resolved asWritten = disc.resolve(disc.windowsPath(program));
  if ((asWritten.exists && asWritten.isFile) ||
      hasExtension(program, disc.codePage().leadBytes())) {
    return asWritten;
  }
  const Resolved withExe = disc.resolve(disc.windowsPath(program + ".exe"));
  return withExe.exists && withExe.isFile ? withExe : asWritten;
}

}  // namespace

const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      break;
  }
  return "note";
}

int Report::count(Severity severity) const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [severity](const Finding& f) {
                                          return f.severity == severity;
                                        }));
}

int exitCode(const CheckResult& result) {
  if (result.cannotRun) return 2;
  if (result.report.count(Severity::Error) > 0) return 1;
  return result.report.strict && result.report.count(Severity::Warning) > 0 ? 1 : 0;
}

bool isDriveRoot(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path whole = std::filesystem::absolute(folder, error);
  if (error) return false;
  whole = whole.lexically_normal();
  return whole.has_root_directory() && whole.relative_path().empty();
}

CheckResult checkDisc(const std::filesystem::path& folder, const CheckOptions& options) {
  CheckResult result;
  Report& report = result.report;
  report.folder = folder.u8string();
  report.codePage = options.codePage;
  report.strict = options.strict;
  const CodePage codePage(options.codePage);
  std::error_code error;
  const bool exists = std::filesystem::exists(folder, error);
  if (error == std::errc::filename_too_long) {
    result.cannotRun = "path too long: " + folder.u8string();
    return result;
  }
  if (error) {
    result.cannotRun = "cannot reach the folder " + folder.u8string() + " (" + error.message() + ")";
    return result;
  }
  if (!exists) {
    result.cannotRun = "no such folder: " + folder.u8string();
    return result;
  }
  if (!std::filesystem::is_directory(folder, error)) {
    result.cannotRun = "not a folder: " + folder.u8string();
    return result;
  }

  // The disc's root holds the AutoRun file; without one, a folder that holds the start menu is
  // the launcher's folder.
  DiscFolder asRoot(folder, true, codePage);
  if (std::optional<std::string> failure = asRoot.listingFailure()) {
    result.cannotRun = "cannot read the folder " + folder.u8string() + " (" + *failure + ")";
    return result;
  }
  const Resolved autorun = asRoot.resolve(asRoot.windowsPath("autorun.inf"));
  const bool hasAutorun = autorun.exists && autorun.isFile;
  const bool menuHere = holdsStartMenu(asRoot, "");
  // Start menus that are there but are no file (a FIFO, a loop of links): why each is none.
  std::vector<std::string> notMenus;
  if (const Resolved here = startMenuOf(asRoot, ""); !here.notAFile.empty()) {
    notMenus.push_back(here.notAFile);
  }

  std::optional<std::string> programDirectory;
  std::optional<Resolved> launcher;
  AutorunInf inf;
  AutorunCommand command;
  std::string autorunFailure;  // why autorun.inf cannot be read
  if (hasAutorun) {
    const std::optional<std::string> bytes =
        DiscFolder::read(autorun.native, kMaxFileBytes, &autorunFailure);
    if (bytes) inf = parseAutorunInf(*bytes);
    command = splitAutorunCommand(inf.open);
    if (inf.hasOpen && !command.program.empty() && !hasDriveLetter(command.program)) {
      launcher = programOf(asRoot, command.program);
      if (launcher->exists && launcher->isFile) {
        const std::string folderOfLauncher = parentOf(launcher->discPath, codePage.leadBytes());
        if (holdsStartMenu(asRoot, folderOfLauncher)) programDirectory = folderOfLauncher;
      }
    }
  }
  // A drive's root is the disc's root whatever it holds: the launcher's folder is never one.
  const bool rootKnown = hasAutorun || !menuHere || isDriveRoot(folder);
  // Folders searched before the one found that cannot be read: any of them might have held the
  // start menu, and then the launcher's folder would be another.
  std::vector<std::pair<std::string, std::string>> unreadFolders;  // its name, why
  if (!programDirectory && rootKnown) {
    if (menuHere) {
      programDirectory = "";
    } else {
      std::vector<std::string> folders = asRoot.folderNames("");
      std::sort(folders.begin(), folders.end());
      for (const std::string& name : folders) {
        // A folder the disc cannot keep so named is searched all the same: the checks say what
        // its name does.
        asRoot.judgeNameElsewhere(name);
        const Resolved menu = startMenuOf(asRoot, name);
        if (menu.exists && menu.isFile) {
          programDirectory = name;
          break;
        }
        if (!menu.unreadable.empty()) unreadFolders.emplace_back(name, menu.unreadable);
        if (!menu.notAFile.empty()) notMenus.push_back(menu.notAFile);
      }
    }
  }

  if (!rootKnown) {
    const DiscFolder disc(folder, false, codePage);
    report.rootKnown = false;
    Checker checker(disc, report, options.decodesPng);
    checker.checkMenus(disc.folderDiscPath());
    return result;
  }
  if (!programDirectory) {
    result.cannotRun = "no menu file: no " + std::string(menufile::kDefaultMenuName) + " in " +
                       folder.u8string() + " or in a folder directly below it";
    for (const std::string& notMenu : notMenus) {
      *result.cannotRun += ", and " + codePage.toUtf8(notMenu) + ", not a file";
    }
    if (!unreadFolders.empty()) {
      *result.cannotRun += ", and " + codePage.toUtf8(unreadFolders.front().second) +
                           (unreadFolders.size() > 1
                                ? " (and " + std::to_string(unreadFolders.size() - 1) +
                                      " more folders)"
                                : std::string());
    }
    return result;
  }

  report.rootKnown = true;
  asRoot.judgeNameElsewhere(*programDirectory);
  Checker checker(asRoot, report, options.decodesPng);
  if (hasAutorun) {
    if (!autorunFailure.empty()) {
      checker.add(Severity::Error, autorun.discPath, 0, "unreadable",
                  "cannot be read (" + autorunFailure + "), so what Windows starts from the "
                  "disc is not checked");
    }
    checker.checkAutorun(autorun, launcher, command, inf, autorunFailure.empty());
    checker.checkAutorunIcon(autorun, inf);
    if (launcher && launcher->exists && launcher->isFile &&
        parentOf(launcher->discPath, codePage.leadBytes()) != *programDirectory) {
      if (equalsIgnoringCase(launcher->foundName, kLauncherName)) {
        checker.add(Severity::Error, autorun.discPath, inf.openLine, "autorun-launcher-no-menu",
                    "open= starts the launcher " + inQuotes(command.program) + " in a folder "
                        "without " + menufile::kDefaultMenuName + ": the launcher says " +
                        launcherSays(menufile::says::kMenuMissingStart,
                                     menufile::says::kIsMissingExiting) +
                        " and ends");
      } else {
        checker.add(Severity::Warning, autorun.discPath, inf.openLine, "autorun-not-launcher",
                    "open= starts " + inQuotes(command.program) + ", not a launcher beside " +
                        inQuotes(*programDirectory + "\\" + menufile::kDefaultMenuName));
      }
    }
  } else if (!autorun.unreadable.empty()) {
    checker.add(Severity::Error, autorun.discPath, 0, "unreadable",
                "what Windows starts from the disc is not checked: " + autorun.unreadable);
  } else if (!autorun.notAFile.empty()) {
    checker.add(Severity::Warning, autorun.discPath, 0, "no-autorun",
                autorun.notAFile + ", not a file: the disc does not start the menu by itself");
  } else {
    checker.add(Severity::Warning, "autorun.inf", 0, "no-autorun",
                "no autorun.inf in the disc's root: the disc does not start the menu by itself");
  }
  for (const auto& [name, why] : unreadFolders) {
    checker.add(Severity::Error, name, 0, "unreadable",
                "whether this folder holds " + std::string(menufile::kDefaultMenuName) +
                    " is not checked: " + why + "; the launcher's folder may be this one, not " +
                    inQuotes(*programDirectory));
  }
  if (programDirectory->empty()) {
    checker.add(Severity::Error, menufile::kDefaultMenuName, 0, "menu-in-root",
                "the menu lies in the disc's root, where the launcher refuses to run: keep the "
                "launcher and its files in a folder");
  }
  checker.checkMenus(*programDirectory);
  return result;
}

}  // namespace kav::kavcheck
