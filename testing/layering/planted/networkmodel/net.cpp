#include "guitoolkit/paint.h"
