// common/mesh_inputs.glsl - the usual mesh layout (position / normal /
// texCoords at locations 0..2) and the model, view and projection matrices
// that C++ sets for every model it draws.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoords;

uniform mat4 projection;
uniform mat4 view;
uniform mat4 model;
