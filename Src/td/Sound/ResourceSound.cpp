#include "td/Sound/ResourceSound.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "td/Sound/SoundSystem.h"

#include <SDL_mixer.h>

#include <vector>

namespace resource
{
const std::u16string ResourceSound::kExtensions[kExtensionCount] = {u"", u".ogg", u".wav"};

ResourceSound::~ResourceSound()
{
    if (mSample)
        Mix_FreeChunk(mSample);
}

QRResultEnum ResourceSound::Release()
{
    return ResourceManager::Instance().Remove(this);
}

QRResultEnum ResourceSound::DoLoad()
{
    int index = -1;
    std::unique_ptr<file::FileInfo> found =
        file::FileManager::Instance().FindFile(mName, kExtensions, kExtensionCount, &index);
    if (!found)
    {
        base::LogClassF(u"Sound '%s': no such file, it stays silent.\n", mName);
        return QR_ERROR;
    }
    // From here on the sound counts as loaded even when it stays silent: the
    // file is there, and trying it again would only repeat the same failure.
    if (!SoundSystem::Instance().IsOpen())
        return QR_OK;
    std::unique_ptr<base::Stream> stream = found->Open();
    if (!stream)
    {
        base::LogClassF(u"Sound '%s': the file cannot be opened, it stays silent.\n", found->mPath);
        return QR_OK;
    }
    const size_t size = stream->GetSize();
    if (size > kMaxFileSize)
    {
        base::LogClassF(u"Sound '%s': %d bytes is too big for an effect, it stays silent.\n", found->mPath, size);
        return QR_OK;
    }
    std::vector<unsigned char> bytes(size + 1);
    if (stream->Read(bytes.data(), size) != size)
    {
        base::LogClassF(u"Sound '%s': the file cannot be read whole, it stays silent.\n", found->mPath);
        return QR_OK;
    }
    // The reader is closed here, not by the decoder: some of its failure paths
    // leave the reader open.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(size));
    mSample = memory ? Mix_LoadWAV_RW(memory, 0) : nullptr;
    if (memory)
        SDL_RWclose(memory);
    if (!mSample)
        base::LogClassF("Sound '%s': %s; it stays silent.\n", found->mPath, Mix_GetError());
    return QR_OK;
}

QRResultEnum ResourceSound::DoUnLoad()
{
    if (mSample)
    {
        // The mixer stops every channel that still plays the sample before freeing it.
        Mix_FreeChunk(mSample);
        mSample = nullptr;
    }
    return QR_OK;
}
} // namespace resource
