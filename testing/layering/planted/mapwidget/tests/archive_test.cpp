#include "platform/zip/tests/zip_test_util.h"
