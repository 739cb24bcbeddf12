// The checker behind checkDisc (disc_check.h): one Checker per disc folder, its checks in one
// file for each stage of the launcher's reading.
//
//   checks_autorun.cpp     autorun.inf: what Windows starts from the disc, and its icon
//   checks_menu_text.cpp   a menu's text: its bytes, its header, the end of its button list
//   checks_pictures.cpp    pictures (background, buttons' normal, hover and pressed) and sounds
//   checks_links.cpp       each button's link: a sub-menu, a file, a program, an address
//   checks_layout.cpp      the window's size and the buttons' places in it
//   checks_names.cpp       names on the disc: their spelling, ISO 9660, what lies beside it
//   checks_menu_graph.cpp  the menus reached from the start menu, each checked part by part,
//                          and the ways between them
//
// Every finding is made by its check (checks.h) through Checker::add. For kavcheck's own files
// only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/bitmap_check.h"
#include "formats/png_check.h"
#include "formats/windows_names.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_document.h"
#include "menufile/menu_rules.h"
#include "menufile/menufile.h"
#include "tools/kavcheck/autorun_inf.h"
#include "tools/kavcheck/checks.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/disc_folder.h"

namespace kav::kavcheck::checking {

// The launcher's program name: started in a folder without the start menu, it refuses to run.
constexpr const char* kLauncherName = "kavrun.exe";
// The characters a name on a Joliet disc holds at most.
constexpr std::size_t kJolietNameCharacters = 64;
// The launcher's whole-file read takes no larger file.
constexpr std::size_t kMaxFileBytes = menufile::kMaxWholeFileBytes;
// The file-presence test's threshold for every file but a button's normal image.
constexpr std::size_t kPresentNameMinimum = menufile::kPresentNameMinimum;
constexpr std::size_t kHeaderLines = menufile::MenuHeader::kLines;
// What reaches a button that is shown (visible) whether or not it can be seen: the launcher's
// keys select every shown button, and a screen reader lists each.
constexpr const char* kKeysReachIt =
    "the arrow keys, Tab, Home and End select it, Enter presses it, and a screen reader names "
    "it";
// The bytes of a text from a file that a finding quotes.
constexpr std::size_t kShownTextBytes = 60;

// A text of the launcher's as kavcheck quotes it: in double quotes; "..." stands for what the
// launcher puts between `start` and `end`.
std::string launcherSays(const char* text);
std::string launcherSays(const char* start, const char* end);
// A text from a file in double quotes, cut to `limit` bytes, control characters as \xNN.
std::string inQuotes(std::string_view text, std::size_t limit = kShownTextBytes);
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix);
// A letter of A to Z, small or capital.
bool isLetter(char c);
// "X:" at the start of a path.
bool hasDriveLetter(const std::string& path);
// Why a name is not found, when the name itself is the reason: " (...)", else nothing.
std::string whyMissing(const Resolved& resolved);
// The folder a path below the disc's root lies in ("" for the root).
std::string parentOf(const std::string& discPath, const LeadBytePredicate& leadBytes);

// A look-up that found an ordinary file.
inline bool isFileOnDisc(const Resolved& found) { return found.exists && found.isFile; }
// The launcher's file-presence test: an ordinary file, whose name as the disc spells it is at
// least `minimum` bytes long (shorter names fail the launcher's test, present or not).
inline bool isPresent(const Resolved& found, std::size_t minimum = kPresentNameMinimum) {
  return isFileOnDisc(found) && found.foundName.size() >= minimum;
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

MenuLines readMenuLines(std::string bytes);

// A menu of the graph the start menu's sub-menu links span.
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

// What checkDisc learnt of the disc's start on its way to the launcher's folder.
struct DiscStart {
  Resolved autorun;                    // autorun.inf in the disc's root, looked up
  bool hasAutorun = false;             // ... and it is a file
  std::string autorunFailure;          // why it cannot be read; empty when it was read
  AutorunInf inf;                      // as read (empty when it was not)
  AutorunCommand command;              // its open= line, split
  std::optional<Resolved> launcher;    // the program open= starts, looked up, when it names one
  // Folders searched before the launcher's folder was found that cannot be read: each name,
  // and why.
  std::vector<std::pair<std::string, std::string>> unreadFolders;
};

class Checker {
 public:
  Checker(const DiscFolder& disc, Report& report, const PictureDecoder& decodes,
          FileSystem fileSystem = FileSystem::Joliet)
      : disc_(disc), report_(report), decodes_(decodes), fileSystem_(fileSystem) {}

  // --- The stages, in the order checkDisc runs them (checks_autorun.cpp, then
  // checks_menu_graph.cpp).

  // What Windows starts from the disc's root, and what lies on the way to the launcher's
  // folder: autorun.inf (present, readable, its open= and icon= lines, whether open= starts the
  // launcher beside the start menu), the folders that could not be searched, a start menu in
  // the root. Only for a folder that is the disc's root.
  void checkStart(const DiscStart& start, const std::string& programDirectory);
  // The menus of the launcher's folder `programDirectory` (below the root), from its start
  // menu along every sub-menu link, each menu once and part by part, then what the disc holds
  // beside them: its ways out, its sounds, the editor's files, the menus no link reaches, the
  // names a plain ISO 9660 disc would not keep, the links that lead out of the folder.
  void checkMenus(const std::string& programDirectory);

 private:
  struct Readers {
    bool startUp = false;   // read by the launcher's start-up
    bool switchTo = false;  // read by a switch from another menu
  };
  struct Background {
    std::optional<BitmapInfo> size;  // in pixels, when its file holds a BMP or a PNG
    int line = 0;                    // the line that names it
    bool stopsSwitch = false;        // it holds no picture: a switch to the menu stops there
  };

  // --- Findings, and what every stage needs (checker.cpp).

  // A finding of `check`, at its severity in the catalogue.
  void add(Check check, const std::string& file, int line, const std::string& message);
  // A finding of a check whose severity depends on the menu or the screen (one of those the
  // catalogue gives between its mildest and its gravest).
  void add(Check check, Severity severity, const std::string& file, int line,
           const std::string& message);
  static Finding finding(Check check, const std::string& file, int line,
                         const std::string& message);
  // An error when a look-up could not be decided (a folder on the way cannot be listed): true
  // when there was one. `what` starts the sentence ("button 2's image \"b2u.bmp\"").
  bool undecided(const Resolved& found, const std::string& file, int line,
                 const std::string& what);
  // The bytes of a file the checks need; an error saying why when they cannot be read.
  std::optional<std::string> readFile(const Resolved& found, const std::string& file, int line,
                                      const std::string& what);

  // The key under which names that Windows takes for the same name are one.
  std::string nameKey(const std::string& name) const { return disc_.codePage().capitals(name); }
  // The lead-byte rule of the code page checked.
  const LeadBytePredicate& leadBytes() const { return disc_.codePage().leadBytes(); }
  // A name in the launcher's folder as a Windows path.
  std::string programFile(const std::string& name) const {
    return disc_.windowsPath(programDirectory_) + "\\" + name;
  }
  // A path below the program directory shown relative to it, any other one below the root.
  std::string shownName(const std::string& windowsPath) const;
  // What a fault does, said for each reader of the menu: "at start-up ...; a switch to this
  // menu ...".
  static std::string consequence(const Readers& readers, const std::string& atStartUp,
                                 const std::string& onSwitch);
  // An error when a switch to the menu reads it, else a warning.
  static Severity worse(const Readers& readers) {
    return readers.switchTo ? Severity::Error : Severity::Warning;
  }

  // --- autorun.inf (checks_autorun.cpp).

  // The open= line: the program it starts, and how.
  void checkAutorun(const Resolved& autorun, const std::optional<Resolved>& launcher,
                    const AutorunCommand& command, const AutorunInf& inf, bool readable);
  // The icon= line of autorun.inf: a file on the disc that holds the icon it asks for.
  void checkAutorunIcon(const Resolved& autorun, const AutorunInf& inf);

  // --- The menu's text (checks_menu_text.cpp).

  // A warning for a menu file saved as UTF-8 (a byte-order mark, or a line of UTF-8 letters):
  // the launcher reads its bytes as characters of the ANSI code page.
  void checkUtf8(const std::string& bytes, const std::string& file);
  // The header's length, number lines and exit flag; false when nothing after the header is
  // read (a switch to a menu cut short within its header stops there).
  bool checkHeader(const MenuLines& menu, const Readers& readers, const std::string& file);
  // A warning for a name line that holds a NUL byte: Windows' ANSI calls read it up to there.
  void checkNul(const std::string& written, const std::string& file, int line);
  // A 21st image line, an empty image line with buttons after it, no buttons at all.
  void checkListEnd(const MenuLines& menu, const Readers& readers, const std::string& file);

  // --- Pictures and sounds (checks_pictures.cpp).

  // A picture file the menu names; its size when it holds a BMP or a PNG. `*transparent`, when
  // asked for, tells whether a PNG has transparent pixels.
  std::optional<BitmapInfo> pictureSize(const Resolved& found, const std::string& what,
                                        const std::string& file, int line, bool* holdsNone,
                                        bool* transparent = nullptr);
  // " holds no picture the launcher can load", with why in brackets when the last pictureSize
  // that found no picture knows it (a damaged GIF or JPEG, a damaged or oversized PNG).
  std::string holdsNoPicture() const {
    return " holds no picture the launcher can load" +
           (noPictureReason_.empty() ? std::string() : " (" + noPictureReason_ + ")");
  }
  Background checkBackground(const MenuLines& menu, const Readers& readers,
                             const std::string& file);
  // Button k+1: its normal image, its hover and pressed images, its link. Its size as the
  // launcher lays it out, when known; `before` holds the buttons before it.
  std::optional<BitmapInfo> checkButton(const MenuLines& menu, std::size_t k,
                                        const std::vector<std::optional<BitmapInfo>>& before,
                                        const Readers& readers, const std::string& file);
  void checkOptionalImages(const ButtonLines& button, int number, const std::string& imagePath,
                           const std::string& file);
  // Of a hover or pressed image's names, the one the launcher shows (menufile's rule).
  std::string shownByTheLauncher(const std::vector<std::string>& names);
  // A warning when the pictures the menu's checks met (menuPictureBytes_) together need more
  // memory than a 32-bit program can count on.
  void checkPictureMemory(const std::string& file);
  // The launcher's five sounds beside it.
  void checkSounds();

  // --- Links (checks_links.cpp).

  void checkLink(const ButtonLines& button, int number, const std::string& file);
  // The menu file a button's link switches to, looked up; nothing for any other link.
  std::optional<Resolved> subMenuOf(const ButtonLines& button) const;

  // --- The layout (checks_layout.cpp).

  void checkWindowSize(const BitmapInfo& background, const menufile::MenuHeader& header,
                       const std::string& file, int line);
  void checkButtonPlaces(const MenuLines& menu,
                         const std::vector<std::optional<BitmapInfo>>& sizes,
                         const BitmapInfo& background, const std::string& file);

  // --- Names on the disc (checks_names.cpp).

  // Case and trailing blank or dot findings for a name that was found on the disc.
  void checkSpelling(const Resolved& found, const std::string& written, const std::string& file,
                     int line);
  // The launcher's folder's own name.
  void checkLauncherFolderName();
  // Each name of the disc that the disc's file system would not keep: a plain ISO 9660 one (8.3
  // names, 8 levels), Joliet (64 characters a name, no ";"), UDF (every name Windows has).
  void checkIso9660Names();
  // Each symbolic link that a look-up followed out of the folder checked.
  void checkLinksOutside();
  // The editor's own files beside the launcher.
  void checkEditorFiles();

  // --- The menu graph (checks_menu_graph.cpp).

  // One menu, part by part.
  void checkMenu(const MenuLines& menu, const Readers& readers, MenuSummary& summary);
  // A warning on each menu the user cannot leave but with Alt+F4: no button ends the launcher
  // there or in any menu it leads to.
  void checkWaysOut(const std::vector<MenuNode>& nodes);
  // A note for each menu file beside the launcher that no sub-menu link of `reached` reaches.
  void checkUnreachedMenus(const std::set<std::string>& reached);

  const DiscFolder& disc_;
  Report& report_;
  // Empty: a BMP's and a PNG's structure are checked, not their pixels, and other kinds not.
  const PictureDecoder& decodes_;
  FileSystem fileSystem_;
  std::string noPictureReason_;   // see holdsNoPicture
  bool lastWasPng_ = false;       // the last pictureSize read a PNG
  // The bytes each picture file of the menu being checked takes as the launcher holds it
  // decoded, by its path below the disc's root: each file once, however many lines name it.
  std::map<std::string, std::uint64_t> menuPictureBytes_;
  std::string programDirectory_;
};

}  // namespace kav::kavcheck::checking
