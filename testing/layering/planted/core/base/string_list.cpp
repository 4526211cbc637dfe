#include "core/base/paths.h"

#include <QStringList>
