// Reads our ".ptc" particle files (a small XML dialect, docs/particles.md)
// into emitter definitions. A file is outside input: unknown keys, bad or
// huge numbers, missing frames and empty curves are logged with the file's
// name and clamped or left out, and every count is capped so that no file
// can make an emitter allocate without bound.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitterDef.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace render
{
struct PtcAtlas
{
    std::u16string file; // picture file name, relative to the particle folder
};

struct PtcFile
{
    std::vector<PtcAtlas> atlases;
    // In file order, folders depth first.
    std::vector<std::shared_ptr<ParticleEmitterDef>> emitters;
};

class PtcReader
{
public:
    static constexpr size_t kMaxFileSize = 8u << 20;
    static constexpr uint32_t kMaxParticlesPerType = 4096;
    static constexpr uint32_t kMaxParticlesPerEmitter = 8192;
    static constexpr size_t kMaxTypesPerEmitter = 16;
    static constexpr size_t kMaxEmitters = 4096;
    static constexpr size_t kMaxAtlases = 64;
    static constexpr size_t kMaxFramesPerAtlas = 1024;
    static constexpr size_t kMaxCurveKeys = 32;
    static constexpr int kMaxFolderDepth = 32;
    // Problems logged per file; the rest are counted in one closing line.
    static constexpr int kMaxLogLines = 40;

    // Parses text; fileName only names the file in log lines. Result 1 when the
    // text is not a particle file at all (not XML, no "ptc" root); a file with
    // problems inside still loads what is sound.
    static QRResultEnum Read(const char* data, size_t size, const std::u16string& fileName, PtcFile& out);
};
} // namespace render
