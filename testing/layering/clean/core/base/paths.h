#pragma once

#include "platform/os/path_resolve.h"

#include <string>

// Mentions stay allowed in comments: #include <QWidget>, pugi::xml_node.
/* #include <QString>
   #include "graphics/view.h" */
std::string Native(const std::string& path);
