#pragma once

#include "adaptor/adapter.h"
#include "guitoolkit/paint.h"
#include "networkmodel/net.h"
#include "platform/docengine/doc.h"
#include "platform/os/path_resolve.h"
