#include "tests/support/recordingspreadsheet.h"
