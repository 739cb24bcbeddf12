// kavcheck's checks, all of them in one catalogue: the name each finding carries, how grave it
// is, what it means, and the section of the guide (guide.html) that tells about it.
//
// A finding is made by its check (Check), never by a name written out: the catalogue is the one
// place where a check's name and severity are spelt, and `kavcheck --list-checks` prints it.
#pragma once

#include <string>
#include <vector>

namespace kav::kavcheck {

// The promise each severity makes. error: the author would see the launcher fail on that disc
// (a message, no menu, a button missing, unseen or unclickable, a menu only Alt+F4 leaves).
// warning: a risk or a blemish: the menu works here, but not everywhere or not as the author
// may think (the disc's icon, a name a plain ISO 9660 disc renames). note: information.
enum class Severity { Note, Warning, Error };
const char* severityName(Severity severity);

// Every check, grouped by the stage of the launcher's reading it follows.
enum class Check {
  // Any stage: what could not be looked at.
  Unreadable,
  OutsideFolder,
  // autorun.inf, and the launcher's folder it leads to.
  NoAutorun,
  AutorunNoSection,
  AutorunNoOpen,
  AutorunOpenMissing,
  AutorunOpenDrive,
  AutorunHidden,
  AutorunLauncherNoMenu,
  AutorunNotLauncher,
  AutorunIconMissing,
  AutorunIconDrive,
  AutorunIconNotIcon,
  AutorunIconIndex,
  MenuInRoot,
  // The menu's text: its bytes, header and button list.
  MenuUnreadable,
  Utf8Menu,
  HeaderCutShort,
  NoNumber,
  ExitFlagNoNumber,
  NameHoldsNul,
  NoLinkLine,
  TooManyButtons,
  ListCutShort,
  NoButtons,
  // Pictures and sounds.
  MissingBackground,
  BackgroundNoPicture,
  BackgroundTransparent,
  MissingButtonImage,
  ButtonImageNoPicture,
  NoOptionalImage,
  OptionalImageNoPicture,
  PicturesOutOfMemory,
  NoSound,
  SoundNotWav,
  // Links.
  MissingSubMenu,
  MenuOpenedAsDocument,
  Address,
  QuotedLink,
  DriveRelativeLink,
  DriveLink,
  RelativeLink,
  ExtensionFound,
  NetworkLink,
  RareDocumentType,
  MissingLinkTarget,
  LinkTargetUnreadable,
  // The layout: the window and the buttons' places.
  WindowTooLarge,
  ButtonsOverlap,
  ButtonOutside,
  // Names on the disc.
  CaseOnlyMatch,
  NameEndsWithBlankOrDot,
  LauncherFolderUnspelt,
  Iso9660Name,
  Iso9660Depth,
  JolietName,
  LinkOutside,
  EditorOnDisc,
  // The menu graph: the menus and the ways between them.
  NoWayOut,
  MenuNotReached,  // the last
};

struct CheckInfo {
  Check check;
  const char* name;       // in findings and the report: "missing-button-image"
  Severity severity;      // the gravest a finding of it is
  Severity mildest;       // the mildest (the same unless it depends on the menu or the screen)
  const char* meaning;    // one line
  int guideSection;       // the section of guide.html that tells about it
};

// Every check, in the order of Check.
const std::vector<CheckInfo>& checkCatalogue();
const CheckInfo& checkInfo(Check check);

// The catalogue as text, one check a line, its name first:
//   "NAME  SEVERITY  MEANING (guide.html, section N)"
// with the names and severities in columns ("error or warning" for a check of two).
std::string checkList();

}  // namespace kav::kavcheck
