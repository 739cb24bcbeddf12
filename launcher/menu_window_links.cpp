// A click on a button: its link carried out (a program, a document, a sub-menu, the end).
#include "launcher/menu_window.h"

#include "launcher/menu_accessible.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_rules.h"

namespace kav::launcher {

void MenuWindow::LButton_Click(int index) {
  if (!slotExists(index)) return;
  // Marks the click's work as running until it returns (or ends the program).
  struct Running {
    bool& flag;
    const bool was;
    explicit Running(bool& f) : flag(f), was(f) { flag = true; }
    ~Running() { flag = was; }
  } running(clickRunning_);
  // The click runs in skip mode: a step that fails is skipped and the next one runs.
  ActionStr = ButtonLink[index];
  std::string link = ActionStr;

  if (link.empty()) {
    sys_.unloadWindow(window_);
    sys_.endProgram();
  }

  // "%" stands for the program directory less its drive; the drive is put back below.
  const std::string drive =
      DiscDrive.empty()
          ? menufile::driveOfProgramDirectory(sys_.programDirectory(), "", leadBytesOf(sys_))
          : DiscDrive;
  link = menufile::expandProgramDirectory(link, sys_.programDirectory(), drive,
                                          leadBytesOf(sys_));

  if (menufile::isSubMenuLink(link, leadBytesOf(sys_))) {
    NewINI = ActionStr;
    SwitchMenu();
    return;
  }

  const menufile::LinkTarget target =
      menufile::linkTargetOnDrive(link, drive, leadBytesOf(sys_));
  link = target.file;
  const std::string& directory = target.directory;

  const int result = sys_.shellExecute(window_, link, directory, shell::kShowNormal);
  sys_.eventPass();

  const std::string clickSound = programFile(menufile::sound::kClick);
  if (isPresent(sys_, clickSound)) sys_.playSound(clickSound, snd::kSync);

  if (result == shell::kFileNotFound) {
    sys_.messageBox(menufile::says::shellFileNotFound(link), mb::kStop,
                    std::string(menufile::says::kShellFailureTitle));
    return;
  }
  if (result == shell::kNoAssociation) {
    sys_.messageBox(menufile::says::shellNoAssociation(link), mb::kExclamation,
                    std::string(menufile::says::kShellFailureTitle));
    return;
  }

  sys_.eventPass();
  const std::optional<bool> exitAfterOpen = menufile::numberEquals(ExitIt, 1);
  // An exit flag that is no number fails the comparison, and skip mode goes on with the
  // closing step: such a menu ends after an open, as with 1.
  if (!exitAfterOpen || *exitAfterOpen) {
    sys_.unloadWindow(window_);
    sys_.endProgram();
  }
  placeInZOrder(sys_, window_, zorder::kNoTopmost);
}

}  // namespace kav::launcher
