// The process-wide particle system: loads ".ptc" files from its folder, keeps
// one template emitter per name (a later emitter of the same name replaces the
// entry) and the files' atlas pictures, and hands out independent instances.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Base/Singletone.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace render
{
class Image;
class Render;

class ParticleSystem : public base::Singletone<ParticleSystem>
{
public:
    ParticleSystem();
    ~ParticleSystem() override;
    std::vector<base::SingletoneBase*> GetDependencies() override;

    // The folder effect files and their atlases are found in ("td/fx/").
    void SetFolder(std::u16string folder);
    const std::u16string& GetFolder() const { return mFolder; }

    // Reads folder + name, or folder + name + ".ptc"; loads every emitter and
    // the file's atlas pictures through render. names, when given, receives
    // the file's emitter names in file order. Result 1 when no file is found or
    // it is not a particle file (logged).
    QRResultEnum LoadFile(const std::u16string& name, Render& render, std::vector<std::u16string>* names = nullptr);

    // A new stopped instance of the named template, or null.
    std::unique_ptr<ParticleEmitter> CreateEmitter(const std::u16string& name);
    const ParticleEmitter* GetTemplate(const std::u16string& name) const;
    size_t GetTemplateCount() const { return mTemplates.size(); }

    // 1 on (the default), other non-zero values off, 0 keeps each emitter's own setting.
    void SetInterpolationMode(int mode) { mInterpolationMode = mode; }
    int GetInterpolationMode() const { return mInterpolationMode; }
    // Given to every emitter loaded afterwards (0 as authored, 1 loop, 2 once).
    void SetLoopMode(int mode) { mLoopMode = mode; }
    int GetLoopMode() const { return mLoopMode; }
    // Instances are seeded from this seed and their creation count, so that a
    // run with the same seed replays the same effects.
    void SetSeed(uint32_t seed);

    size_t GetAtlasCount() const { return mAtlases.size(); }
    // Null when the picture did not load.
    const Image* GetAtlas(size_t index) const { return index < mAtlases.size() ? mAtlases[index].get() : nullptr; }

    // Forgets templates and atlas pictures; called before the renderer goes.
    // Instances already handed out keep what they draw with.
    void Clear();

private:
    std::u16string mFolder;
    std::map<std::u16string, std::unique_ptr<ParticleEmitter>> mTemplates;
    std::vector<std::shared_ptr<Image>> mAtlases;
    int mInterpolationMode = 1;
    int mLoopMode = 0;
    uint32_t mSeed = 1;
    uint32_t mCreated = 0;
};
} // namespace render
