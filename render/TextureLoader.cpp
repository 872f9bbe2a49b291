#include "render/TextureLoader.h"

#include "render/Fatal.h"
#include "render/TextureFilter.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Skyhog {

static_assert(TextureFilter::Nearest == GL_NEAREST && TextureFilter::Linear == GL_LINEAR);
static_assert(TextureFilter::NearestMipmapNearest == GL_NEAREST_MIPMAP_NEAREST &&
              TextureFilter::LinearMipmapNearest == GL_LINEAR_MIPMAP_NEAREST &&
              TextureFilter::NearestMipmapLinear == GL_NEAREST_MIPMAP_LINEAR &&
              TextureFilter::LinearMipmapLinear == GL_LINEAR_MIPMAP_LINEAR);

namespace {

// One level of a picture in FreeImage's 32-bit layout (BGRA, bottom row
// first, rows tightly packed because 32-bit rows are always 4-byte aligned).
struct Level {
    GLsizei width = 0;
    GLsizei height = 0;
    std::vector<unsigned char> pixels;
};

// A decoded picture: level 0, then its mipmap chain down to 1 x 1, made here
// rather than by glGenerateMipmap, which the software renderer runs as one
// draw and flush per level on the main thread; this way the chain is built
// once per file, on whichever thread decodes it.
struct Image : Level {
    std::vector<Level> mipmaps; // levels 1, 2, ... (empty when there are no pixels)
};

// The next level down: half the size (rounded down, at least 1), each texel
// the rounded average of the 2 x 2 block above it (clamped at an odd edge).
Level halve(const Level& above)
{
    Level level;
    level.width = std::max<GLsizei>(1, above.width / 2);
    level.height = std::max<GLsizei>(1, above.height / 2);
    level.pixels.resize(static_cast<std::size_t>(level.width) * level.height * 4);
    const auto texel = [&](GLsizei x, GLsizei y) {
        x = std::min(x, above.width - 1);
        y = std::min(y, above.height - 1);
        return above.pixels.data() + (static_cast<std::size_t>(y) * above.width + x) * 4;
    };
    unsigned char* out = level.pixels.data();
    for (GLsizei y = 0; y < level.height; ++y) {
        for (GLsizei x = 0; x < level.width; ++x) {
            const unsigned char* a = texel(2 * x, 2 * y);
            const unsigned char* b = texel(2 * x + 1, 2 * y);
            const unsigned char* c = texel(2 * x, 2 * y + 1);
            const unsigned char* d = texel(2 * x + 1, 2 * y + 1);
            for (int channel = 0; channel < 4; ++channel) {
                *out++ = static_cast<unsigned char>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
            }
        }
    }
    return level;
}

void buildMipmaps(Image& image)
{
    const Level* above = &image;
    while (above->width > 1 || above->height > 1) {
        image.mipmaps.push_back(halve(*above));
        above = &image.mipmaps.back();
    }
}

// Decoded pictures kept during start-up. A start-up worker may decode into
// the cache while the main thread reads it, hence the lock; the cache is never
// destroyed, so a worker still running while the process exits is safe.
struct ImageCache {
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<const Image>> images;
};

ImageCache& imageCache()
{
    static ImageCache* cache = new ImageCache;
    return *cache;
}

// Copies the pixels of a 32-bit FreeImage picture into level (left empty when it has none).
void copyPixels(FIBITMAP* bitmap, Level& level)
{
    const unsigned width = FreeImage_GetWidth(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    const unsigned pitch = FreeImage_GetPitch(bitmap);
    const BYTE* bits = FreeImage_GetBits(bitmap);
    if (bits == nullptr || width == 0 || height == 0) return;
    level.width = static_cast<GLsizei>(width);
    level.height = static_cast<GLsizei>(height);
    level.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (unsigned row = 0; row < height; ++row) {
        std::copy_n(bits + static_cast<std::size_t>(row) * pitch, width * 4,
                    level.pixels.data() + static_cast<std::size_t>(row) * width * 4);
    }
}

std::shared_ptr<const Image> decodeFile(const std::string& path)
{
    auto image = std::make_shared<Image>();
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    FIBITMAP* decoded = format == FIF_UNKNOWN ? nullptr : FreeImage_Load(format, path.c_str(), 0);
    if (decoded != nullptr) {
        FIBITMAP* converted = FreeImage_ConvertTo32Bits(decoded);
        FreeImage_Unload(decoded);
        if (converted != nullptr) {
            copyPixels(converted, *image);
            FreeImage_Unload(converted);
        }
    }
    if (!image->pixels.empty()) buildMipmaps(*image);
    return image;
}

std::shared_ptr<const Image> decode(const std::string& path)
{
    ImageCache& cache = imageCache();
    {
        const std::lock_guard<std::mutex> guard(cache.lock);
        if (auto found = cache.images.find(path); found != cache.images.end()) return found->second;
    }
    // Decoded outside the lock so the other thread is never held up by it;
    // whoever decoded first wins, and both copies are equal.
    auto image = decodeFile(path);
    const std::lock_guard<std::mutex> guard(cache.lock);
    return cache.images.emplace(path, std::move(image)).first->second;
}

// Replaces the kept pixels of a file with the smaller copy that was uploaded,
// so a picture used by many models is scaled down (and reported) once.
void keep(const std::string& path, std::shared_ptr<const Image> image)
{
    ImageCache& cache = imageCache();
    const std::lock_guard<std::mutex> guard(cache.lock);
    cache.images[path] = std::move(image);
}

std::string sizeText(const Level& level)
{
    return std::to_string(level.width) + "x" + std::to_string(level.height);
}

// image resampled by FreeImage to width x height, with a mipmap chain of its own.
std::shared_ptr<const Image> rescaled(const std::string& path, const Image& image, GLsizei width, GLsizei height)
{
    auto result = std::make_shared<Image>();
    // FreeImage wraps the kept pixels without copying them and only reads them.
    FIBITMAP* source = FreeImage_ConvertFromRawBitsEx(FALSE, const_cast<BYTE*>(image.pixels.data()), FIT_BITMAP,
                                                      image.width, image.height, image.width * 4, 32, FI_RGBA_RED_MASK,
                                                      FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, FALSE);
    FIBITMAP* scaled = source == nullptr ? nullptr : FreeImage_Rescale(source, width, height, FILTER_BILINEAR);
    if (scaled != nullptr) {
        copyPixels(scaled, *result);
        FreeImage_Unload(scaled);
    }
    if (source != nullptr) FreeImage_Unload(source);
    if (result->pixels.empty()) {
        fatal(path + " is " + sizeText(image) + ", more than this OpenGL driver takes, and could not be scaled down");
    }
    buildMipmaps(*result);
    return result;
}

// One picture of a texture: the target it goes to, the file, its decoded
// pixels and what of them is uploaded (the same pixels, or a smaller copy).
struct Picture {
    GLenum target = GL_TEXTURE_2D;
    std::string path;
    std::shared_ptr<const Image> decoded;
    std::shared_ptr<const Image> uploaded;
};

// Makes the picture to upload fit within bound x bound: the decoded pixels
// if they do, else a copy scaled down to bound x bound (square) or to the
// largest size of the same aspect ratio.
void fit(Picture& picture, GLsizei bound, bool square)
{
    const Image& image = *picture.decoded;
    if (image.width <= bound && image.height <= bound) {
        picture.uploaded = picture.decoded;
        return;
    }
    GLsizei width = bound, height = bound;
    if (!square) {
        const double scale =
            std::min(static_cast<double>(bound) / image.width, static_cast<double>(bound) / image.height);
        width = std::clamp<GLsizei>(static_cast<GLsizei>(std::lround(image.width * scale)), 1, bound);
        height = std::clamp<GLsizei>(static_cast<GLsizei>(std::lround(image.height * scale)), 1, bound);
    }
    picture.uploaded = rescaled(picture.path, image, width, height);
}

// Uploads level 0 of the picture, and the prepared chain below it when asked;
// returns the OpenGL error the upload raised (GL_NO_ERROR when none). Errors
// left over from earlier calls are dropped first so they are not blamed on it.
GLenum upload(const Picture& picture, bool withMipmaps)
{
    while (glGetError() != GL_NO_ERROR) {}
    const Image& image = *picture.uploaded;
    glTexImage2D(picture.target, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 image.pixels.empty() ? nullptr : image.pixels.data());
    const std::size_t levels = withMipmaps ? image.mipmaps.size() : 0;
    for (std::size_t index = 0; index < levels; ++index) {
        const Level& level = image.mipmaps[index];
        glTexImage2D(picture.target, static_cast<GLint>(index + 1), GL_RGBA8, level.width, level.height, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, level.pixels.data());
    }
    return glGetError();
}

std::string errorCode(GLenum error)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", error);
    return text;
}

// The one way decoded pictures reach OpenGL: the pictures of one texture
// object, each made to fit within bound x bound (the driver's largest size
// for that kind of texture). When the driver has no memory for one, all of
// them are tried again at half the size, so the faces of a cube map stay the
// same size. Any other refusal ends the program. A picture uploaded smaller
// than its file is reported on a line of its own.
void uploadPictures(std::vector<Picture>& pictures, GLsizei bound, bool square, bool withMipmaps)
{
    for (;;) {
        for (Picture& picture : pictures) fit(picture, bound, square);
        GLenum error = GL_NO_ERROR;
        const Picture* refused = nullptr;
        for (const Picture& picture : pictures) {
            error = upload(picture, withMipmaps);
            if (error != GL_NO_ERROR) {
                refused = &picture;
                break;
            }
        }
        if (refused == nullptr) break;
        GLsizei longest = 0;
        for (const Picture& picture : pictures) {
            longest = std::max({longest, picture.uploaded->width, picture.uploaded->height});
        }
        if (error != GL_OUT_OF_MEMORY || longest <= 1) {
            fatal(refused->path + " could not be made into an OpenGL texture: error " + errorCode(error));
        }
        bound = longest / 2;
    }
    for (const Picture& picture : pictures) {
        if (picture.uploaded == picture.decoded) continue;
        note(picture.path + " is " + sizeText(*picture.decoded) +
             ", more than this OpenGL driver takes: scaled down to " + sizeText(*picture.uploaded));
        keep(picture.path, picture.uploaded);
    }
}

GLsizei largestSize(GLenum limit)
{
    GLint size = 0;
    glGetIntegerv(limit, &size);
    return size;
}

void setWrapAndFilters(GLint wrap, GLint minFilter, GLint magFilter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (minFilter != 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    if (magFilter != 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

} // namespace

GLuint loadTextureFile(const std::string& path, TextureVariant variant)
{
    if (variant != TextureVariant::ModelMaterial) std::cout << path << '\n';
    std::vector<Picture> picture{{GL_TEXTURE_2D, path, decode(path), nullptr}};

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    uploadPictures(picture, largestSize(GL_MAX_TEXTURE_SIZE), false, true);

    switch (variant) {
    case TextureVariant::FullScreenPicture: setWrapAndFilters(GL_MIRRORED_REPEAT, GL_LINEAR, GL_LINEAR); break;
    case TextureVariant::ModelMaterial:
    case TextureVariant::Island: setWrapAndFilters(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR); break;
    case TextureVariant::WaterDistortion: setWrapAndFilters(GL_REPEAT, 0, 0); break;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The six faces of a cube map must be squares of one size, or the sky is
// drawn black; a face that is not ends the program, named.
void requireOneSquareSize(const std::vector<Picture>& faces)
{
    const Picture* first = nullptr;
    for (const Picture& face : faces) {
        if (face.decoded->pixels.empty()) continue; // a missing face is reported where it is read
        const bool square = face.decoded->width == face.decoded->height;
        if (square && (first == nullptr || face.decoded->width == first->decoded->width)) {
            if (first == nullptr) first = &face;
            continue;
        }
        fatal(face.path + " is " + sizeText(*face.decoded) + ": the sky's six faces must be squares of one size" +
              (first != nullptr ? " (" + first->path + " is " + sizeText(*first->decoded) + ")" : std::string()));
    }
}

GLuint loadCubeMapFiles(const std::array<std::string, 6>& facePaths)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    bool complete = true;
    std::vector<Picture> faces;
    for (std::size_t face = 0; face < facePaths.size(); ++face) {
        const auto target = static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
        faces.push_back({target, facePaths[face], decode(facePaths[face]), nullptr});
        complete = complete && !faces.back().decoded->pixels.empty();
    }
    requireOneSquareSize(faces);
    // A cube map's mipmaps are left to glGenerateMipmap below.
    uploadPictures(faces, largestSize(GL_MAX_CUBE_MAP_TEXTURE_SIZE), true, false);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // Mipmaps of a cube map with a missing face would raise an error.
    if (complete) glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return texture;
}

void setTextureFilters(GLenum target, GLuint texture, GLint minFilter, GLint magFilter)
{
    glBindTexture(target, texture);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
    glBindTexture(target, 0);
}

void prepareImage(const std::string& path)
{
    decode(path);
}

void clearDecodedImageCache()
{
    ImageCache& cache = imageCache();
    const std::lock_guard<std::mutex> guard(cache.lock);
    cache.images.clear();
}

} // namespace Skyhog
