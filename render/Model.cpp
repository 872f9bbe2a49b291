/*
 * Turns a model file into drawable meshes in two stages. First the importer's scene is flattened
 * into plain vertex, index and texture-path lists, kept in a process-wide cache keyed by path.
 * Then load() turns those lists into GPU meshes and texture objects. prepareFile() can fill the
 * cache from a worker ahead of time, so the later constructor finds the parse ready and only makes
 * GL objects. draw(), drawDepth() and placeWithoutDrawing() each store the posed matrix that
 * worldMin() and worldMax() later carry the box by.
 */
#include "render/Model.h"

#include "render/Fatal.h"
#include "render/SceneLayout.h"
#include "render/TextureLoader.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace Skyhog::Scene {
namespace {

using Meshes::Texture;
using Meshes::Vertex;

// What one imported mesh contributes, before any GPU object exists.
struct ParsedMesh {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    std::vector<std::string> diffusePaths;
    std::vector<std::string> specularPaths;
    // Set when any face has three indices; load() refuses a file in which no mesh has it.
    bool hasTriangle = false;
    bool hasBox = false;
    // Meaningful only when hasBox is set; otherwise these zero vectors describe no box.
    glm::vec3 boxMin{0.0f};
    glm::vec3 boxMax{0.0f};
};

struct ParsedFile {
    std::string directory;
    std::vector<ParsedMesh> meshes; // depth-first node order
};

// Returns the paths the material names for one texture type, in the importer's slot order; a slot
// the importer cannot read is skipped, and a mesh without a material yields none.
std::vector<std::string> materialPaths(const aiMaterial* material, aiTextureType type)
{
    std::vector<std::string> paths;
    if (material == nullptr) return paths;
    const unsigned count = aiGetMaterialTextureCount(material, type);
    for (unsigned i = 0; i < count; ++i) {
        aiString path;
        if (aiGetMaterialTexture(material, type, i, &path) == AI_SUCCESS) paths.push_back(Model::importerPath(path));
    }
    return paths;
}

ParsedMesh parseMesh(const aiMesh& mesh, const aiScene& scene)
{
    ParsedMesh parsed;
    const unsigned n = mesh.mNumVertices;
    // A mesh without vertices has no box; it keeps the previous one and draws nothing.
    if (n > 0) {
        parsed.hasBox = true;
        // Seeding with the first vertex rather than zero keeps the origin out of a box that does
        // not contain it: vertices (2,2,2) and (3,3,3) give (2,2,2)-(3,3,3), not (0,0,0)-(3,3,3).
        parsed.boxMin = parsed.boxMax = glm::vec3(mesh.mVertices[0].x, mesh.mVertices[0].y, mesh.mVertices[0].z);
    }
    parsed.vertices.resize(n);
    // Only the first coordinate set is read; without it every vertex keeps (0,0) in both texture
    // fields.
    const bool hasTexCoords = mesh.mTextureCoords[0] != nullptr;
    static constexpr glm::vec2 quadReference[4] = {{0, 0}, {1, 0}, {1, 1}, {1, 0}};
    for (unsigned i = 0; i < n; ++i) {
        const glm::vec3 position(mesh.mVertices[i].x, mesh.mVertices[i].y, mesh.mVertices[i].z);
        parsed.boxMin = glm::min(parsed.boxMin, position);
        parsed.boxMax = glm::max(parsed.boxMax, position);
        Vertex& vertex = parsed.vertices[i];
        vertex.position = position;
        if (mesh.mNormals != nullptr)
            vertex.normal = glm::vec3(mesh.mNormals[i].x, mesh.mNormals[i].y, mesh.mNormals[i].z);
        if (hasTexCoords) {
            vertex.texCoords = glm::vec2(mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y);
            // Only a four-vertex mesh gets reference coordinates, picked from quadReference by
            // vertex index; every other mesh leaves them at zero.
            if (n == 4) vertex.texCoordsRef = quadReference[i];
        }
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        // Every face's indices are appended in order whatever its size; hasTriangle only records
        // that at least one face was a triangle.
        parsed.indices.insert(parsed.indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
        if (face.mNumIndices == 3) parsed.hasTriangle = true;
    }
    // A material index outside the scene's list counts as no material, so the mesh gets no
    // textures.
    const aiMaterial* material =
        mesh.mMaterialIndex < scene.mNumMaterials ? scene.mMaterials[mesh.mMaterialIndex] : nullptr;
    parsed.diffusePaths = materialPaths(material, aiTextureType_DIFFUSE);
    parsed.specularPaths = materialPaths(material, aiTextureType_SPECULAR);
    return parsed;
}

// Walks the tree depth first, a node's meshes before its children's; a mesh referenced from two
// places is parsed twice, and node transforms are not applied.
void parseNode(const aiNode& node, const aiScene& scene, std::vector<ParsedMesh>& out)
{
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const unsigned index = node.mMeshes[i];
        if (index < scene.mNumMeshes && scene.mMeshes[index] != nullptr)
            out.push_back(parseMesh(*scene.mMeshes[index], scene));
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i) parseNode(*node.mChildren[i], scene, out);
}

// Parsed files are kept during start-up: the same file (a person, a marker)
// is imported once however many models are made from it. A start-up worker
// may fill the cache while the main thread reads it, hence the lock. The cache
// is never destroyed, so a worker still running while the process exits never
// touches a destroyed map.
struct FileCache {
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<const ParsedFile>> files;
};

FileCache& fileCache()
{
    // The function-local static is initialised once even when threads race to the first call.
    static FileCache* cache = new FileCache;
    return *cache;
}

// Holds the lock only for the lookup; returns nullptr when no parse is kept for this exact path
// string.
std::shared_ptr<const ParsedFile> cachedFile(const std::string& path)
{
    FileCache& cache = fileCache();
    const std::lock_guard<std::mutex> guard(cache.lock);
    const auto found = cache.files.find(path);
    return found == cache.files.end() ? nullptr : found->second;
}

// Imports the file; on failure returns nullptr and the importer's message in error.
std::shared_ptr<const ParsedFile> importFile(const std::string& path, std::string& error)
{
    Assimp::Importer importer;
    // Triangulate splits polygons into triangles and GenNormals adds normals the file lacks.
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_GenNormals);
    if (scene == nullptr || scene->mFlags == AI_SCENE_FLAGS_INCOMPLETE || scene->mRootNode == nullptr) {
        error = importer.GetErrorString();
        return nullptr;
    }
    auto file = std::make_shared<ParsedFile>();
    const auto slash = path.find_last_of('/');
    // A path without '/' keeps the whole path as its directory: "Pig/pig9.obj" gives "Pig",
    // "pig.obj" gives "pig.obj".
    file->directory = slash == std::string::npos ? path : path.substr(0, slash);
    // Parsing runs without the lock, so two threads may import the same file at once; only the
    // insertion below is serialised.
    parseNode(*scene->mRootNode, *scene, file->meshes);
    FileCache& cache = fileCache();
    const std::lock_guard<std::mutex> guard(cache.lock);
    // Whoever imported it first wins; both copies are equal.
    return cache.files.emplace(path, std::move(file)).first->second;
}

// Used by load(): reuses a kept parse, otherwise imports and keeps it, and ends the process
// through fatal on an import failure.
std::shared_ptr<const ParsedFile> parseFile(const std::string& path)
{
    if (auto cached = cachedFile(path)) return cached;
    std::string error;
    auto file = importFile(path, error);
    if (!file) fatal(std::string("Error AASIMP") + error);
    return file;
}

} // namespace

std::string Model::importerPath(const aiString& text)
{
    // Never read past the buffer, even if the length field or the terminator is wrong.
    const std::size_t capacity = sizeof(text.data);
    const std::size_t claimed = std::min<std::size_t>(text.length, capacity);
    // The length is the first NUL within the claimed length, else that length: length 5 over
    // "ab\0cd" gives "ab", and a length beyond the buffer is cut to its size.
    const void* nul = std::memchr(text.data, '\0', claimed);
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data) : claimed;
    return std::string(text.data, length);
}

void Model::clearFileCache()
{
    FileCache& cache = fileCache();
    const std::lock_guard<std::mutex> guard(cache.lock);
    // Drops only the cache's references; a parse still held by a running load lives until that
    // load returns, and later loads import the file again.
    cache.files.clear();
}

std::vector<std::string> Model::prepareFile(const std::string& path)
{
    std::shared_ptr<const ParsedFile> file = cachedFile(path);
    if (!file) {
        std::string ignored; // the real load imports it again and reports the failure
        file = importFile(path, ignored);
    }
    std::vector<std::string> pictures;
    if (!file) return pictures;
    for (const ParsedMesh& mesh : file->meshes) {
        // For each mesh in order, diffuse paths come before specular ones, as load() asks for
        // them; a picture named by several meshes appears once per use.
        for (const auto* paths : {&mesh.diffusePaths, &mesh.specularPaths}) {
            for (const std::string& picture : *paths) pictures.push_back(file->directory + "/" + picture);
        }
    }
    return pictures;
}

Model::Model(const glm::mat4& placement, ShaderProgram* mainProgram, ShaderProgram* depthProgram,
             const std::string& path)
    : mainProgram_(mainProgram), depthProgram_(depthProgram), placement_(placement)
{
    // Loading here needs a current GL context, and a failed or empty file ends the process instead
    // of throwing.
    load(path);
}

Model::Model(const glm::mat4& placement, ShaderProgram* mainProgram, ShaderProgram* depthProgram)
    : mainProgram_(mainProgram), depthProgram_(depthProgram), placement_(placement)
{
}

void Model::setLocalBox(const glm::vec3& min, const glm::vec3& max)
{
    localMin_ = glm::vec4(min, 1.0f);
    localMax_ = glm::vec4(max, 1.0f);
}

Model::~Model() = default;

void Model::load(const std::string& path)
{
    const auto file = parseFile(path);
    // The importer takes some files that hold no model at all (text that is
    // not OBJ, vertices without faces) for an empty scene and reports nothing:
    // such a model would be invisible, so it is refused like a failed import.
    const bool drawable =
        std::any_of(file->meshes.begin(), file->meshes.end(), [](const ParsedMesh& mesh) { return mesh.hasTriangle; });
    if (!drawable) fatal("Model file " + path + " holds no mesh with a face");
    sourcePath_ = path;
    directory_ = file->directory;
    meshes_.reserve(file->meshes.size());
    for (const ParsedMesh& parsed : file->meshes) {
        // Diffuse textures come first, then specular; Mesh numbers each family from 1 in this
        // order.
        std::vector<Texture> textures = texturesFor(parsed.diffusePaths, "texture_diffuse");
        std::vector<Texture> specular = texturesFor(parsed.specularPaths, "texture_specular");
        textures.insert(textures.end(), specular.begin(), specular.end());
        if (parsed.hasBox) {
            localMin_ = glm::vec4(parsed.boxMin, 1.0f);
            localMax_ = glm::vec4(parsed.boxMax, 1.0f);
        }
        // The vertex and index lists are copied, because the parse stays shared in the cache.
        meshes_.push_back(
            std::make_unique<Meshes::Mesh>(mainProgram_, parsed.vertices, parsed.indices, std::move(textures)));
    }
}

std::vector<Texture> Model::texturesFor(const std::vector<std::string>& paths, const char* type)
{
    std::vector<Texture> result;
    // Matches by path text among this model's earlier textures, so a picture named by several
    // materials is loaded once; the stored type wins, so a path first seen as diffuse stays
    // diffuse when a later material names it as specular.
    for (const std::string& path : paths) {
        bool cached = false;
        for (const Texture& loaded : loadedTextures_) {
            if (loaded.path == path) {
                result.push_back(loaded);
                cached = true;
                break;
            }
        }
        if (cached) continue;
        Texture texture{loadTextureFile(directory_ + "/" + path, TextureVariant::ModelMaterial), type, path};
        result.push_back(texture);
        loadedTextures_.push_back(texture);
        // ownedTextures_ releases the name with the model; the Texture copies handed to meshes
        // only borrow it.
        ownedTextures_.emplace_back(texture.id);
    }
    return result;
}

void Model::translate(const glm::vec3& offset)
{
    // Calls accumulate: translating by (1,0,0) twice leaves a translation of (2,0,0).
    translation_ = glm::translate(translation_, offset);
}

void Model::rotate(float degrees, const glm::vec3& axis)
{
    // The factor is pi/180, turning degrees into radians.
    rotation_ = glm::rotate(rotation_, degrees * 0.017453292f, glm::normalize(axis));
}

void Model::scale(const glm::vec3& factors)
{
    // Factors multiply: scaling by (2,2,2) then (3,1,1) gives (6,2,2).
    scale_ = glm::scale(scale_, factors);
}

void Model::setPose(const glm::mat4& pose)
{
    pose_ = pose;
}

glm::mat4 Model::baseMatrix() const
{
    // Built once on first use: with identity factors, a file point (5,0,0) is scaled to (1,0,0)
    // and lands at (1,-1.75,0).
    static const glm::mat4 prefix =
        glm::scale(glm::translate(glm::mat4(1.0f), Layout::ModelPrefixOffset), glm::vec3(Layout::ModelPrefixScale));
    return prefix * translation_ * rotation_ * scale_;
}

void Model::updateModelMatrix()
{
    if (mainProgram_ != nullptr) mainProgram_->use();
    // Unlike draw(), this stores the matrix without the pose, so worldMin()/worldMax() read after
    // it give the unposed box.
    modelMatrix_ = baseMatrix();
}

void Model::draw()
{
    drawnMeshCount_ = 0;
    modelMatrix_ = baseMatrix() * pose_;
    mainProgram_->setMat4("model", modelMatrix_);
    for (const auto& mesh : meshes_) mesh->draw();
    // The count becomes the mesh count only once every mesh has been drawn.
    drawnMeshCount_ = static_cast<int>(meshes_.size());
}

void Model::drawDepth()
{
    drawnMeshCount_ = 0;
    depthProgram_->use();
    // The shadow follows the pose the model is drawn in: a turned pig casts a turned shadow.
    modelMatrix_ = baseMatrix() * pose_;
    depthProgram_->setMat4("model", modelMatrix_);
    for (const auto& mesh : meshes_) {
        // No textures or material uniforms are set here; each mesh's vertex array, laid out for
        // the main program, supplies the attributes.
        glBindVertexArray(mesh->vertexArray());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices().size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }
    drawnMeshCount_ = static_cast<int>(meshes_.size());
}

void Model::placeWithoutDrawing()
{
    drawnMeshCount_ = 0;
    // Keeps worldMin()/worldMax() in step with the pose for a pass that skips this model, which
    // reports zero meshes drawn.
    modelMatrix_ = baseMatrix() * pose_;
}

glm::vec4 Model::worldMin()
{
    // Only the two stored corners are carried, not all eight, and the result is remembered for
    // size() and center().
    worldMin_ = modelMatrix_ * localMin_;
    return worldMin_;
}

glm::vec4 Model::worldMax()
{
    worldMax_ = modelMatrix_ * localMax_;
    return worldMax_;
}

glm::vec3 Model::size() const
{
    // Uses the corners remembered by the last worldMin() and worldMax() calls; before any call
    // both are zero, giving a zero size.
    return glm::vec3(worldMax_ - worldMin_);
}

glm::vec3 Model::center() const
{
    return glm::vec3(worldMax_ + worldMin_) * 0.5f;
}

void Model::setTextureFilter(GLint minFilter, GLint magFilter) const
{
    for (const auto& mesh : meshes_) mesh->setTextureFilter(minFilter, magFilter);
}

} // namespace Skyhog::Scene
