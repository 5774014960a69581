// One animated object of an animation file: its names, its parent (kept, not
// used), optional colour curves (red, green, blue, tint amount), the ten
// channel curves (position x, y, z, heading, pitch, bank, scale x, y, z,
// dissolve) and the mesh it names in a mesh library (bound, never drawn).
#pragma once

#include "Quorrel/Core/UI/Animation/Envelope.h"

#include <cstdint>
#include <string>

namespace lightwave
{
struct Mesh;
}

namespace animation
{
struct AnimItem
{
    enum Channel
    {
        kPosX,
        kPosY,
        kPosZ,
        kHeading,
        kPitch,
        kBank,
        kScaleX,
        kScaleY,
        kScaleZ,
        kDissolve,
        kChannelCount
    };
    enum ColorChannel
    {
        kRed,
        kGreen,
        kBlue,
        kTint,
        kColorCount
    };
    static constexpr int32_t kNoParent = -1;

    std::string name;
    std::string library;
    std::string mesh;
    int32_t parent = kNoParent;
    bool flag1 = false;
    bool flag2 = false;
    bool hasColor = false;
    Envelope colors[kColorCount];
    Envelope channels[kChannelCount];
    const lightwave::Mesh* boundMesh = nullptr;
};
} // namespace animation
