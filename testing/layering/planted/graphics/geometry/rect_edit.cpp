#include "graphics/geometry/rect.h"

#include "graphics/edit/edit_ctrl.h"
