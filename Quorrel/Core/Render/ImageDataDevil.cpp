/*
 * Wraps DevIL. Load copies the whole stream into memory, initialises the library if needed, and
 * decodes with ilLoadL into a new image held in mImage, converted to 8-bit RGBA. It then checks
 * the dimensions and data size before keeping them. CopyTo binds that image again, writes each
 * pixel as 0xAARRGGBB (reversing row order when mLowerLeft), sets mask bits and deletes the image,
 * so only one CopyTo per Load can succeed. sInitialised is shared by InitDevil and ShutDown, and
 * each failure after ilGenImages deletes the image before returning.
 */
#include "Quorrel/Core/Render/ImageDataDevil.h"

#include <IL/il.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace render
{
namespace
{
bool sInitialised = false;

void InitDevil()
{
    if (sInitialised)
        return;
    ilInit();
    sInitialised = true;
}

ILenum TypeFor(std::u16string_view extension)
{
    // Only ASCII letters are lowered; any other extension maps to IL_TYPE_UNKNOWN.
    std::u16string lower(extension);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    if (lower == u".bmp")
        return IL_BMP;
    if (lower == u".dds")
        return IL_DDS;
    if (lower == u".gif")
        return IL_GIF;
    if (lower == u".jpg")
        return IL_JPG;
    if (lower == u".png")
        return IL_PNG;
    if (lower == u".tga")
        return IL_TGA;
    return IL_TYPE_UNKNOWN;
}

std::string DevilError(const char* what)
{
    char text[96];
    // Takes the first pending DevIL error code; snprintf cuts the text to fit 96 bytes.
    std::snprintf(text, sizeof text, "%s (DevIL error 0x%04X)", what, static_cast<unsigned>(ilGetError()));
    // Later calls report only their own errors.
    while (ilGetError() != IL_NO_ERROR)
    {
    }
    return text;
}
} // namespace

ImageDataDevil::~ImageDataDevil()
{
    DeleteImage();
}

void ImageDataDevil::DeleteImage()
{
    if (mImage != 0)
    {
        ILuint image = mImage;
        ilDeleteImages(1, &image);
        mImage = 0;
    }
}

void ImageDataDevil::ShutDown()
{
    if (sInitialised)
    {
        ilShutDown();
        sInitialised = false;
    }
}

QRResultEnum ImageDataDevil::Load(base::Stream& stream, std::u16string_view extension)
{
    // Frees any image from an earlier Load first.
    DeleteImage();
    const size_t size = stream.GetSize();
    if (size == 0)
        return Fail("empty picture file");
    // Keeps the size within the ILuint length passed to ilLoadL.
    if (size > 0x7FFFFFFF)
        return Fail("picture file too large");
    std::vector<uint8_t> bytes(size);
    stream.Seek(0, 0);
    if (stream.Read(bytes.data(), size) != size)
        return Fail("picture file could not be read");

    InitDevil();
    // Clears errors left over from earlier calls, so DevilError reports only this load's error.
    while (ilGetError() != IL_NO_ERROR)
    {
    }
    ILuint image = 0;
    ilGenImages(1, &image);
    if (image == 0)
        return Fail(DevilError("no DevIL image"));
    // Stored before binding, so each failure path's DeleteImage frees it.
    mImage = image;
    ilBindImage(image);
    if (!ilLoadL(TypeFor(extension), bytes.data(), static_cast<ILuint>(size)))
    {
        std::string why = DevilError("DevIL cannot decode the picture");
        DeleteImage();
        return Fail(std::move(why));
    }
    if (!ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE))
    {
        std::string why = DevilError("DevIL cannot convert the picture to RGBA");
        DeleteImage();
        return Fail(std::move(why));
    }
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
    const ILint height = ilGetInteger(IL_IMAGE_HEIGHT);
    const ILint bpp = ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL);
    const ILint dataSize = ilGetInteger(IL_IMAGE_SIZE_OF_DATA);
    // dataSize must cover width * height * bpp bytes, because CopyTo reads exactly that much from
    // ilGetData.
    if (width <= 0 || height <= 0 || bpp < 1 || bpp > 4 || uint64_t(width) * uint64_t(height) > kMaxPixels ||
        dataSize < 0 || uint64_t(dataSize) < uint64_t(width) * uint64_t(height) * uint64_t(bpp) || !ilGetData())
    {
        DeleteImage();
        return Fail("DevIL gave an unusable picture");
    }
    mWidth = static_cast<uint32_t>(width);
    mHeight = static_cast<uint32_t>(height);
    mBytesPerPixel = static_cast<uint32_t>(bpp);
    mLowerLeft = ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT;
    mType = Type::Uncompressed;
    return QR_OK;
}

QRResultEnum ImageDataDevil::CopyTo(uint32_t pitch, uint8_t* dest, uint8_t* mask)
{
    if (mImage == 0 || !dest || !mask || pitch / 4 < mWidth)
        return Fail("picture not loaded");
    // DevIL works on one bound image, and other decoders may have bound theirs since Load.
    ilBindImage(mImage);
    const ILubyte* pixels = ilGetData();
    if (!pixels)
    {
        DeleteImage();
        return Fail("DevIL lost the picture");
    }
    const size_t rowBytes = size_t(mWidth) * mBytesPerPixel;
    for (uint32_t r = 0; r < mHeight; ++r)
    {
        // A lower-left origin means DevIL's first row is the bottom one. With height 3, output row
        // 0 comes from source row 2.
        const uint32_t sourceRow = mLowerLeft ? mHeight - 1 - r : r;
        const ILubyte* src = pixels + size_t(sourceRow) * rowBytes;
        uint8_t* out = dest + size_t(r) * pitch;
        for (uint32_t x = 0; x < mWidth; ++x, src += mBytesPerPixel)
        {
            // After the conversion every picture is RGBA; grey layouts are kept
            // readable should DevIL ever hand one back unconverted.
            const uint32_t red = src[0];
            const uint32_t green = mBytesPerPixel >= 3 ? src[1] : red;
            const uint32_t blue = mBytesPerPixel >= 3 ? src[2] : red;
            const uint32_t alpha = mBytesPerPixel == 4 ? src[3] : 255;
            const uint32_t value = (alpha << 24) | (red << 16) | (green << 8) | blue;
            std::memcpy(out + size_t(x) * 4, &value, 4);
            if (alpha >= kOpaqueFrom)
                SetMaskBit(mask, size_t(r) * mWidth + x);
        }
    }
    // The decoder is spent after this; a second CopyTo fails with "picture not loaded".
    DeleteImage();
    return QR_OK;
}
} // namespace render
