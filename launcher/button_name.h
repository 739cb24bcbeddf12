// What a screen reader calls a menu button: where its link leads, so that the user hears the
// place before pressing it.
//
// Text is 8-bit ANSI as the menu files hold it, walked by whole characters of the system's ANSI
// code page (the platform's lead-byte test), so a trail byte equal to "\" never cuts a name.
#pragma once

#include <string>

#include "platform/services.h"

namespace kav::launcher {

// The name of a button whose link (as written in the menu file) is `link`, in the order the
// click tries the link's kinds:
// - a blank link: "Close";
// - a sub-menu link (auto...ini): that menu file's caption (its first line) when the caption
//   holds more than blanks, else the file name without its extension ("AutoSub.INI" gives
//   "AutoSub"); the file is read from the program directory through `sys`, and one that cannot
//   be read counts as one without a caption;
// - an address (holding "://", or starting with "www." or "mailto:", letters in any case): the
//   address as written;
// - a document, program or folder: the last name of its path (after "%" has become the program
//   directory) without its extension ("%setup\install.exe" gives "install", "\docs\Manual.pdf"
//   "Manual"); a folder ("%docs\") keeps its whole last name.
// A name a reader cannot say (a link of blanks, which opens nothing, or one that leaves no name,
// such as "\") is replaced by the file name of the button's picture, `picture` being its path
// or its name as the menu holds it ("b2u.bmp"); when that too holds only blanks, "Button".
std::string buttonName(const std::string& link, const std::string& picture, Services& sys);

// True when `caption` holds more than blanks and tabs: a reader cannot say a caption of blanks.
bool isSpeakableCaption(const std::string& caption);

}  // namespace kav::launcher
