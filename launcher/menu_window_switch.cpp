// The switch to a sub-menu in the same window: its menu file read over the shown one.
#include "launcher/menu_window.h"

#include "launcher/menu_accessible.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_rules.h"

#include <cstddef>
#include <optional>

namespace kav::launcher {

void MenuWindow::SwitchMenu() {
  // The new menu starts with nothing selected, whatever the switch reads.
  ButtonSel = -1;
  const std::optional<int> count = readSubMenu();
  // A stop leaves ButtNo at the old menu's count: in the header with the old buttons shown as
  // they were, later with every button hidden. The handlers skip the slots that are gone.
  if (count) {
    ButtNo = static_cast<std::int16_t>(*count - 1);
    for (int i = 0; i <= ButtNo; ++i) LButton[i].setVisible(true);
    FitMenuWindow();
  }
  // Also after a stop: the caption and the buttons shown may have changed.
  accessible_->menuReplaced();
}

std::optional<int> MenuWindow::readSubMenu() {
  // Unlike start-up, the switch stops at the first step that fails, silently. What it changed
  // before that step stays changed.
  const std::string programDirectory = sys_.programDirectory();
  NewINI = programDirectory + "\\" + NewINI;
  if (!isPresent(sys_, NewINI)) {
    sys_.messageBox(menufile::says::kSubMenuMissing);
    sys_.endProgram();
  }
  const std::optional<menufile::MenuDocument> document = menufile::readMenuDocument(sys_, NewINI);
  if (!document) return std::nullopt;

  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();
  const menufile::MenuHeader& header = document->header;
  // Each line takes effect as it is taken; the switch stops after the last one it takes.
  const std::size_t taken = menufile::switchHeaderLines(*document);

  if (taken < 1) return std::nullopt;
  window_.setCaption(header.caption.text);
  if (taken < 2) return std::nullopt;
  NewLogo = programDirectory + "\\" + header.background.text;
  if (taken < 3) return std::nullopt;
  DisplayPos = *header.position.value;
  if (taken < 5) return std::nullopt;  // line 4, the gap, counts with line 7
  BTop = *header.top.value * tppY;
  LButton[0].setTop(BTop);
  if (taken < 6) return std::nullopt;
  BLeft = *header.left.value * tppX;
  LButton[0].setLeft(BLeft);
  if (taken < 7) return std::nullopt;
  AlignVal = *header.orientation.value;
  ButtonGap = menufile::gapTwips(*header.gap.value, AlignVal, tppX, tppY);
  if (taken < 8) return std::nullopt;
  ExitIt = header.exitFlag.text;
  if (taken < menufile::MenuHeader::kLines) return std::nullopt;  // two reserved lines

  // The old buttons go. Every slot above 0 that exists is unloaded: after an earlier switch that
  // stopped part-way that can be more than 1 to ButtNo.
  LButton[0].setVisible(false);
  for (int index : LButton.indexes()) {
    if (index != 0) LButton.unload(index);
  }

  if (isPresent(sys_, NewLogo)) {
    PicturePtr background = sys_.loadPicture(NewLogo);
    if (!background) return std::nullopt;
    Image1.setPicture(background);
  } else {
    sys_.messageBox(menufile::says::logoMissingOnSwitch(NewLogo));
  }

  const std::string changeSound = programDirectory + "\\" + menufile::sound::kChange;
  if (isPresent(sys_, changeSound)) sys_.playSound(changeSound, snd::kAsync);

  const menufile::LauncherButtonList list = menufile::launcherButtonList(*document);
  const int count = static_cast<int>(list.buttons.size());
  for (int k = 0; k < count; ++k) {
    const menufile::ButtonPair& pair = list.buttons[k];
    const std::string path = programDirectory + "\\" + pair.image;
    PictureBox& slot = LButton[k];
    slot.tag = path;
    if (!isPresent(sys_, path, menufile::kButtonImageNameMinimum)) {
      sys_.messageBox(menufile::says::buttonImageMissing(path));
      sys_.endProgram();
    }
    PicturePtr picture = sys_.loadPicture(path);
    if (!picture) return std::nullopt;
    slot.setPicture(picture);
    if (!pair.link) return std::nullopt;
    ButtonLink[k] = *pair.link;
    if (k + 1 < count || !list.endsAtEndOfFile) loadSlotAfterPrevious(k + 1);
  }
  if (list.extraImageLine != 0) {
    sys_.messageBox(menufile::says::twentyButtons());
    sys_.endProgram();
  }
  if (list.emptyImageLine != 0 && count > 0) LButton.unload(count);
  return count;
}

}  // namespace kav::launcher
