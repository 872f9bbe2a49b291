// common/quad.glsl - the vertex stage of a textured quad given straight in
// normalised device coordinates (position at 0, texture coordinates at 1):
// the intro and win pictures, the map picture and the debug pictures.

layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aTexCoords;

out vec2 TexCoords;

void main()
{
    TexCoords = aTexCoords;
    gl_ClipDistance[0] = 1.0;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
