#include "launcher/form1.h"

namespace kav::launcher {

Form1::Form1(Services& sys)
    : sys_(sys), window_("Form1", sys.twipsPerPixelX(), sys.twipsPerPixelY()) {}

}  // namespace kav::launcher
