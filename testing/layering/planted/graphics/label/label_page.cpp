#include "graphics/label/label.h"
#include "graphics/map/page.h"
