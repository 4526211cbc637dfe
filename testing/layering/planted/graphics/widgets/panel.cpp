#include "graphics/geometry/rect.h"
