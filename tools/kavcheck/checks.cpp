// kavcheck's catalogue of checks. See checks.h.
#include "tools/kavcheck/checks.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace kav::kavcheck {

namespace {

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr Severity N = Severity::Note;

// The guide's sections (guide.html) that the checks refer to.
enum Section {
  kMenuFile = 6,
  kNumbers = 7,
  kPictures = 8,
  kSounds = 9,
  kLinks = 10,
  kExitFlag = 11,
  kSubMenus = 12,
  kTheDisc = 14,
  kKavcheck = 15,
};

constexpr CheckInfo kCatalogue[] = {
    // Any stage.
    {Check::Unreadable, "unreadable", E, E,
     "a file or folder the checks need cannot be read, so it is not checked", kKavcheck},
    {Check::OutsideFolder, "outside-folder", N, N,
     "a file a menu names lies outside the folder checked, so it is not checked", kKavcheck},
    // autorun.inf.
    {Check::NoAutorun, "no-autorun", W, W,
     "the disc's root holds no autorun.inf: the disc does not start the menu by itself",
     kTheDisc},
    {Check::AutorunNoSection, "autorun-no-section", W, W,
     "autorun.inf has no [autorun] section: Windows starts nothing", kTheDisc},
    {Check::AutorunNoOpen, "autorun-no-open", W, W,
     "autorun.inf's [autorun] has no open= line: Windows starts nothing", kTheDisc},
    {Check::AutorunOpenMissing, "autorun-open-missing", E, E,
     "autorun.inf's open= names no program, or one that is not on the disc", kTheDisc},
    {Check::AutorunOpenDrive, "autorun-open-drive", W, W,
     "autorun.inf's open= names its program by a drive letter", kTheDisc},
    {Check::AutorunHidden, "autorun-hidden", E, E,
     "autorun.inf starts the launcher with /R: it runs hidden and shows no menu", kTheDisc},
    {Check::AutorunLauncherNoMenu, "autorun-launcher-no-menu", E, E,
     "autorun.inf starts the launcher in a folder without automenu.ini", kTheDisc},
    {Check::AutorunNotLauncher, "autorun-not-launcher", W, W,
     "autorun.inf starts a program that is not the launcher beside the start menu", kTheDisc},
    {Check::AutorunIconMissing, "autorun-icon-missing", W, W,
     "autorun.inf's icon= names no file, or one that is not on the disc", kTheDisc},
    {Check::AutorunIconDrive, "autorun-icon-drive", W, W,
     "autorun.inf's icon= names its file by a drive letter", kTheDisc},
    {Check::AutorunIconNotIcon, "autorun-icon-not-icon", W, W,
     "autorun.inf's icon= names a file that holds no icon", kTheDisc},
    {Check::AutorunIconIndex, "autorun-icon-index", W, W,
     "autorun.inf's icon= asks for an icon its file does not hold", kTheDisc},
    {Check::MenuInRoot, "menu-in-root", E, E,
     "the start menu lies in the disc's root, where the launcher refuses to run", kTheDisc},
    // The menu's text.
    {Check::MenuUnreadable, "menu-unreadable", E, E,
     "a menu file cannot be read, so it is not checked", kKavcheck},
    {Check::Utf8Menu, "utf8-menu", W, W,
     "a menu file is saved as UTF-8, which the launcher reads as the ANSI code page", kMenuFile},
    {Check::HeaderCutShort, "header-cut-short", E, E,
     "a menu file ends within its ten header lines", kMenuFile},
    {Check::NoNumber, "no-number", E, W,
     "a number line of the header holds no number (an error where a switch to the menu reads it)",
     kNumbers},
    {Check::ExitFlagNoNumber, "exit-flag-no-number", W, W,
     "the exit flag is no number: the launcher ends after every link it opens", kExitFlag},
    {Check::NameHoldsNul, "name-holds-nul", W, W,
     "a name line holds a NUL byte: Windows reads the name only up to it", kMenuFile},
    {Check::NoLinkLine, "no-link-line", E, E,
     "a menu file ends after a button's image line, without its link line", kMenuFile},
    {Check::TooManyButtons, "too-many-buttons", E, E,
     "a menu holds a 21st button, which the launcher refuses", kMenuFile},
    {Check::ListCutShort, "list-cut-short", E, E,
     "an empty image line ends the button list before buttons that are never shown", kMenuFile},
    {Check::NoButtons, "no-buttons", E, E,
     "a menu has no buttons: only Alt+F4 closes it", kMenuFile},
    // Pictures and sounds.
    {Check::MissingBackground, "missing-background", E, E,
     "a menu's background picture is not on the disc", kPictures},
    {Check::BackgroundNoPicture, "background-no-picture", E, E,
     "a menu's background file holds no picture the launcher can load", kPictures},
    {Check::BackgroundTransparent, "background-transparent", N, N,
     "a menu's background is a PNG with transparent pixels", kPictures},
    {Check::MissingButtonImage, "missing-button-image", E, E,
     "a button's picture is not on the disc", kPictures},
    {Check::ButtonImageNoPicture, "button-image-no-picture", E, E,
     "a button's picture file holds no picture the launcher can load", kPictures},
    {Check::NoOptionalImage, "no-optional-image", N, N,
     "a button has no hover or pressed picture", kPictures},
    {Check::OptionalImageNoPicture, "optional-image-no-picture", W, W,
     "a button's hover or pressed picture file holds no picture the launcher can load",
     kPictures},
    {Check::PicturesOutOfMemory, "pictures-out-of-memory", W, W,
     "a menu's pictures together need more memory than a 32-bit program can count on: those "
     "loaded past it are not shown",
     kPictures},
    {Check::NoSound, "no-sound", N, N, "one of the launcher's sounds is not there", kSounds},
    {Check::SoundNotWav, "sound-not-wav", W, W,
     "a sound file is no WAV file, so the launcher plays nothing", kSounds},
    // Links.
    {Check::MissingSubMenu, "missing-sub-menu", E, E,
     "a button's sub-menu file is not on the disc", kSubMenus},
    {Check::MenuOpenedAsDocument, "menu-opened-as-document", E, E,
     "a link names a menu file but is no sub-menu link: the shell opens it as a document",
     kSubMenus},
    {Check::Address, "address", N, N, "a link opens a web address, which is not checked", kLinks},
    {Check::QuotedLink, "quoted-link", E, E,
     "a link is in quotes, which stay part of the name", kLinks},
    {Check::DriveRelativeLink, "drive-relative-link", E, E,
     "a link names a drive without a folder: it opens from that drive's current folder", kLinks},
    {Check::DriveLink, "drive-link", W, W,
     "a link names a drive letter, which need not be the disc's", kLinks},
    {Check::RelativeLink, "relative-link", W, W,
     "a link without \"%\" or \"\\\" is opened from the current directory", kLinks},
    {Check::ExtensionFound, "extension-found", N, N,
     "a link without an extension opens the program the shell finds by one", kLinks},
    {Check::NetworkLink, "network-link", E, E,
     "a link written as a network path: \\\\ is opened on the disc's drive instead, // on the "
     "network",
     kLinks},
    {Check::RareDocumentType, "rare-document-type", W, W,
     "a link opens a kind of document that hardly any machine has a program for", kLinks},
    {Check::MissingLinkTarget, "missing-link-target", E, E,
     "the file a link opens is not on the disc", kLinks},
    {Check::LinkTargetUnreadable, "link-target-unreadable", W, W,
     "the file a link opens cannot be read here", kLinks},
    // The layout.
    {Check::WindowTooLarge, "window-too-large", W, N,
     "a menu's window is larger than a 1024 x 768 or 800 x 600 screen (a note for 640 x 480)",
     kPictures},
    {Check::ButtonsOverlap, "buttons-overlap", E, W,
     "a button lies over the one before it (a gap below 0; an error when it hides it wholly)",
     kPictures},
    {Check::ButtonOutside, "button-outside", E, W,
     "a button lies partly or wholly outside the window's inside (an error when wholly: it "
     "cannot be seen or clicked)",
     kPictures},
    // Names on the disc.
    {Check::CaseOnlyMatch, "case-only-match", W, W,
     "a name matches its file only when the case of letters is ignored", kTheDisc},
    {Check::NameEndsWithBlankOrDot, "name-ends-with-blank-or-dot", W, W,
     "a name ends with a blank or a dot, which Windows drops", kTheDisc},
    {Check::LauncherFolderUnspelt, "launcher-folder-unspelt", E, E,
     "the launcher's folder has a name the code page cannot spell, or no Windows name holds",
     kKavcheck},
    {Check::Iso9660Name, "iso9660-name", W, W,
     "a name that a plain ISO 9660 disc does not keep", kTheDisc},
    {Check::Iso9660Depth, "iso9660-depth", W, W,
     "a folder deeper than a plain ISO 9660 disc keeps", kTheDisc},
    {Check::JolietName, "joliet-name", W, W,
     "a name a Joliet disc does not keep: longer than 64 characters, or holding \";\"",
     kTheDisc},
    {Check::LinkOutside, "link-outside", W, W,
     "a symbolic link leads out of the folder checked", kKavcheck},
    {Check::EditorOnDisc, "editor-on-disc", N, N,
     "the editor's files lie beside the launcher and would be burnt with it", kKavcheck},
    // The menu graph.
    {Check::NoWayOut, "no-way-out", E, E,
     "no button of a menu, nor of a menu it leads to, ends the launcher", kExitFlag},
    {Check::MenuNotReached, "menu-not-reached", N, N,
     "no sub-menu link reaches a menu file beside the launcher", kSubMenus},
};

// The catalogue is in the order of Check, so that a check's entry is found by its number.
constexpr bool inTheOrderOfCheck() {
  std::size_t index = 0;
  for (const CheckInfo& info : kCatalogue) {
    if (static_cast<std::size_t>(info.check) != index++) return false;
  }
  return index == static_cast<std::size_t>(Check::MenuNotReached) + 1;
}
static_assert(inTheOrderOfCheck(), "the catalogue of checks is not in the order of Check");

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

const std::vector<CheckInfo>& checkCatalogue() {
  static const std::vector<CheckInfo> catalogue(std::begin(kCatalogue), std::end(kCatalogue));
  return catalogue;
}

const CheckInfo& checkInfo(Check check) { return kCatalogue[static_cast<std::size_t>(check)]; }

std::string checkList() {
  auto severities = [](const CheckInfo& info) {
    std::string text = severityName(info.severity);
    if (info.mildest != info.severity) text += std::string(" or ") + severityName(info.mildest);
    return text;
  };
  std::size_t nameWidth = 0;
  std::size_t severityWidth = 0;
  for (const CheckInfo& info : kCatalogue) {
    nameWidth = std::max(nameWidth, std::string(info.name).size());
    severityWidth = std::max(severityWidth, severities(info).size());
  }
  std::string text;
  for (const CheckInfo& info : kCatalogue) {
    std::string name = info.name;
    std::string severity = severities(info);
    name.resize(nameWidth, ' ');
    severity.resize(severityWidth, ' ');
    text += name + "  " + severity + "  " + info.meaning + " (guide.html, section " +
            std::to_string(info.guideSection) + ")\n";
  }
  return text;
}

}  // namespace kav::kavcheck
