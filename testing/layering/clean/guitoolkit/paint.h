#pragma once

#include "core/base/paths.h"
#include "platform/ui/gdi/dc.h"
