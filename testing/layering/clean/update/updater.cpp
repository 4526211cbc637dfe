#include "adaptor/adapter.h"
#include "guitoolkit/paint.h"
