// What icon_png does with its arguments:
//   icon_png IN.ico SIZE[:FROM] OUT.png [SIZE[:FROM] OUT.png]...
// For each pair, writes the icon's image of SIZE x SIZE pixels, the one with the most colours,
// as a PNG file with the AND mask as its alpha; SIZE:FROM makes the SIZE-pixel picture from the
// FROM-pixel image, each of its pixels a block of SIZE / FROM pixels square, and SIZE must be a
// whole multiple of FROM. Each file is replaced whole, so an interrupted build leaves none half
// written. Returns the exit status: 0 when every file is written; 1 when the icon file cannot be
// read or is refused, a file cannot be written or memory runs out, each said on `errors`
// (earlier pairs' files stay written); 2 for a wrong command line.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace icon_png {

int RunIconPng(std::span<const std::string_view> arguments, std::ostream& errors);

}  // namespace icon_png
