#version 330 core
// Map.vert - a textured quad given straight in NDC (position at 0, texcoords at 1).

#include "common/quad.glsl"
