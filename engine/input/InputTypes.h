#pragma once
// Vector vocabulary of the input layer.
#include "engine/math/MathTypes.h"
