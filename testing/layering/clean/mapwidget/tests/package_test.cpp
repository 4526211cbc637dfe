#include "mapwidget/tests/package_test_util.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <QObject>
#include <QtCore/QTimer>
