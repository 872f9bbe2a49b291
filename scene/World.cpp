/*
 * Builds the scene at start-up: files() lists what the constructor will read, and the constructor
 * loads it. The constructor loads the pig, the sky box, the wings, the scenery, the island, the
 * markers with a person on each, the water and the lamp, then drops both decode caches. load() and
 * loadPerson() put each plain Model into owned_ and hand back a reference, so sceneModels_,
 * people_, positions_ and wings_ only borrow. The island, water, sky box and lamp are held apart
 * and receive texture filters one by one.
 */
#include "scene/World.h"

#include "render/DataPaths.h"
#include "render/TextureLoader.h"
#include "render/SceneLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <iostream>

namespace Skyhog::Scene {
namespace {

const glm::mat4 Identity(1.0f);

std::string modelPath(const std::string& relative)
{
    return DataRoot + "Models/" + relative;
}

const std::array<std::string, 2> WingFiles = {Layout::LeftWingFile, Layout::RightWingFile};

// The sea ground, the boat and the palms, in drawing order.
std::vector<std::string> sceneryFiles()
{
    std::vector<std::string> files = {Layout::SeaGroundFile, Layout::BoatFile};
    for (int n = 1; n <= Layout::PalmCount; ++n) files.push_back(Layout::palmFile(n));
    return files;
}

} // namespace

// The person file is listed once although it is loaded once per marker; the sky box faces and both
// distortion maps follow the models.
World::Files World::files()
{
    Files files;
    files.models.push_back(modelPath(Layout::PigFile));
    for (const std::string& wing : WingFiles) files.models.push_back(modelPath(wing));
    for (const std::string& scenery : sceneryFiles()) files.models.push_back(modelPath(scenery));
    files.models.push_back(modelPath(Layout::IslandFile));
    for (int n = 1; n <= PersonCount; ++n) files.models.push_back(modelPath(Layout::markerFile(n)));
    files.models.push_back(modelPath(Layout::PersonFile));
    files.models.push_back(modelPath(Layout::WaterFile));
    const std::array<std::string, 6> faces = SkyBox::facePaths();
    files.pictures.assign(faces.begin(), faces.end());
    files.pictures.push_back(Island::distortionPath());
    files.pictures.push_back(Water::distortionPath());
    return files;
}

World::World(const ShaderLibrary& shaders, int width, int height) : shaders_(shaders)
{
    ShaderProgram* depth = shaders_.get("Depth");
    // Must run first: pig() reads sceneModels_.front(), and the wings then follow it there.
    loadPigAndSky();
    for (const std::string& file : sceneryFiles()) {
        Model& model = load(modelPath(file));
        model.scale(glm::vec3(1.0f));
        model.translate(Layout::SceneryOffset);
        sceneModels_.push_back(&model);
    }
    // Kept out of sceneModels_, so setTextureFilter reaches the island on its own line.
    island_ = std::make_unique<Island>(Identity, shaders_.get("Island"), depth, modelPath(Layout::IslandFile));
    island_->scale(glm::vec3(1.0f));
    island_->translate(Layout::SceneryOffset);
    loadPeople();

    // Water takes the height before the width, unlike this constructor.
    water_ = std::make_unique<Water>(Identity, shaders_.get("Water"), shaders_.get("DebugWater"), depth,
                                     modelPath(Layout::WaterFile), height, width);
    water_->scale(glm::vec3(Layout::WaterScale));
    water_->translate(Layout::WaterOffset);

    lamp_ = std::make_unique<Lamp>(Identity, shaders_.get("Lamp"));

    // Start-up decoded every file once; the copies are no longer needed.
    Model::clearFileCache();
    // Only after the last load, so each repeated file, such as the person model, is decoded once.
    clearDecodedImageCache();
    std::cout << "models loaded" << std::endl;
}

void World::loadPigAndSky()
{
    Model& pig = load(modelPath(Layout::PigFile));
    pig.translate(Layout::PigOffset);
    pig.scale(glm::vec3(Layout::PigScale));
    pig.updateModelMatrix();
    sceneModels_.push_back(&pig);

    skyBox_ = std::make_unique<SkyBox>(*shaders_.get("SkyBox"));

    for (const std::string& file : WingFiles) {
        Model& wing = load(modelPath(file));
        wing.translate(Layout::PigOffset);
        wing.scale(glm::vec3(Layout::PigScale));
        wing.updateModelMatrix();
        sceneModels_.push_back(&wing);
        wings_.push_back(&wing);
    }
}

void World::loadPeople()
{
    for (int n = 1; n <= PersonCount; ++n) {
        // Markers only go into positions_; they are never added to sceneModels_.
        Model& marker = load(modelPath(Layout::markerFile(n)));
        marker.translate(Layout::SceneryOffset);
        positions_.push_back(&marker);
    }

    // Each person stands at its marker's lower corner, moved by the scenery
    // offset, so it lands exactly where the marker would be drawn.
    const glm::mat4 toScenery = glm::translate(Identity, Layout::SceneryOffset);
    for (Model* marker : positions_) {
        const glm::vec3 spot(toScenery * marker->worldMin());
        // One person per marker, each a separate Model read from the same file.
        Model& person = loadPerson(modelPath(Layout::PersonFile));
        person.scale(glm::vec3(Layout::PersonScale));
        person.translate(spot);
        person.updateModelMatrix();
        people_.push_back(&person);
    }
}

World::~World() = default;

// The reference stays valid as owned_ grows, because moving a unique_ptr leaves its Model where it
// is.
Model& World::load(const std::string& path)
{
    constexpr ShaderLibrary::Build Scenery = ShaderLibrary::Build::Scenery;
    owned_.push_back(
        std::make_unique<Model>(Identity, shaders_.get("Shadow", Scenery), shaders_.get("Depth", Scenery), path));
    return *owned_.back();
}

Model& World::loadPerson(const std::string& path)
{
    owned_.push_back(std::make_unique<Model>(Identity, shaders_.get("Shadow"), shaders_.get("Depth"), path));
    return *owned_.back();
}

void World::removePerson(const Model* person)
{
    // Removes every copy of the pointer; a pointer that is absent changes nothing, and the Model
    // stays in owned_.
    std::erase(people_, person);
}

void World::setTextureFilter(GLint minFilter, GLint magFilter)
{
    skyBox_->setTextureFilter(minFilter, magFilter);
    water_->setTextureFilter(minFilter, magFilter);
    island_->setTextureFilter(minFilter, magFilter);
    for (Model* model : sceneModels_) model->setTextureFilter(minFilter, magFilter);
    // People already removed and the markers get no new filters.
    for (Model* person : people_) person->setTextureFilter(minFilter, magFilter);
}

} // namespace Skyhog::Scene
