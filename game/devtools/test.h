#pragma once
// An empty component, kept so that scenes naming it still load.
#include "engine/core/Node.h"

class test : public engine::Component {};
