// The unit of places and sizes in the programs' windows and controls.
#pragma once

namespace kav {

// Twips: 1/1440 inch. Fractional when the twips-per-pixel factor is not whole.
using Twips = double;

}  // namespace kav
