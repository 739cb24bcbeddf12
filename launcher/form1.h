// The launcher's menu window, Form1. (Being written.)
#pragma once

#include "platform/controls.h"
#include "platform/services.h"

namespace kav::launcher {

class Form1 {
 public:
  explicit Form1(Services& sys);
  Window& window() { return window_; }

 private:
  Services& sys_;
  Window window_;
};

}  // namespace kav::launcher
