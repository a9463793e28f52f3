#include "base/b.h"
#include "middle/m.h"
#include <vector>
