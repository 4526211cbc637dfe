#include "platform/markup/markup.h"
#include "platform/os/whole_file.h"

#include <pugixml.hpp>
