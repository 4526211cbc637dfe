#include "graphics/map/page.h"
#include "graphics/command/delete_cmd.h"
