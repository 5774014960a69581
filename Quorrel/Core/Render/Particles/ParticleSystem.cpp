/*
 * Loads effect files into named template emitters and hands out seeded copies of them. LoadFile
 * finds and reads the file whole, has PtcReader parse it, loads each atlas picture through the
 * given Render, converts each list's pixel frames to texture coordinates and stores one template
 * per emitter name. CreateEmitter duplicates a template with a seed made from mSeed and the count
 * mCreated, which SetSeed resets.
 */
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/MainLog.h"
#include "Quorrel/Core/File/Stream.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Particles/PtcReader.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

namespace render
{
ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

std::vector<base::SingletoneBase*> ParticleSystem::GetDependencies()
{
    return {&resource::ResourceManager::Instance(), &base::MainLog::Instance(), &file::FileManager::Instance()};
}

void ParticleSystem::SetFolder(std::u16string folder)
{
    // Only a non-empty folder gets a separator, so mFolder + name forms a path: "td/fx" becomes
    // "td/fx/", while "" stays "" and names are then used as given.
    if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\')
        folder += u'/';
    mFolder = std::move(folder);
}

void ParticleSystem::SetSeed(uint32_t seed)
{
    mSeed = seed;
    // Restarting the count replays the instance seeds: after SetSeed(5) the first successful
    // CreateEmitter seeds with 5 * 0x9E3779B1 + 1, whatever was created before.
    mCreated = 0;
}

void ParticleSystem::Clear()
{
    mTemplates.clear();
    mAtlases.clear();
}

QRResultEnum ParticleSystem::LoadFile(const std::u16string& name, Render& render, std::vector<std::u16string>* names)
{
    file::FileManager& files = file::FileManager::Instance();
    std::u16string path = mFolder + name;
    std::unique_ptr<base::Stream> stream = files.OpenStream(path);
    // The name is tried as given first, so a name already ending in ".ptc" is found without a
    // doubled suffix.
    if (!stream)
    {
        path += u".ptc";
        stream = files.OpenStream(path);
    }
    if (!stream)
    {
        base::LogClassF(u"Particles: no file '%s' in '%s'\n", name, mFolder);
        return QR_ERROR;
    }
    // Read the whole file into memory; the copy lives only while it is parsed.
    const size_t size = stream->GetSize();
    if (size > PtcReader::kMaxFileSize)
    {
        base::LogClassF(u"Particles '%s': the file is larger than %d bytes\n", path,
                        static_cast<int>(PtcReader::kMaxFileSize));
        return QR_ERROR;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0 && stream->Read(bytes.data(), bytes.size()) != bytes.size())
    {
        base::LogClassF(u"Particles '%s': the file cannot be read whole\n", path);
        return QR_ERROR;
    }
    stream.reset();
    PtcFile file;
    if (QRResultEnum r = PtcReader::Read(bytes.data(), bytes.size(), path, file); r != QR_OK)
        return r;
    bytes = std::string();

    // The file's atlases join the system's list; a missing picture leaves its
    // lists undrawn but the emitters load.
    std::vector<std::shared_ptr<Image>> atlases;
    // Every atlas entry, even one whose picture failed, adds exactly one element to both lists, so
    // atlases[i] matches the file's atlas index i held in ParticleTypeDef::atlas, while mAtlases
    // keeps growing over all loaded files.
    for (const PtcAtlas& a : file.atlases)
    {
        std::shared_ptr<Image> image;
        if (!a.file.empty())
        {
            std::unique_ptr<Image> loaded;
            // A picture with zero width or height counts as missing, which also keeps the
            // divisions by w and h below off zero.
            if (render.LoadImage(mFolder + a.file, nullptr, loaded) == QR_OK && loaded->GetWidth() > 0 &&
                loaded->GetHeight() > 0)
                image = std::move(loaded);
            else
                base::LogClassF(u"Particles '%s': atlas picture '%s' is missing; its lists are not drawn\n", path,
                                a.file);
        }
        atlases.push_back(image);
        mAtlases.push_back(image);
    }

    const std::u16string textureName = file.atlases.empty() ? std::u16string() : file.atlases.front().file;
    for (std::shared_ptr<ParticleEmitterDef>& def : file.emitters)
    {
        // Frames become texture coordinates of the loaded pictures.
        for (ParticleTypeDef& type : def->types)
        {
            // The reader only sets atlas to an index below the file's atlas count; lists without a
            // loaded picture keep a null image and unconverted frames.
            if (type.atlas < 0 || !atlases[static_cast<size_t>(type.atlas)])
                continue;
            type.image = atlases[static_cast<size_t>(type.atlas)];
            const float w = static_cast<float>(type.image->GetWidth()), h = static_cast<float>(type.image->GetHeight());
            for (ParticleFrame& f : type.frames)
            {
                // A zero width is the reader's mark for the whole picture: the frame becomes the
                // full rectangle with texture coordinates 0..1 and the picture's size, e.g. 256 by
                // 128.
                if (f.width <= 0.0f)
                {
                    f = ParticleFrame();
                    f.width = w;
                    f.height = h;
                    continue;
                }
                // Pixels to 0..1: a frame at 64,0 sized 32 by 32 in a 256 by 128 picture gives u
                // 0.25..0.375 and v 0..0.25.
                f.u0 = f.x / w;
                f.v0 = f.y / h;
                f.u1 = (f.x + f.width) / w;
                f.v1 = (f.y + f.height) / h;
            }
        }
        auto emitter = std::make_unique<ParticleEmitter>(std::const_pointer_cast<const ParticleEmitterDef>(def));
        emitter->mTextureName = textureName;
        emitter->mHasStaticAtlas = !file.atlases.empty();
        // Mode 0 leaves the setting the emitter's constructor gave it; 1 turns interpolation on
        // and any other value off.
        if (mInterpolationMode != 0)
            emitter->SetInterpolationMode(mInterpolationMode == 1);
        emitter->SetLoopMode(mLoopMode);
        if (names)
            names->push_back(def->name);
        // A same-named emitter, from this file or an earlier one, replaces the older template;
        // names still receives both.
        mTemplates[def->name] = std::move(emitter);
    }
    base::LogClassF(u"Particles '%s': %d emitters, %d atlases\n", path, static_cast<int>(file.emitters.size()),
                    static_cast<int>(file.atlases.size()));
    return QR_OK;
}

std::unique_ptr<ParticleEmitter> ParticleSystem::CreateEmitter(const std::u16string& name)
{
    auto it = mTemplates.find(name);
    if (it == mTemplates.end())
        return nullptr;
    ++mCreated;
    // The multiply wraps modulo 2^32; with mSeed 1 the first three instances get 0x9E3779B1 plus
    // 1, 2 and 3.
    return it->second->Duplicate(mSeed * 0x9E3779B1u + mCreated);
}

const ParticleEmitter* ParticleSystem::GetTemplate(const std::u16string& name) const
{
    auto it = mTemplates.find(name);
    return it == mTemplates.end() ? nullptr : it->second.get();
}
} // namespace render
