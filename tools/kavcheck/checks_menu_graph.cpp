// kavcheck's walk over the menus and the ways between them. See checker.h.
#include "tools/kavcheck/checker.h"

#include <deque>
#include <map>

namespace kav::kavcheck::checking {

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
      if (!isPresent(*target)) {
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
      add(Check::MenuUnreadable, summary.file, 0,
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

void Checker::checkMenu(const MenuLines& menu, const Readers& readers, MenuSummary& summary) {
  const std::string& file = summary.file;
  menuPictureBytes_.clear();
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
  checkPictureMemory(file);

  // A menu the launcher refuses is never shown.
  if (!background.size || menu.extraImageLine != 0) return;
  checkWindowSize(*background.size, menu.header, file, background.line);
  checkButtonPlaces(menu, sizes, *background.size, file);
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
  // A menu has a way out when it ends the launcher itself or leads to one that does: spread
  // backwards from the menus that end it, along the links reversed, each link once.
  std::vector<std::vector<std::size_t>> ledFrom(menus);
  for (std::size_t i = 0; i < menus; ++i) {
    for (const std::size_t next : nodes[i].leadsTo) ledFrom[next].push_back(i);
  }
  std::vector<bool> wayOut(menus);
  std::vector<std::size_t> spreading;
  for (std::size_t i = 0; i < menus; ++i) {
    wayOut[i] = nodes[i].endsHere || hasError[i];
    if (wayOut[i]) spreading.push_back(i);
  }
  while (!spreading.empty()) {
    const std::size_t reached = spreading.back();
    spreading.pop_back();
    for (const std::size_t before : ledFrom[reached]) {
      if (wayOut[before]) continue;
      wayOut[before] = true;
      spreading.push_back(before);
    }
  }
  // Each finding at the end of its menu's findings (a menu without buttons has its own): the
  // findings copied once, menu by menu, with the new ones among them.
  std::vector<Finding> findings;
  findings.reserve(report_.findings.size());
  const std::size_t before = menus == 0 ? report_.findings.size() : report_.menus[0].firstFinding;
  for (std::size_t f = 0; f < before; ++f) findings.push_back(std::move(report_.findings[f]));
  for (std::size_t i = 0; i < menus; ++i) {
    const std::size_t end = endOf(i);
    const std::size_t first = report_.menus[i].firstFinding;
    report_.menus[i].firstFinding = findings.size();
    for (std::size_t f = first; f < end; ++f) findings.push_back(std::move(report_.findings[f]));
    if (wayOut[i] || nodes[i].buttons.empty()) continue;
    findings.push_back(
        finding(Check::NoWayOut, report_.menus[i].file, 0,
                std::string("no button of this menu ends the launcher") +
                    (nodes[i].leadsTo.empty() ? "" : ", nor one of a menu it leads to") +
                    ", and its exit flag is 0: once here, the user can leave only with Alt+F4 "
                    "(the launcher has no close box); its buttons: " + nodes[i].buttons));
  }
  report_.findings = std::move(findings);
}

void Checker::checkUnreachedMenus(const std::set<std::string>& reached) {
  std::vector<std::string> names = disc_.fileNames(programDirectory_);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!menufile::isSubMenuLink(name, leadBytes())) continue;
    const std::string discPath = programDirectory_.empty() ? name
                                                           : programDirectory_ + "\\" + name;
    if (reached.count(nameKey(discPath)) != 0) continue;
    add(Check::MenuNotReached, discPath, 0,
        "no sub-menu link reaches this menu file");
  }
}

}  // namespace kav::kavcheck::checking
