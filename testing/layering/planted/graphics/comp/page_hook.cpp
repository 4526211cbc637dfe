#include "graphics/map/page.h"
