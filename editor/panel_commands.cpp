// The panel's commands beyond its controls: undo and redo, trying the menu in the launcher,
// opening another menu, and choosing pictures and links in the system's Open dialog. They live
// on keys (both windows) and on the panel's system menu, so the panel's layout stays as it is.
#include <initializer_list>
#include <string>

#include "editor/chosen_files.h"
#include "editor/message_text.h"
#include "editor/panel.h"
#include "editor/panel_messages.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_rules.h"

namespace kav::editor {

namespace {

constexpr const char* kLauncher = "kavrun.exe";
constexpr const char* kAutorun = "autorun.inf";

// The Open dialog's filters: name and pattern. Each kind of choice offers its own files (a link
// may name any file: none), then all files.
constexpr const char* kOwnFiles[3][2] = {
    {"Pictures (*.bmp;*.png;*.gif;*.jpg;*.jpeg)", "*.bmp;*.png;*.gif;*.jpg;*.jpeg"},  // Picture
    {nullptr, nullptr},                                                               // Link
    {"Menu files (auto*.ini)", "auto*.ini"},                                          // Menu
};
constexpr const char* kAllFiles[2] = {"All files (*.*)", "*.*"};

}  // namespace

bool Panel::Shortcut(int keyCode, int shift, const Control* focus) {
  const int ctrl = key::kCtrlMask;
  const int ctrlShift = key::kCtrlMask | key::kShiftMask;
  if (keyCode == 'Z' && shift == ctrl) return Undo(focus), true;
  if ((keyCode == 'Y' && shift == ctrl) || (keyCode == 'Z' && shift == ctrlShift)) {
    return Redo(focus), true;
  }
  if (keyCode == 'O' && shift == ctrl) return OpenMenu(), true;
  if (keyCode == key::kF5 && shift == 0) return TryInLauncher(), true;
  if (keyCode == key::kF1 && shift == 0) return ShowGuide(focus), true;
  // F6 and Shift+F6: to the other pane, the preview (the panel's own Shortcut is asked for the
  // preview's keys too, with the preview's own F6 answered there).
  if (keyCode == key::kF6 && (shift == 0 || shift == key::kShiftMask)) {
    if (hasPreview() && preview_->window().visible()) preview_->window().activate();
    return true;
  }
  // As in a drop-down list: F4 or Alt+Down opens the choice. Alt+F4 still closes.
  const bool opensChoice =
      (keyCode == key::kF4 && shift == 0) || (keyCode == key::kDown && shift == key::kAltMask);
  if (opensChoice && focus == &Text1) return ChooseBackground(), true;
  return false;
}

void Panel::SystemMenu_Click(int id) {
  switch (id) {
    case kUndo:
      Undo();
      break;
    case kRedo:
      Redo();
      break;
    case kOpenMenu:
      OpenMenu();
      break;
    case kChooseBackground:
      ChooseBackground();
      break;
    case kTryInLauncher:
      TryInLauncher();
      break;
    case kDiscRoot:
      ChangeDiscRoot();
      break;
    default:
      break;
  }
}

bool Panel::writeFirstWhenAsked(const char* title, const char* why) {
  if (!Dirty) return true;
  const int answer = showMessage(
      sys_,
      joined({"The menu has changes that are not written yet.\r\n\r\nWrite them to ", Text5.text(),
              " ", why, "?\r\n\r\nYes writes them, No leaves them out, Cancel does nothing."}),
      kYesNoCancel + mb::kQuestion, title);
  if (answer == kResultCancel) return false;
  if (answer != mb::kResultYes) return true;
  Command2_Click();
  return !Dirty;  // a failed write has said so
}

void Panel::TryInLauncher() {
  const char* const title = "Try in Launcher";
  if (!writeFirstWhenAsked(title, "before the launcher shows the menu")) return;
  const std::string folder = sys_.programDirectory();
  const std::string launcher = programFile(kLauncher);
  if (!isPresent(sys_, launcher)) {
    // The menu is written beside the editor, so the launcher's place is beside it too.
    showMessage(
        sys_,
        joined({"There is no ", kLauncher, " in ", folder,
                ",\r\nthe folder the menu is written to, so the menu cannot be tried."
                "\r\n\r\nPut ",
                kLauncher, " from the Kavetta release there, beside kavedit.exe, and try again."}),
        mb::kExclamation, title);
    return;
  }
  if (!isPresent(sys_, programFile(menufile::kDefaultMenuName))) {
    showMessage(sys_,
                joined({"There is no ", menufile::kDefaultMenuName, " in ", folder,
                        " yet: the launcher starts with it.\r\n"
                        "Write the first menu of the disc as ",
                        menufile::kDefaultMenuName, " (WRITE), then try again."}),
                mb::kExclamation, title);
    return;
  }
  // One launcher at a time: it refuses a second copy of itself.
  if (tryStarted_ != 0) sys_.endStartedProgram(tryStarted_);
  // A disc kept in a folder of a larger drive: the launcher resolves its links from that folder
  // as from the burnt disc's root. At a drive's root it needs no word.
  const std::string root = discRoot();
  const LeadBytePredicate& isLeadByte = isLeadByte_;
  const bool rootOfDrive = parentFolder(root, isLeadByte) == root;
  tryStarted_ = sys_.startProgram(launcher, folder,
                                  rootOfDrive ? std::string() : menufile::tryCommandLine(root));
  if (tryStarted_ == 0) {
    showMessage(sys_, launcher + " could not be started.", mb::kExclamation, title);
  }
}

void Panel::OpenMenu() {
  const char* const title = "Open Menu";
  if (!writeFirstWhenAsked(title, "before another menu is opened")) return;
  const std::optional<std::string> path = chooseFile(ChoiceKind::Menu, title);
  if (!path) return;
  // As from the command line: read from where it is, written under its name beside the editor.
  Text5.setText(commandLineFileName(*path, isLeadByte_));
  readNewMenu(*path, title);
}

void Panel::readNewMenu(const std::string& path, const char* title) {
  loading_ = true;
  showState(MenuUnderEdit());
  // The preview as a fresh start shows it: nothing of the last menu's pictures stays.
  preview_->ShowAsCreated();
  NoImage = true;
  known_.forget();
  missingPictures_.clear();
  const bool unreadable = isPresent(sys_, path) && !readMenuFile(path);
  PullButtonsOnForm();
  RefreshPreview();
  finishReading();
  history_.reset(menu);
  saved_ = menu;
  Dirty = false;
  if (unreadable) {
    sayUnreadable(path, title);
    return;
  }
  // RefreshPreview leaves NoImage true while the named background is not shown.
  if (NoImage && !menu.background.empty()) {
    missingPictures_.insert(missingPictures_.begin(), menu.background.str());
  }
  if (missingPictures_.empty()) return;
  std::string list;
  for (const std::string& name : missingPictures_) list += joined({"\r\n    ", name});
  showMessage(
      sys_,
      joined({"These pictures of the menu are not in the menu's folder ", sys_.programDirectory(),
              "\r\n(or hold no picture the editor can show), so the preview shows "
              "placeholders for them:",
              list,
              "\r\n\r\nThe launcher looks for them there too. Copy them into that "
              "folder, or choose others (F4 in the background field, a click on a "
              "button)."}),
      mb::kExclamation, title);
}

void Panel::ChooseBackground() {
  if (const std::optional<std::string> name = ChoosePicture("Choose Background", false)) {
    Text1.setText(*name);
  }
}

bool Panel::copyFileAsked(const std::string& from, const std::string& to, const char* title) {
  const std::optional<std::string> bytes = sys_.readWholeFile(from);
  if (!bytes) {
    showMessage(sys_, from + " could not be read.", mb::kExclamation, title);
    return false;
  }
  if (isPresent(sys_, to, 1)) {
    if (sys_.readWholeFile(to) == bytes) return true;  // the same file is there already
    const int answer =
        showMessage(sys_,
                    joined({"There is another ", splitPath(to, isLeadByte_).name,
                            " in the menu's folder.\r\n\r\nReplace it by the one chosen?"}),
                    mb::kYesNoQuestion + kDefaultButton2, title);
    if (answer != mb::kResultYes) return false;
  }
  if (!sys_.writeWholeFile(to, *bytes)) {
    showMessage(sys_, to + " could not be written.", mb::kExclamation, title);
    return false;
  }
  return true;
}

std::optional<std::string> Panel::ChoosePicture(const char* title, bool withStates) {
  const std::optional<std::string> path = chooseFile(ChoiceKind::Picture, title);
  if (!path) return std::nullopt;
  const LeadBytePredicate& isLeadByte = isLeadByte_;
  const PathParts parts = splitPath(*path, isLeadByte);
  const std::string folder = sys_.programDirectory();
  if (sameFolder(parts.folder, folder, isLeadByte)) return parts.name;

  // A menu names plain file names: the launcher looks for them beside itself.
  std::vector<std::string> names = {parts.name};
  if (withStates) {
    // The hover and pressed pictures by the launcher's rule: every name of them it looks for.
    for (const auto& states : {menufile::hoverImageNames(*path, isLeadByte),
                               menufile::pressedImageNames(*path, isLeadByte)}) {
      for (const std::string& state : states) {
        if (isPresent(sys_, state)) names.push_back(splitPath(state, isLeadByte).name);
      }
    }
  }
  std::string list;
  for (const std::string& name : names) list += joined({"\r\n    ", name});
  const int answer = showMessage(
      sys_,
      joined({parts.name, " is in ", parts.folder, ",\r\nnot in the menu's folder ", folder,
              ".\r\nA menu names plain file names, so the launcher\r\n"
              "finds a picture only in its own folder.\r\n\r\nCopy into the menu's folder:",
              list}),
      mb::kYesNoQuestion, title);
  if (answer != mb::kResultYes) return std::nullopt;
  for (const std::string& name : names) {
    const std::string from = parts.folder + "\\" + name;
    if (!copyFileAsked(from, programFile(name), title)) return std::nullopt;
  }
  return parts.name;
}

bool Panel::askForSubMenuName(const std::string& typed, const std::string& offered,
                              const char* title) {
  const int answer = showMessage(
      sys_,
      joined({kSubMenuNameRule, "a link to ", typed,
              " opens it as a document (in Notepad), or finds nothing.\r\n\r\nUse the name ",
              offered, " instead?"}),
      mb::kYesNoQuestion, title);
  return answer == mb::kResultYes;
}

void Panel::OfferToMakeSubMenu(const std::string& link) {
  const LeadBytePredicate& isLeadByte = isLeadByte_;
  if (!menufile::isSubMenuLink(link, isLeadByte) || isPresent(sys_, programFile(link))) return;
  const char* const title = "New Sub-menu";
  const std::string cameFrom = splitPath(WritePath(), isLeadByte).name;
  // A link to the menu in the panel, not written yet, needs no new menu.
  if (sameFolder(programFile(link), WritePath(), isLeadByte)) return;
  const int answer = showMessage(
      sys_,
      joined({"There is no ", link, " in ", sys_.programDirectory(),
              " yet: at this button the launcher would say \"", menufile::says::kSubMenuMissing,
              "\" and end.\r\n\r\nMake that menu now? Yes writes this menu, then shows a new "
              "menu ",
              link, " with one button back to ", cameFrom, "."}),
      mb::kYesNoQuestion, title);
  if (answer != mb::kResultYes) return;
  if (!writeFirstWhenAsked(title, "before the new menu is shown")) return;
  MenuUnderEdit next = menu;
  next.count = 1;
  for (SharedText& other : next.links) other.clear();
  for (int slot = 1; slot < kSlots; ++slot) next.images[slot].clear();
  next.links[0] = cameFrom;
  loading_ = true;
  Check2.setValue(0);
  Text5.setText(link);
  showState(next);
  finishReading();
  history_.reset(menu);
  saved_ = MenuUnderEdit();
  known_.forget();
  Dirty = true;
}

std::optional<std::string> Panel::chooseFile(ChoiceKind kind, const char* title) {
  const std::size_t at = static_cast<std::size_t>(kind);
  FileChoice choice;
  choice.title = title;
  const bool ownFiles = kOwnFiles[at][0] != nullptr;
  choice.filters = decltype(choice.filters)(ownFiles ? 2 : 1);  // made at its size: no growing
  for (std::size_t filter = 0; filter < choice.filters.size(); ++filter) {
    const char* const* named = ownFiles && filter == 0 ? kOwnFiles[at] : kAllFiles;
    choice.filters[filter].first = named[0];
    choice.filters[filter].second = named[1];
  }
  std::string& last = lastChosenFolder_[at];
  choice.initialDirectory = last.empty() ? sys_.programDirectory() : last;
  std::optional<std::string> path = sys_.chooseFileToOpen(choice);
  if (path) last = splitPath(*path, isLeadByte_).folder;
  return path;
}

std::string Panel::discRoot() {
  if (!namedDiscRoot_.empty()) return namedDiscRoot_;
  const std::string folder = sys_.programDirectory();
  const LeadBytePredicate& isLeadByte = isLeadByte_;
  return findDiscRoot(
      folder, folder,
      [this, &isLeadByte](const std::string& at) {
        const bool endsInSeparator = lastCharacterIn(at, "\\", isLeadByte) + 1 == at.size();
        return isPresent(sys_, at + (endsInSeparator ? "" : "\\") + kAutorun);
      },
      isLeadByte);
}

void Panel::ChangeDiscRoot() {
  const char* const title = "Disc's Root";
  const std::string folder = sys_.programDirectory();
  const std::string root = discRoot();
  const std::string how =
      !namedDiscRoot_.empty()
          ? "named by you"
          : joined({"found: ",
                    isPresent(sys_, root + (root.size() <= 3 ? "" : "\\") + kAutorun)
                        ? "the nearest folder above the menu's that holds autorun.inf"
                        : "no autorun.inf at or above the menu's folder, so the folder that "
                          "holds the launcher's"});
  const std::string answer = sys_.inputBox(
      joined({"The disc's root is ", root, "\r\n(", how,
              ").\r\n\r\nIt becomes the root of the burnt disc: a link that starts with \"\\\" "
              "names a file from there, and F5 shows the menu so.\r\n\r\n"
              "Type another folder at or above the menu's folder ",
              folder, ", or clear the box to find it again:"}),
      title, root);
  if (answer == root) return;
  if (answer.empty()) {
    namedDiscRoot_.clear();
    return;
  }
  const LeadBytePredicate& isLeadByte = isLeadByte_;
  std::string named = answer;
  if (named.size() > 3 && lastCharacterIn(named, "\\", isLeadByte) + 1 == named.size()) {
    named.pop_back();
  }
  if (!isAtOrBelow(folder, named, isLeadByte) || !sys_.isFolder(named)) {
    showMessage(sys_,
                joined({answer, " is no folder at or above the menu's folder ", folder,
                        ", so it cannot be the disc's root: the disc holds the menu.\r\n\r\n"
                        "The disc's root stays ",
                        root, "."}),
                mb::kExclamation, title);
    return;
  }
  namedDiscRoot_ = named;
}

std::optional<std::string> Panel::ChooseLink() {
  const char* const title = "Choose Link";
  const std::optional<std::string> path = chooseFile(ChoiceKind::Link, title);
  if (!path) return std::nullopt;
  const LeadBytePredicate& isLeadByte = isLeadByte_;
  const std::string launcherFolder = sys_.programDirectory();
  const std::string root = discRoot();
  const ChosenLink chosen = linkForChosenFile(*path, launcherFolder, root, isLeadByte);
  if (!chosen.outsideDisc) return chosen.link;
  const PathParts parts = splitPath(*path, isLeadByte);
  const int answer = showMessage(
      sys_,
      joined({*path, "\r\nis not on the disc: the disc holds what lies in its root ", root,
              ".\r\n\r\nCopy it onto the disc and link to the copy?\r\n\r\n"
              "Yes copies it into a folder of the disc (you name it next), No links to it "
              "where it is, Cancel does nothing."}),
      kYesNoCancel + mb::kQuestion, title);
  if (answer == kResultCancel) return std::nullopt;
  if (answer == mb::kResultYes) {
    std::string into = sys_.inputBox(
        joined({"Copy ", parts.name, " into which folder of the disc?\r\n\r\n"
                "The launcher's folder, or another one in the disc's root ", root, ":"}),
        title, launcherFolder);
    if (into.empty()) return std::nullopt;
    if (into.size() > 3 && lastCharacterIn(into, "\\", isLeadByte) + 1 == into.size()) {
      into.pop_back();
    }
    if (!isAtOrBelow(into, root, isLeadByte) || !sys_.isFolder(into)) {
      showMessage(sys_,
                  joined({into, " is no folder of the disc (its root is ", root,
                          "), so nothing was copied."}),
                  mb::kExclamation, title);
      return std::nullopt;
    }
    const std::string to = into + (into.size() <= 3 ? "" : "\\") + parts.name;
    if (!copyFileAsked(*path, to, title)) return std::nullopt;
    return linkForChosenFile(to, launcherFolder, root, isLeadByte).link;
  }
  const int insist = showMessage(
      sys_,
      joined({"The disc will not hold ", *path,
              ":\r\nthe button finds it only on a computer that has it at this very place.\r\n\r\n"
              "Link to it all the same?"}),
      mb::kYesNo + mb::kExclamation + kDefaultButton2, title);
  if (insist != mb::kResultYes) return std::nullopt;
  return chosen.link;
}

}  // namespace kav::editor
