#pragma once
// The SDL-free input types moved up beside the canvas; this header stays for
// code that still names the old place.
#include "Quorvane.Engine/Input.h"
