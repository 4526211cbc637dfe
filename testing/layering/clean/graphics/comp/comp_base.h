#pragma once

#include "graphics/geometry/rect.h"
#include "graphics/shape/area.h"

class Page;
// #include "graphics/map/page.h" stays out: components reach the page through an interface
