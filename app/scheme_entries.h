#pragma once
// The scheme list as a person reads it: each scheme by its name, its five
// colour pairs as swatches and its font ("DEFAULT  ■■■■■  Tahoma 8 bold"),
// the whole line in a tooltip. The entries keep the line as their text, for
// selecting, deleting and saving.
#include <QString>

#include "colours/colour_settings.h"

class QListWidget;

namespace app {

// Shows list's entries so.
void show_schemes_by_name(QListWidget* list);

// Adds the entry of scheme at the end of list.
void add_scheme_entry(QListWidget* list, const colours::ColourSettings& scheme);

// "Tahoma 8 bold", "Courier 10.5 italic".
QString font_caption(const colours::ColourSettings& scheme);

}  // namespace app
