#pragma once
// The statistics screen: the counts of all runs so far and of this run, in a grey box in
// the lower half of the screen until a key or a click.
#include <string>

#include "frame/program.h"

namespace glossomat {

// A count as the statistics screen shows it: its shortest decimal text, padded on the left
// to six characters and cut to its last six.
std::string statisticsNumber(float value);

// Draws the box, waits for a key or a click (which is not passed on), clears the area and
// restores the ticker line. The menu is closed before and redrawn after by the caller.
void showStatistics(Program& program);

}  // namespace glossomat
