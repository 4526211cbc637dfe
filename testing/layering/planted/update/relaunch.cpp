#include "reader/main_frame.h"
