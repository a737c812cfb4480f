#include "Ableit.h"
