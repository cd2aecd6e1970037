#pragma once
// The site's style sheet, coloured by the scheme in force as the sheets are,
// and the colours' contrast: a scheme's letters that cannot be read on their
// fill give way to black or white, whichever reads better there.
#include <cstdint>
#include <string>

#include "colours/colour_settings.h"

namespace web {

// "#rrggbb" of a colour held as 0x00BBGGRR.
std::string css_colour(uint32_t bgr);

// The contrast ratio of two colours (1 to 21), as the web's accessibility
// guidelines reckon it.
double contrast_ratio(uint32_t a_bgr, uint32_t b_bgr);

// The pair's letter colour where it reads at 4.5 : 1 or better on its fill;
// else black or white.
uint32_t readable_letters(const colours::ColourPair& pair);

std::string site_style(const colours::ColourSettings& c);

}  // namespace web
