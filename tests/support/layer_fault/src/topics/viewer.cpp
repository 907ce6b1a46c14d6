// A topic file that reaches up into the start-up: the layer check must fail on it.
#include "advisor/advisor.h"
#include "startup/startup.h"
