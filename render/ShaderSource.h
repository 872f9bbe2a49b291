// Puts a shader's text together for the compiler, so that the shaders share
// code and numbers instead of copying them. The file's "#version" line stays
// first; the numbers the C++ code shares with the shaders follow it, as
// definitions written from SceneLayout.h; then comes the file's text, in which
// every line
//     #include "common/name.glsl"
// is replaced by that file, found in the same folder as the shader (a file
// comes in once however often it is named). "#line" directives mark each
// part, so that a compile error names the file and the line at fault: file
// number n counts its lines from n * 100000, and withFileNames() turns the
// line numbers in a compile log back into a file's name and its own line.
//
// Plain logic: files are read through the function passed in, so all of it
// is tested without a disk or an OpenGL context.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Skyhog {

struct AssembledShader {
    std::string text;
    // The files by their number: 0 is the shader itself.
    std::vector<std::string> files;
    // The files named by an "#include" that could not be read; each stands as
    // an "#error" in the text, so the compile fails there.
    std::vector<std::string> missing;
};

// Reads a whole file, or nothing when it cannot be read.
using ReadFile = std::function<std::optional<std::string>(const std::string& path)>;

// The shader's text (as read at path, which must have been read already: its
// text is passed in) with the definitions put after its "#version" line and
// its includes resolved through read.
AssembledShader assembleShader(const std::string& path, const std::string& text, const std::string& definitions,
                               const ReadFile& read);

// "#define" lines for the numbers the C++ code and the shaders share: the sea
// level, the haze colour, the chase camera's distance and the reflection
// camera's drop.
std::string sharedDefinitions();

// A compiler's log with the place at the start of each message ("0:12(3): "
// from Mesa, "0(12) : " and "ERROR: 0:12: " from others) given as the file's
// name and its own line.
std::string withFileNames(const std::string& log, const std::vector<std::string>& files);

} // namespace Skyhog
