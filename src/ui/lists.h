#pragma once

// Everything that a window with lists, codes or report conditions is declared with; see docs/lists.md.

#include "ui/codes/code_boxes.h"
#include "ui/codes/lookups.h"
#include "ui/forms.h"
#include "ui/grid/kh_grid.h"
