// The Services operations only the editor asks for: the input box, the built-in pictures and
// pictures of pixels, writing files, the Open dialog, pop-up menus, the programs it starts,
// the room a text takes, the work area and a Backspace sent. Part of Win32Services
// (win32_services.h), in a library of its own (kav_win32_editor) so that the launcher, which
// links stand-ins for them instead (launcher_stand_ins.cpp), carries none of this code.
#include "platform/win32/win32_services.h"

#include "platform/controls.h"
#include "platform/win32/portable/dpi_scale.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_input_box.h"
#include "platform/win32/win32_open_dialog.h"
#include "platform/win32/win32_picture.h"
#include "platform/win32/win32_window.h"

namespace kav::win32 {

namespace {

Win32WindowPeer* peerOf(Window& window) { return static_cast<Win32WindowPeer*>(window.peer()); }

}  // namespace

std::string Win32Services::inputBox(const std::string& prompt, const std::string& title,
                                    const std::string& defaultText, const BrowseFunction& browse) {
  return runInputBox(modalOwner(), prompt, title.empty() ? title_ : title, defaultText, browse);
}

// The icon resource of the editor's default button picture (see program.rc.in).
constexpr int kDefaultButtonIcon = 101;

PicturePtr Win32Services::builtInPicture(BuiltInPicture which) {
  if (which == BuiltInPicture::NoImage) return noImagePicture(systemDpi_);
  return pictureOfIconResource(kDefaultButtonIcon, 32, 32, "builtin:DefaultButton");
}

PicturePtr Win32Services::pictureFromPixels(int width, int height,
                                            const std::vector<std::uint32_t>& pixels) {
  if (width <= 0 || height <= 0) return nullptr;
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return nullptr;
  }
  return pictureOfPixels(width, height, pixels.data(), "pixels");
}

bool Win32Services::writeWholeFile(const std::string& path, const std::string& bytes) {
  return win32::writeWholeFile(path, bytes);
}

std::optional<std::string> Win32Services::chooseFileToOpen(const FileChoice& choice) {
  return runOpenDialog(modalOwner(), choice);
}

int Win32Services::popUpMenu(Window& owner, Twips x, Twips y,
                             const std::vector<PopUpItem>& items) {
  Win32WindowPeer* peer = peerOf(owner);
  if (peer == nullptr || peer->hwnd() == nullptr) return 0;
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return 0;
  for (const PopUpItem& item : items) {
    AppendMenuA(menu, MF_STRING | (item.enabled ? 0u : static_cast<UINT>(MF_GRAYED)),
                static_cast<UINT_PTR>(item.id), item.caption.c_str());
  }
  // The model's twips to its pixels, then to the monitor's, then to the screen.
  const DpiScale& scale = peer->scale();
  POINT at = {scale.toPhysical(static_cast<int>(x / owner.twipsPerPixelX())),
              scale.toPhysical(static_cast<int>(y / owner.twipsPerPixelY()))};
  ClientToScreen(peer->hwnd(), &at);
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN |
                                              TPM_TOPALIGN, at.x, at.y, 0, peer->hwnd(), nullptr);
  DestroyMenu(menu);
  return static_cast<int>(chosen);
}

int Win32Services::startProgram(const std::string& path, const std::string& directory,
                                const std::string& arguments) {
  return programs_.start(path, directory, arguments);
}

TwipsSize Win32Services::textExtent(const Control& control, const std::string& text) {
  auto* peer = static_cast<const Win32WindowPeer*>(control.owner().peer());  // see peerOf
  if (peer == nullptr) return TwipsSize{};
  const SIZE physical = peer->textExtent(control, text);
  // Physical pixels back to the model's, a part of one counting as a whole one.
  const int dpi = peer->scale().dpi();
  const auto model = [dpi](LONG pixels) {
    return static_cast<Twips>((pixels * DpiScale::kBaseDpi + dpi - 1) / dpi) * kTwipsPerPixel;
  };
  return TwipsSize{model(physical.cx), model(physical.cy)};
}

// The primary monitor's work area, scaled as the screen's size is.
TwipsRect Win32Services::workArea() {
  RECT area{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) return Services::workArea();
  const auto twips = [this](LONG pixels) -> Twips {
    return pixels * (kTwipsPerPixel * DpiScale::kBaseDpi) / systemDpi_;
  };
  return TwipsRect{twips(area.left), twips(area.top), twips(area.right - area.left),
                   twips(area.bottom - area.top)};
}

void Win32Services::sendBackspace() {
  INPUT keys[2] = {};
  keys[0].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = VK_BACK;
  keys[1] = keys[0];
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

bool Win32Services::programRunning(int started) { return programs_.running(started); }

void Win32Services::endStartedProgram(int started) { programs_.end(started); }

}  // namespace kav::win32
