// Writes the whole data tree the game reads: models, pictures, sounds, font.
#pragma once
#include <string>
#include <vector>

#include "Pictures.h"

namespace datagen {

// The fonts found at build time: Liberation Sans for the pictures' lettering,
// and Lobster Two Bold, shipped as Models/arial.ttf for the game's text.
Fonts defaultFonts();

// Writes every file below `root`, creating folders as needed. The same inputs
// always give the same bytes.
void generateDataTree(const std::string& root, const Fonts& fonts = defaultFonts());

} // namespace datagen
