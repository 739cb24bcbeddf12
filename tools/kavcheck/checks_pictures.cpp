// kavcheck's checks of pictures and sounds. See checker.h.
#include "tools/kavcheck/checker.h"

#include <cstdint>
#include <string>

namespace kav::kavcheck::checking {

namespace {

// The background's size when its file holds no picture: its size as created, at 96 DPI.
constexpr int kDefaultBackgroundWidth =
    static_cast<int>(menufile::kBackgroundWidthAsCreated / menufile::kTwipsPerPixelAt96Dpi);
constexpr int kDefaultBackgroundHeight =
    static_cast<int>(menufile::kBackgroundHeightAsCreated / menufile::kTwipsPerPixelAt96Dpi);

// What a 32-bit program can count on for the pictures it holds: half of its 2 GB of address
// space. The rest holds the program, the system's DLLs and heaps, the decoder's own copy of the
// picture it is decoding, and the gaps between them; each picture needs one unbroken block.
// (Under Wine the launcher ran out at 1.5 GB: later hover pictures were not shown.)
constexpr std::uint64_t kPictureMemoryBytes = std::uint64_t{1} << 30;
constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
// The bytes a pixel takes as the launcher holds a picture: a PNG as a 32-bit DIB section, any
// other bitmap as the system's loader makes it for a screen of 32 bits a pixel.
constexpr std::uint64_t kBytesPerPixel = 4;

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

}  // namespace

std::optional<BitmapInfo> Checker::pictureSize(const Resolved& found, const std::string& what,
                                               const std::string& file, int line,
                                               bool* holdsNone, bool* transparent) {
  *holdsNone = false;
  if (transparent != nullptr) *transparent = false;
  noPictureReason_.clear();
  lastWasPng_ = false;
  const std::optional<std::string> bytes = readFile(found, file, line, what);
  if (!bytes) return std::nullopt;
  const auto noPicture = [&](std::string reason) -> std::optional<BitmapInfo> {
    noPictureReason_ = std::move(reason);
    *holdsNone = true;
    return std::nullopt;
  };
  // A picture the launcher holds as a bitmap (not an icon's handle or a metafile's records),
  // counted towards the menu's memory.
  const auto held = [&](BitmapInfo size) -> std::optional<BitmapInfo> {
    if (hasPngSignature(*bytes) || otherPictureKind(*bytes) != nullptr || checkBmp(*bytes)) {
      menuPictureBytes_[found.discPath] = static_cast<std::uint64_t>(size.width) *
                                          static_cast<std::uint64_t>(size.height) *
                                          kBytesPerPixel;
    }
    return size;
  };
  const auto shown = [&](const DecodedPicture& picture) -> std::optional<BitmapInfo> {
    if (transparent != nullptr) *transparent = picture.transparent;
    return held(BitmapInfo{picture.width, picture.height});
  };
  // The launcher tells a PNG by its signature, whatever the file's name.
  if (hasPngSignature(*bytes)) {
    lastWasPng_ = true;
    const PngCheck png = checkPng(*bytes);
    if (png.fault != PngFault::None) return noPicture(pngFaultReason(png));
    if (!decodes_) {
      if (transparent != nullptr) *transparent = png.info->transparency;
      return held(
          BitmapInfo{static_cast<int>(png.info->width), static_cast<int>(png.info->height)});
    }
    if (const std::optional<DecodedPicture> picture = decodes_(*bytes)) return shown(*picture);
    return noPicture("a PNG file whose image data does not decode");
  }
  // Every other file goes to the system's loader, which reads BMP, GIF, JPEG, icons, cursors
  // and metafiles.
  const char* kind = otherPictureKind(*bytes);
  if (decodes_) {
    if (const std::optional<DecodedPicture> picture = decodes_(*bytes)) return shown(*picture);
    if (kind != nullptr) return noPicture(std::string("a damaged ") + kind + " file");
  } else {
    if (std::optional<BitmapInfo> size = checkBmp(*bytes)) return held(*size);
    if (kind != nullptr) return std::nullopt;  // not judged: its size is not known
  }
  if (menufile::endsInPng(found.discPath, leadBytes())) {
    return noPicture("its name ends in .png, but it is no PNG file");
  }
  return noPicture(std::string());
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
    add(Check::OutsideFolder, file, line,
        what + " lies outside the folder checked (not checked)");
    return background;
  }
  if (undecided(found, file, line, what)) return background;
  if (!isPresent(found)) {
    add(Check::MissingBackground, file, line,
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
    add(Check::BackgroundTransparent, file, line,
        what + (lastWasPng_ ? " is a PNG with" : " has") +
            " transparent pixels: the window colour shows through them");
  }
  if (holdsNone) {
    background.stopsSwitch = true;
    add(Check::BackgroundNoPicture, file, line,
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
    add(Check::OutsideFolder, file, button.imageLine,
        what + " lies outside the folder checked (not checked)");
  } else if (undecided(image, file, button.imageLine, what)) {
    // reported: a folder on the way cannot be read
  } else if (!isPresent(image, menufile::kButtonImageNameMinimum)) {
    add(Check::MissingButtonImage, file, button.imageLine,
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
      add(Check::ButtonImageNoPicture, file, button.imageLine,
          what + holdsNoPicture() + ": " +
              consequence(readers, atStartUp, "stops here, part-way"));
      size = showsNone ? std::optional<BitmapInfo>(BitmapInfo{0, 0}) : *from;
    }
  }
  if (present) checkOptionalImages(button, number, imagePath, file);

  if (!button.link) {
    add(Check::NoLinkLine, file, button.imageLine,
        "the file ends after " + name + "'s image line, without its link line: " +
            consequence(readers, "the button's link is the path of its own image",
                        "stops here, part-way"));
  } else {
    checkLink(button, number, file);
  }
  return size;
}

std::string Checker::shownByTheLauncher(const std::vector<std::string>& names) {
  return menufile::firstPresentName(
      names, [this](const std::string& path) { return isPresent(disc_.resolve(path)); });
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
      {shownByTheLauncher(menufile::hoverImageNames(imagePath, leadBytes())), "hover image",
       "it keeps its normal image when the pointer is on it"},
      {shownByTheLauncher(menufile::pressedImageNames(imagePath, leadBytes())), "pressed image",
       "it keeps its hover or normal image when pressed"},
  };
  for (const Derived& other : derived) {
    const std::string shown = shownName(other.path);
    const Resolved found = disc_.resolve(other.path);
    if (found.outside) continue;
    const std::string what = name + "'s " + other.what + " " + inQuotes(shown);
    if (undecided(found, file, button.imageLine, what)) continue;
    if (!isPresent(found)) {
      add(Check::NoOptionalImage, file, button.imageLine,
          name + " has no " + other.what + " " + inQuotes(shown) + whyMissing(found) + ": " +
              other.absent);
      continue;
    }
    checkSpelling(found, shown, file, button.imageLine);
    bool holdsNone = false;
    pictureSize(found, what, file, button.imageLine, &holdsNone);
    if (holdsNone) {
      add(Check::OptionalImageNoPicture, file, button.imageLine,
          what + holdsNoPicture() + ": the button keeps its picture");
    }
  }
}

void Checker::checkPictureMemory(const std::string& file) {
  std::uint64_t total = 0;
  for (const auto& [path, bytes] : menuPictureBytes_) total += bytes;
  if (total <= kPictureMemoryBytes) return;
  // The launcher keeps every picture it has decoded for the next time it shows it, so once
  // each button has been pointed at and pressed it holds them all.
  add(Check::PicturesOutOfMemory, file, 0,
      "the menu's " + std::to_string(menuPictureBytes_.size()) + " pictures take " +
          std::to_string((total + kMegabyte - 1) / kMegabyte) +
          " MB as the launcher holds them (4 bytes a pixel, each kept once shown), more than the " +
          std::to_string(kPictureMemoryBytes / kMegabyte) +
          " MB a 32-bit program can count on: a picture it finds no room for is not shown, and "
          "its button keeps the picture it shows");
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
    if (!isPresent(found)) {
      add(Check::NoSound, programDirectory_, 0,
          std::string("no ") + sound.name + ": no sound " + sound.when);
      continue;
    }
    checkSpelling(found, sound.name, found.discPath, 0);
    const std::optional<std::string> bytes = readFile(found, found.discPath, 0, "the sound");
    if (bytes && !isWav(*bytes)) {
      add(Check::SoundNotWav, found.discPath, 0,
          "not a WAV file: the launcher plays no sound " + std::string(sound.when));
    }
  }
}

}  // namespace kav::kavcheck::checking
