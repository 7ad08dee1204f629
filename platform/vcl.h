// Everything a program of the suite uses of the desktop platform.
#pragma once

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/waveaudio.h"
