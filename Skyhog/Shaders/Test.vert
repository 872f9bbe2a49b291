#version 330 core
// Test.vert - plain model transform with the usual mesh layout
// (position / normal / texCoords at 0..2); model, view, projection from C++.

#include "common/plain_model.glsl"
