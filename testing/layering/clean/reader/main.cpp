#include "mapviewer/viewer.h"
#include "update/updater.h"

#include <QApplication>
