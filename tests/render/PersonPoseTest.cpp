// The people's posing, run by the driver on the generated person model: every
// look, idle pose and motion, step of the walk, turn and reaction keeps every vertex
// inside the model's box as loaded (the box the game hits and culls by), and
// the looks differ in shape, not only in colour.
#include "game/Bystanders.h"
#include "render/ShaderSource.h"
#include "tests/support/GlTestContext.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Skyhog::Game::Bystanders;

const std::string ShaderDir = "../../Skyhog/Shaders/";

// Hands each posed vertex back through transform feedback.
const char* PoseVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 texCoords;
uniform mat4 model;
out vec3 posed;
#include "common/pose.glsl"
void main()
{
    vec3 p = position;
    vec3 n = vec3(0.0, 1.0, 0.0);
    posePerson(p, n, floor(texCoords.y * 0.5), personVariety(model), model[3].x, length(model[0].xyz));
    posed = p;
    gl_Position = vec4(0.0);
}
)";

struct PersonMesh {
    std::vector<float> vertices; // x, y, z, u, v
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

PersonMesh loadPerson()
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile("../../Skyhog/Models/People/Bystand/Bystander.obj", aiProcess_Triangulate);
    PersonMesh person;
    if (scene == nullptr || scene->mNumMeshes != 1) return person;
    const aiMesh* mesh = scene->mMeshes[0];
    for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
        const glm::vec3 p(mesh->mVertices[i].x, mesh->mVertices[i].y, mesh->mVertices[i].z);
        person.lo = glm::min(person.lo, p);
        person.hi = glm::max(person.hi, p);
        person.vertices.insert(person.vertices.end(),
                               {p.x, p.y, p.z, mesh->mTextureCoords[0][i].x, mesh->mTextureCoords[0][i].y});
    }
    return person;
}

// The posing as the game builds it, with `definitions` ahead of it.
GLuint posingProgram(const std::string& definitions)
{
    const auto read = [](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(path);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string source =
        Skyhog::assembleShader(ShaderDir + "PoseTest.vert", PoseVertex, definitions + Skyhog::sharedDefinitions(), read)
            .text;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ADD_FAILURE() << log;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    const char* varying = "posed";
    glTransformFeedbackVaryings(program, 1, &varying, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    glDeleteShader(shader);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    EXPECT_TRUE(ok) << "the posing does not link";
    return program;
}

// What the test puts a person through: where it stands (which names its idle
// pose and the step of its walk), which way it faces, how it reacts and when
// (the game-time clock of its breathing and looking about).
struct Moment {
    glm::vec3 at;
    glm::vec4 act;
    float clock;
};

std::vector<Moment> moments()
{
    const glm::vec3 reactions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0.5f, 0}, {0, 0.5f, 0.5f}};
    std::vector<Moment> all;
    for (float facing : {-1.0f, -0.4f, 0.0f, 0.6f, 1.0f})
        for (const glm::vec3& r : reactions)
            for (int spot = 0; spot < 12; ++spot)
                all.push_back({glm::vec3(0.137f * static_cast<float>(spot * 5 % 12), -3.1f, 0.083f * spot),
                               glm::vec4(facing, r), 47.3f * static_cast<float>(spot)});
    return all;
}

// The posed vertices of person `index` at every moment, one run after the other.
std::vector<glm::vec3> pose(GLuint program, const PersonMesh& person, int index, const std::vector<Moment>& at)
{
    const GLsizei count = static_cast<GLsizei>(person.vertices.size() / 5);
    GLuint arrays = 0, input = 0, output = 0;
    glGenVertexArrays(1, &arrays);
    glBindVertexArray(arrays);
    glGenBuffers(1, &input);
    glBindBuffer(GL_ARRAY_BUFFER, input);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(person.vertices.size() * sizeof(float)),
                 person.vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    std::vector<glm::vec3> posed(at.size() * static_cast<std::size_t>(count));
    glGenBuffers(1, &output);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, output);
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(posed.size() * sizeof(glm::vec3)), nullptr,
                 GL_STATIC_READ);

    glUseProgram(program);
    const glm::vec4 look = Bystanders::lookUniform(index);
    glUniform4f(glGetUniformLocation(program, "personLook"), look.x, look.y, look.z, look.w);
    glEnable(GL_RASTERIZER_DISCARD);
    glBeginTransformFeedback(GL_POINTS);
    for (const Moment& m : at) {
        // The game's placement: the scene's scale of 0.2 times the person's 10.
        glm::mat4 model(2.0f);
        model[3] = glm::vec4(m.at, 1.0f);
        glUniformMatrix4fv(glGetUniformLocation(program, "model"), 1, GL_FALSE, &model[0][0]);
        glUniform4f(glGetUniformLocation(program, "personAct"), m.act.x, m.act.y, m.act.z, m.act.w);
        glUniform1f(glGetUniformLocation(program, "personClock"), m.clock);
        glDrawArrays(GL_POINTS, 0, count);
    }
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, static_cast<GLsizeiptr>(posed.size() * sizeof(glm::vec3)),
                       posed.data());
    glDeleteBuffers(1, &output);
    glDeleteBuffers(1, &input);
    glDeleteVertexArrays(1, &arrays);
    return posed;
}

class PersonPose : public SkyhogTest::GlTest {};

TEST_F(PersonPose, EveryLookWalkTurnAndReactionStaysInTheBoxAndTheLooksDiffer)
{
    const PersonMesh person = loadPerson();
    ASSERT_FALSE(person.vertices.empty()) << "no person model";
    const GLuint boxed = posingProgram(""), unboxed = posingProgram("#define UNBOXED\n");
    const std::vector<Moment> at = moments();
    const std::size_t count = person.vertices.size() / 5;
    std::set<std::pair<int, int>> shapes;
    for (int index = 0; index < 13; ++index) {
        const std::vector<glm::vec3> posed = pose(boxed, person, index, at);
        ASSERT_EQ(SkyhogTest::takeGlErrors(), std::vector<GLenum>{});
        int outside = 0;
        for (const glm::vec3& p : posed)
            if (glm::any(glm::lessThan(p, person.lo - 1e-4f)) || glm::any(glm::greaterThan(p, person.hi + 1e-4f)))
                ++outside;
        EXPECT_EQ(outside, 0) << "person " << index << " leaves the box";

        // The box's walls are a last stop for a moment of a turn or of easing
        // into a reaction. Walking along x, calm or fully reacting, a person
        // fits by itself (the soles press on the sand by design).
        const std::vector<glm::vec3> free = pose(unboxed, person, index, at);
        float over = 0.0f;
        for (std::size_t i = 0; i < free.size(); ++i) {
            const Moment& m = at[i / count];
            const bool settled = std::fabs(m.act.x) == 1.0f &&
                glm::all(glm::lessThanEqual(glm::vec3(m.act.y, m.act.z, m.act.w) *
                                                (glm::vec3(1.0f) - glm::vec3(m.act.y, m.act.z, m.act.w)),
                                            glm::vec3(0.0f)));
            if (!settled) continue;
            const glm::vec3 beyond = glm::max(free[i] - person.hi, person.lo - free[i]);
            over = std::max({over, beyond.x, beyond.z, free[i].y - person.hi.y});
        }
        EXPECT_LT(over, 0.006f) << "person " << index << " does not fit the box by itself";

        // Facing the camera (halfway through a turn), calm: its silhouette.
        const std::size_t calm = 2 * 6 * 12; // facing +z, no reaction, the first spot
        ASSERT_EQ(at[calm].act, glm::vec4(0.0f));
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = calm * count; i < (calm + 1) * count; ++i) {
            lo = glm::min(lo, posed[i]);
            hi = glm::max(hi, posed[i]);
        }
        shapes.insert({static_cast<int>((hi.y - lo.y) * 50.0f), static_cast<int>((hi.x - lo.x) * 50.0f)});
    }
    // Builds, hats and hair make silhouettes of their own, not one mannequin.
    EXPECT_GE(shapes.size(), 7u);

    // Standing about (halfway through a turn, calm), a person breathes, shifts
    // its weight and looks aside as the game's clock runs; its soles stay put.
    std::vector<Moment> standing;
    for (int second = 0; second < 24; ++second)
        standing.push_back({glm::vec3(0.4f, -3.1f, 0.3f), glm::vec4(0.0f), static_cast<float>(second)});
    const std::vector<glm::vec3> idle = pose(boxed, person, 0, standing);
    float headMoves = 0.0f, solesMove = 0.0f;
    for (std::size_t i = 0; i < idle.size(); ++i) {
        const float* rest = &person.vertices[(i % count) * 5];
        const float moved = glm::length(idle[i] - idle[i % count]);
        if (rest[1] > 1.1f) headMoves = std::max(headMoves, moved);
        if (rest[1] < 0.001f) solesMove = std::max(solesMove, moved);
    }
    EXPECT_GT(headMoves, 0.02f) << "standing people do not move";
    EXPECT_LT(solesMove, 1e-4f) << "standing people slide their feet";
    glDeleteProgram(boxed);
    glDeleteProgram(unboxed);
}

} // namespace
