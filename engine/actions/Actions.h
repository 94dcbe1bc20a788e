#pragma once

// Every action family, for code that runs actions.
#include "engine/actions/Action.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PathActions.h"
#include "engine/actions/TransformActions.h"
