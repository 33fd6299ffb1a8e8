// What the command-line tools share.
#include "common/tools_common.h"
