#pragma once

#include "archer/bow.h"
