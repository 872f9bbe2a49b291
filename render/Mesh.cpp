/*
 * When a Mesh is constructed, it uploads its vertices and indices into its own vertex array and
 * buffers and wires the attributes against the program it was given. It draws as indexed
 * triangles, with its textures bound to consecutive units. The sampler uniform names are worked
 * out once from the texture types. The program pointer is kept and dereferenced here and by the
 * plain draw(), so it must not be null and must outlive those calls.
 */
#include "render/Mesh.h"

#include "render/Fatal.h"
#include "render/TextureLoader.h"

#include <cstddef>

namespace Skyhog::Scene::Meshes {

Mesh::Mesh(ShaderProgram* program, std::vector<Vertex> vertices, std::vector<GLuint> indices,
           std::vector<Texture> textures)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), textures_(std::move(textures)),
      samplerNames_(samplerNames(textures_)), program_(program)
{
    vertexArray_ = GlVertexArray::generate();
    vertexBuffer_ = GlBuffer::generate();
    elementBuffer_ = GlBuffer::generate();

    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STATIC_DRAW);
    // Bound while the vertex array is bound, so the array records this element buffer for draw's
    // glDrawElements.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint)), indices_.data(),
                 GL_STATIC_DRAW);

    const GLuint id = program_->program();
    const GLint position = glGetAttribLocation(id, "position");
    // A program without "position" cannot place the mesh at all, so this is treated as fatal,
    // unlike the missing normals or texture coordinates below.
    if (position == -1) fatal("Error: shader loading failed");
    glEnableVertexAttribArray(static_cast<GLuint>(position));
    glVertexAttribPointer(static_cast<GLuint>(position), 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));

    // Normal and texture coordinates always feed locations 1 and 2; the name
    // checks only tell a shader author that the program ignores them.
    if (glGetAttribLocation(id, "normal") == -1) note("Error: shader could not load normals");
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));

    if (glGetAttribLocation(id, "texCoords") == -1) note("Error: shader could not load texture");
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, texCoords)));

    // An optional second set of texture coordinates, wired only when the program declares it, at
    // whatever location the program gives it.
    const GLint reference = glGetAttribLocation(id, "texCoordsRef");
    if (reference != -1) {
        glEnableVertexAttribArray(static_cast<GLuint>(reference));
        glVertexAttribPointer(static_cast<GLuint>(reference), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, texCoordsRef)));
    }

    // The vertex array is unbound first. Unbinding the element buffer while the array was still
    // bound would clear the array's recorded element buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

std::vector<std::string> Mesh::samplerNames(const std::vector<Texture>& textures)
{
    std::vector<std::string> names;
    names.reserve(textures.size());
    // Counters are kept per type and start at 1. For example, two diffuse textures and one
    // specular become texture_diffuse1, texture_diffuse2 and texture_specular1; any other type
    // keeps its bare name.
    unsigned diffuse = 1;
    unsigned specular = 1;
    for (const Texture& texture : textures) {
        if (texture.type == "texture_diffuse") names.push_back(texture.type + std::to_string(diffuse++));
        else if (texture.type == "texture_specular") names.push_back(texture.type + std::to_string(specular++));
        else names.push_back(texture.type);
    }
    return names;
}

void Mesh::draw() const
{
    draw(*program_);
}

void Mesh::draw(const ShaderProgram& program) const
{
    for (std::size_t i = 0; i < textures_.size(); ++i) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        // The sampler units go to the program passed in, so another shader can draw this mesh. Its
        // attributes, however, were wired at locations taken from program_ for position and
        // texCoordsRef, and fixed at 1 and 2 for the rest.
        program.setInt(samplerNames_[i].c_str(), static_cast<GLint>(i));
        glBindTexture(GL_TEXTURE_2D, textures_[i].id);
    }
    // The same shininess of 16 is set for every mesh.
    program.setFloat("material.shininess", 16.0f);

    glBindVertexArray(vertexArray_.get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);

    // Each unit used is cleared again, so later draws do not find these textures bound.
    for (std::size_t i = 0; i < textures_.size(); ++i) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void Mesh::setTextureFilter(GLint minFilter, GLint magFilter) const
{
    // Filters are state of the texture objects themselves, so any other user of the same texture
    // ids sees the change too.
    for (const Texture& texture : textures_) setTextureFilters(GL_TEXTURE_2D, texture.id, minFilter, magFilter);
}

} // namespace Skyhog::Scene::Meshes
