#include "graphics/geometry/rect.h"
#include "graphics/map/page.h"
