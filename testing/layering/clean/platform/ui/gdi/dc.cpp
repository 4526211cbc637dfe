#include "platform/ui/gdi/dc.h"

#include <QPainter>
