// The depth-only render target of the "shadow" pass, as large as the window,
// and a debug quad that shows it in the top-left corner of the screen.
//
// Needs a current OpenGL context for its whole life. Lookups outside the map
// read depth 1.0 (clamp to a white border), so points beyond the lamp's box are
// never in shadow. An incomplete target at construction ends the process.
#pragma once
#include "render/GlHandle.h"
#include "render/ScreenQuad.h"
#include "render/ShaderProgram.h"

#include <cstdint>

namespace Skyhog::Scene {

class ShadowMap {
public:
    // Creates the quad and a width x height depth target; debugShader must outlive the map.
    ShadowMap(const ShaderProgram& debugShader, std::int32_t width, std::int32_t height);
    virtual ~ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The framebuffer the "shadow" pass renders into.
    GLuint getFramebuffer() const { return framebuffer_.get(); }
    // The depth picture the shaders sample as "shadowMap".
    GLuint getDepthTexture() const { return depthTexture_.get(); }
    // Makes reads through texture unit `unit` hardware comparisons with the
    // depth picture (a sampler2DShadow): each read blends the lit-or-not of
    // the four depths around the point, as a linear filter blends colours.
    // Bind the picture to the unit as usual; unbindComparison(unit) ends it.
    void bindComparison(GLuint unit) const { glBindSampler(unit, compareSampler_.get()); }
    static void unbindComparison(GLuint unit) { glBindSampler(unit, 0); }
    // Shows the depth picture upright in the top-left quad; makes its own program current.
    void drawDebug() const;
    // Gives the depth picture a new size (both sides at least 1), keeping its names.
    void resize(std::int32_t width, std::int32_t height);

private:
    const ShaderProgram& debugShader_;
    std::int32_t width_;
    std::int32_t height_;
    ScreenQuad quad_;
    GlFramebuffer framebuffer_;
    GlTexture depthTexture_;
    GlSampler compareSampler_;
};

} // namespace Skyhog::Scene
