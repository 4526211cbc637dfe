/*
 * Holds one pugixml document, private to this source file and empty at start.
 */
#include "core/base/paths.h"
#include "platform/markup/markup.h"

#include <pugixml.hpp>

static pugi::xml_document document;
