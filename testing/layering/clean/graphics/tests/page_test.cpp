#include "graphics/edit/edit_ctrl.h"
#include "graphics/map/page.h"
