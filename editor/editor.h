// The editor's control panel window, Form2. For now the panel alone: it shows itself and the
// program ends when it closes.
#pragma once

#include "platform/controls.h"
#include "platform/services.h"

namespace kav::editor {

class Form2 {
 public:
  explicit Form2(Services& sys);
  Window& window() { return window_; }

 private:
  void Form_Load();
  void Form_Unload();

  Services& sys_;
  Window window_;
};

}  // namespace kav::editor
