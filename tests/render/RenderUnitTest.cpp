// Rendering-foundation rules that need no OpenGL context: the vertex record's
// layout, sampler naming, reading paths out of importer strings, and how a
// shader's text is put together.
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ShaderSource.h"

#include <assimp/types.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <optional>

namespace {

using Skyhog::Scene::Model;
using Skyhog::Scene::Meshes::Mesh;
using Skyhog::Scene::Meshes::Texture;
using Skyhog::Scene::Meshes::Vertex;

// The sizes add up with no padding: position and normal are three floats each (0 to 12 and 12 to
// 24), and texCoords and texCoordsRef are two floats each (24 to 32 and 32 to 40).
TEST(VertexLayout, IsFortyTightlyPackedBytes)
{
    // The vertex buffer and the attribute pointers rely on exactly this layout.
    EXPECT_EQ(sizeof(Vertex), 40u);
    EXPECT_EQ(offsetof(Vertex, position), 0u);
    EXPECT_EQ(offsetof(Vertex, normal), 12u);
    EXPECT_EQ(offsetof(Vertex, texCoords), 24u);
    EXPECT_EQ(offsetof(Vertex, texCoordsRef), 32u);
    // A default-built Vertex must start with texCoordsRef at zero, so a vertex that never sets it
    // carries no stray second coordinate.
    const Vertex fresh;
    EXPECT_EQ(fresh.texCoordsRef, glm::vec2(0.0f));
}

TEST(SamplerNames, EachFamilyCountsFromOneAndOtherTypesGetNoNumber)
{
    // Each family is counted separately in list order: diffuse gets 1, 2, 3 and specular gets 1,
    // 2, while texture_normal is left without a number.
    const std::vector<Texture> textures = {
        {1, "texture_diffuse", "a"}, {2, "texture_specular", "b"}, {3, "texture_diffuse", "c"},
        {4, "texture_normal", "d"},  {5, "texture_specular", "e"}, {6, "texture_diffuse", "f"},
    };
    EXPECT_EQ(Mesh::samplerNames(textures),
              (std::vector<std::string>{"texture_diffuse1", "texture_specular1", "texture_diffuse2", "texture_normal",
                                        "texture_specular2", "texture_diffuse3"}));
    // An empty texture list gives an empty list of names.
    EXPECT_TRUE(Mesh::samplerNames({}).empty());

    // Twelve textures of one family make the last name end in the two-digit count 12.
    std::vector<Texture> many(12, Texture{7, "texture_diffuse", "x"});
    EXPECT_EQ(Mesh::samplerNames(many).back(), "texture_diffuse12") << "decimal numbers past 9";
}

// An importer string followed directly by bytes that must never be read.
struct Guarded {
    // The struct keeps `after` directly behind the string's buffer, and `after` is filled with
    // 'b', so a 'b' in a result proves the read went past `data`.
    aiString text;
    char after[64];
};

TEST(ImporterPath, ReadsAnOrdinaryString)
{
    // An ordinary string comes back unchanged, and a default aiString gives an empty path.
    EXPECT_EQ(Model::importerPath(aiString(std::string("textures/wood.jpg"))), "textures/wood.jpg");
    EXPECT_EQ(Model::importerPath(aiString()), "");
}

TEST(ImporterPath, NeverReadsPastTheBufferWhateverTheLengthClaims)
{
    Guarded guarded;
    std::memset(guarded.after, 'b', sizeof(guarded.after));
    // Each byte of the buffer is 'a' and none is a terminator, so only the buffer's size can end
    // the read.
    std::memset(guarded.text.data, 'a', sizeof(guarded.text.data)); // no terminator anywhere
    // Each claimed length is above the 1024-character limit that the test allows, up to the
    // largest 32-bit value.
    for (ai_uint32 claimed : {1025u, 5000u, 0xFFFFFFFFu}) {
        guarded.text.length = claimed;
        const std::string path = Model::importerPath(guarded.text);
        EXPECT_LE(path.size(), 1024u) << claimed;
        EXPECT_EQ(path.find('b'), std::string::npos) << "read past the buffer for length " << claimed;
        EXPECT_EQ(path, std::string(path.size(), 'a'));
    }
}

TEST(ImporterPath, StopsAtTheClaimedLengthOrAnEarlierTerminator)
{
    aiString text;
    // Eight bytes are copied, which includes the embedded terminator after "abc" and the literal's
    // final one; the length of 7 reaches past the embedded terminator.
    std::memcpy(text.data, "abc\0def", 8);
    text.length = 7;
    EXPECT_EQ(Model::importerPath(text), "abc") << "a terminator inside the claimed length ends the path";

    // Seven bytes are "abcdef" plus its terminator, and the length of 3 ends the path first.
    std::memcpy(text.data, "abcdef", 7);
    text.length = 3;
    EXPECT_EQ(Model::importerPath(text), "abc") << "the length ends the path before the terminator";

    Guarded guarded;
    std::memset(guarded.after, 'b', sizeof(guarded.after));
    std::memset(guarded.text.data, 'a', sizeof(guarded.text.data));
    // With a terminator at index 1000 and a claim of 5000, the result is the 1000 'a's before the
    // terminator: whichever limit comes first ends the path.
    guarded.text.data[1000] = '\0';
    guarded.text.length = 5000;
    EXPECT_EQ(Model::importerPath(guarded.text), std::string(1000, 'a'));
}

} // namespace

TEST(ShaderSource, IncludesCodeOnceAfterTheSharedNumbersAndMarksEachPartForTheCompiler)
{
    const std::map<std::string, std::string> files = {
        {"dir/common/a.glsl", "float a() { return 1.0; }\n#include \"common/b.glsl\"\n"},
        {"dir/common/b.glsl", "float b() { return 2.0; }\n"},
    };
    // Any path not in `files` reads as nullopt, and this is how common/gone.glsl becomes missing.
    const Skyhog::ReadFile read = [&](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    // The fifth line is indented, and the include must still be recognized.
    const std::string shader = "#version 330 core\n// x\n#include \"common/a.glsl\"\n#include \"common/b.glsl\"\n"
                               "  #include \"common/gone.glsl\"\nvoid main() {}\n";
    const auto assembled = Skyhog::assembleShader("dir/X.vert", shader, "#define N 1.0\n", read);
    EXPECT_EQ(assembled.text,
              "#version 330 core\n#define N 1.0\n#line 2 0\n// x\n#line 100001 1\nfloat a() { return 1.0; }\n"
              "#line 200001 2\nfloat b() { return 2.0; }\n#line 100003 1\n#line 4 0\n#line 5 0\n"
              "#error could not read common/gone.glsl\n#line 6 0\nvoid main() {}\n");
    // Files are listed in order of first inclusion, and a file's position here is its source
    // number.
    EXPECT_EQ(assembled.files, (std::vector<std::string>{"dir/X.vert", "dir/common/a.glsl", "dir/common/b.glsl"}));
    // The missing path is resolved against the including shader's directory and recorded without
    // stopping the assembly.
    EXPECT_EQ(assembled.missing, std::vector<std::string>{"dir/common/gone.glsl"});

    // A compiler's source numbers become the files' names, whatever its style.
    EXPECT_EQ(Skyhog::withFileNames("0:3(5): error: x\n0:200001(1): error: y\n0:900001: z\nno number", assembled.files),
              "dir/X.vert:3(5): error: x\ndir/common/b.glsl:1(1): error: y\n0:900001: z\nno number");
    EXPECT_EQ(Skyhog::withFileNames("1(100007) : error C1008\nERROR: 2:200004: 'q'\n", assembled.files),
              "dir/common/a.glsl(7) : error C1008\nERROR: dir/common/b.glsl:4: 'q'\n");

    // The numbers the C++ code shares with the shaders, written so GLSL reads floats.
    const std::string shared = Skyhog::sharedDefinitions();
    // Each float is written with a decimal point, such as -5.0 or 4.0, and a colour is written as
    // a vec3 constructor.
    EXPECT_NE(shared.find("#define SEA_LEVEL -5.0\n"), std::string::npos) << shared;
    EXPECT_NE(shared.find("#define HAZE_COLOR vec3(0.64, 0.8, 0.94)\n"), std::string::npos) << shared;
    EXPECT_NE(shared.find("#define CHASE_DISTANCE 4.0\n"), std::string::npos) << shared;
}
