#include "editor/editor.h"

namespace kav::editor {

Form2::Form2(Services& sys)
    : sys_(sys), window_("Form2", sys.twipsPerPixelX(), sys.twipsPerPixelY()) {
  window_.setCaption("Kavetta Programmer");
  window_.move(0, 0, 3135, 7545);
  window_.onLoad = [this] { Form_Load(); };
  window_.onUnload = [this] { Form_Unload(); };
}

void Form2::Form_Load() {
  window_.setTop((sys_.screenHeight() - window_.height()) / 2);
  window_.show();
}

// Closing the panel ends the program at once.
void Form2::Form_Unload() { sys_.endProgram(); }

}  // namespace kav::editor
