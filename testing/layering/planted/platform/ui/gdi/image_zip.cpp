#include "platform/zip/zip_reader.h"
