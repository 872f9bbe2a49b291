/*
 * Builds one GLSL program from a vertex file and a fragment file. Each file is read and assembled
 * with the shared and caller's definitions, then compiled; after both compile, the two are linked
 * into the program. Any read, compile or link failure prints the driver's log and then calls fatal
 * with the file names. The uniform setters look up each name's location on every call and pass the
 * value to the matching glUniform call.
 */
#include "render/ShaderProgram.h"

#include "render/Fatal.h"
#include "render/ShaderSource.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

namespace Skyhog {
namespace {

// Returns nothing when the stream cannot be opened, else the whole file byte for byte; it also
// serves as the ReadFile through which includes are read.
std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file.good()) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The shader's text ready to compile: its includes resolved and the shared
// numbers defined (see ShaderSource.h). A file that cannot be read is
// reported by name; an unreadable shader compiles as empty text and an
// unreadable include as an "#error", so either fails to compile below.
AssembledShader readSource(const std::string& path, const std::string& definitions)
{
    const auto text = readFile(path);
    if (!text) {
        note("ERROR: Could not loade file " + path);
        pause();
        // The path stands as file 0 in files, so withFileNames can still name it in the compile
        // log.
        return {"", {path}, {path}};
    }
    // The shared numbers come first, so the caller's definitions can build on them.
    AssembledShader shader = assembleShader(path, *text, sharedDefinitions() + definitions, readFile);
    for (const std::string& missing : shader.missing) note("ERROR: Could not loade file " + missing);
    return shader;
}

// Drops trailing newlines and NULs only, so "bad line\n\0" becomes "bad line"; inner newlines
// stay.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) text.pop_back();
    return text;
}

// The info log of a shader or a program, read with that object's pair of queries.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog)
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so with an empty log (length 0) log.data() still reads as an
    // empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, log.data());
    // Building the string from log.data() stops at the first NUL the driver wrote.
    return trimmed(log.data());
}

std::string shaderLog(GLuint shader)
{
    return infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}
std::string programLog(GLuint program)
{
    return infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

// The check ignores case, so "Fragment shader failed" and "FRAGMENT" both count.
bool mentionsFragment(const std::string& log)
{
    std::string lower;
    for (char c : log) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("fragment") != std::string::npos;
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath,
                             const std::string& definitions)
    : vertexPath_(vertexPath), fragmentPath_(fragmentPath)
{
    // The vertex shader is compiled before the fragment one, and both before link(); compile calls
    // fatal on failure, so link sees only compiled shaders.
    program_ = GlProgram::generate();
    if (!program_) fatal("Error: Could not create program");
    vertexShader_ = compile(vertexPath, GL_VERTEX_SHADER, definitions);
    fragmentShader_ = compile(fragmentPath, GL_FRAGMENT_SHADER, definitions);
    link();
}

GlShader ShaderProgram::compile(const std::string& path, GLenum type, const std::string& definitions)
{
    const AssembledShader source = readSource(path, definitions);
    // The new shader is put in a GlShader at once, and that owner is what compile returns.
    GlShader owner(glCreateShader(type));
    const GLuint shader = owner.get();
    if (shader == 0) fatal("ERROR: Could not create shader, shadertype not supported");
    const char* text = source.text.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        note("Problem while loading shader");
        // The driver's line numbers are turned back into the name and line of each included file.
        note(withFileNames(shaderLog(shader), source.files));
        fatal("in shader file " + path);
    }
    return owner;
}

void ShaderProgram::link()
{
    const GLuint program = program_.get();
    glAttachShader(program, vertexShader_.get());
    glAttachShader(program, fragmentShader_.get());
    glLinkProgram(program);

    // A program that fails to link would draw nothing at all; stop with its log
    // instead of carrying a silently broken program into the game.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = programLog(program);
        // The heading only guesses: any log without the word "fragment" is labelled Vertex.
        note(mentionsFragment(log) ? "linking error Fragment" : "linking error Vertex");
        note(log);
        fatal("in shader files " + vertexPath_ + " and " + fragmentPath_);
    }
}

void ShaderProgram::use() const
{
    glUseProgram(program_.get());
}

GLint ShaderProgram::uniformLocation(const char* name) const
{
    // The driver gives -1 for a name that is not an active uniform of this program.
    return glGetUniformLocation(program_.get(), name);
}

void ShaderProgram::setMat4(const char* name, const glm::mat4& value) const
{
    glUniformMatrix4fv(uniformLocation(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::setVec3(const char* name, const glm::vec3& value) const
{
    glUniform3f(uniformLocation(name), value.x, value.y, value.z);
}

void ShaderProgram::setVec4(const char* name, const glm::vec4& value) const
{
    glUniform4f(uniformLocation(name), value.x, value.y, value.z, value.w);
}

void ShaderProgram::setFloat(const char* name, float value) const
{
    glUniform1f(uniformLocation(name), value);
}

void ShaderProgram::setInt(const char* name, GLint value) const
{
    glUniform1i(uniformLocation(name), value);
}

bool ShaderProgram::setSampler(const char* name, GLint unit) const
{
    const GLint location = uniformLocation(name);
    // Unlike the other setters, a missing sampler is reported to the caller instead of being
    // passed on as -1.
    if (location == -1) return false;
    glUniform1i(location, unit);
    return true;
}

} // namespace Skyhog
