#pragma once
#include "middle/m.h"
#include "top/u.h"
