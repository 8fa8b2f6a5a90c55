// The framework's collections in one include: arrays, lists and hash maps
// (see each header for its rules; Map.h documents the iteration order).
#pragma once

#include "win/Array.h"
#include "win/List.h"
#include "win/Map.h"
