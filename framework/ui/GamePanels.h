#pragma once

// The panel manager, the game and the panels know the panels by this header. The
// table lies with the data, so that the content check reads the same template paths.
#include "data/GamePanels.h"
