#version 330 core
// DebugDepth.vert - full-screen (or corner) quad in NDC for looking at the shadow map.

#include "common/quad.glsl"
