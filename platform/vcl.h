// Everything a program of the suite uses of the desktop platform.
#pragma once

#include "canvas.h"
#include "controls.h"
#include "forms.h"
#include "random.h"
#include "text.h"
#include "types.h"
#include "waveaudio.h"
