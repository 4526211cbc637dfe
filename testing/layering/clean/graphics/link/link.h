#pragma once

#include "graphics/comp/comp_base.h"
#include "graphics/label/label.h"
