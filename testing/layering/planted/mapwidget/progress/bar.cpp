#include "mapwidget/progress/bar.h"

#include <QProgressBar>
