#include "optionflags.h"

OptionFlags Options;
