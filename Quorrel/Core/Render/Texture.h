// A texture of the backend: size in pixels, the one-bit-per-pixel opacity mask
// used for hit testing, and the device operations every backend implements.
// Loading from picture data is added by the image loading code on top of this.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render
{
class Render;

// Pixel layouts that decoders hand to the backend.
enum class PixelFormat : uint32_t
{
    // 32-bit values 0xAARRGGBB in native (little-endian) order: bytes B, G, R, A.
    ARGB8888 = 0,
};

class Texture : public base::NoCopy
{
public:
    // Registers with the render so that the backend can find it on device loss.
    explicit Texture(Render& render);
    virtual ~Texture();

    Render& GetRender() const { return mRender; }
    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetHeight() const { return mHeight; }
    bool IsRenderTarget() const { return mRenderTarget; }
    bool IsDynamic() const { return mDynamic; }
    // Every pixel has full alpha: a draw of it needs no blending.
    bool IsOpaque() const { return mOpaque; }
    void SetOpaque(bool opaque) { mOpaque = opaque; }

    // A texture of one level from decoded pixels: `height` rows, top row first,
    // `pitch` bytes apart, each holding `width` pixels of `format`. Sets the
    // size; the hit mask is left to the caller (SetHitMask). Result 1 for a zero
    // size, a null pointer, a pitch shorter than a row or a device failure.
    virtual QRResultEnum CreateFromData(uint32_t width, uint32_t height, PixelFormat format, const uint8_t* pixels,
                                        uint32_t pitch) = 0;
    // One level, usable as a render target.
    virtual QRResultEnum CreateRenderTargetTexture(uint32_t width, uint32_t height) = 0;
    // One level, rewritten by the CPU through Lock and Unlock.
    virtual QRResultEnum CreateDynamic(uint32_t width, uint32_t height) = 0;

    // True when (x, y) is inside the texture, a mask exists and its bit is set.
    bool HitTest(int x, int y) const;

    // Device loss: render-target and dynamic textures lose their contents.
    virtual void Release() {}
    virtual QRResultEnum Recreate() { return QR_OK; }

    // Dynamic textures only: pitch in bytes, the pixels of level 0 and the row
    // length in pixels.
    virtual QRResultEnum Lock(uint32_t& pitch, uint8_t*& data, uint32_t& rowLength) = 0;
    virtual QRResultEnum Unlock() = 0;

    // Bit n (n = x + y * width) lives in byte n >> 3 at bit n & 7.
    const std::vector<uint8_t>& GetHitMask() const { return mHitMask; }
    void ResetHitMask(bool allocate);
    // Takes over a mask built by a decoder; result 1 (and no mask) unless it
    // holds exactly ceil(width * height / 8) bytes.
    QRResultEnum SetHitMask(std::vector<uint8_t> mask);
    void SetHitBit(uint32_t x, uint32_t y)
    {
        const size_t n = static_cast<size_t>(y) * mWidth + x;
        mHitMask[n >> 3] |= static_cast<uint8_t>(1u << (n & 7));
    }

protected:
    Render& mRender;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    bool mRenderTarget = false;
    bool mDynamic = false;
    bool mOpaque = false;
    std::vector<uint8_t> mHitMask;
};
} // namespace render
