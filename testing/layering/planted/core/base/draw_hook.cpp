#include "graphics/view.h"
