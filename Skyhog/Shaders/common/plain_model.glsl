// common/plain_model.glsl - the vertex stage of a model with the usual mesh
// layout (position / normal / texCoords at 0..2) and nothing more than its
// model, view and projection from C++: MainPig, Test and LightTest.

#include "common/mesh_inputs.glsl"

out vec3 FragPos;
out vec3 Normal;
out vec2 TexCoords;
flat out vec3 EyePos;

void main()
{
    vec4 worldPos = model * vec4(position, 1.0);
    FragPos = worldPos.xyz;
    Normal = mat3(model) * normal;
    TexCoords = texCoords;
    EyePos = -transpose(mat3(view)) * view[3].xyz;
    gl_ClipDistance[0] = 1.0;
    gl_Position = projection * view * worldPos;
}
