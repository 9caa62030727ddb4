#pragma once
// The audio module: clips, sources, mixer groups and the world's audio system.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/rolloff_curve.h"
