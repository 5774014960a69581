// One decoded sound effect, shared through the resource manager by its data name
// ("td/data/sound/click" finds "click", "click.ogg" or "click.wav"). A file that
// is missing leaves it unloaded, so the next request tries again; a file that is
// there but cannot be decoded loads as silence.
#pragma once

#include "Quorrel/Core/Resource/Resource.h"

#include <cstddef>
#include <string>

struct Mix_Chunk;

namespace resource
{
class ResourceSound : public Resource
{
public:
    // The name as given, then with each extension, in this order.
    static constexpr int kExtensionCount = 3;
    static const std::u16string kExtensions[kExtensionCount];
    // Effects are decoded whole into memory; a bigger file is refused unread.
    static constexpr size_t kMaxFileSize = 16u * 1024u * 1024u;

    ResourceSound() = default;
    ~ResourceSound() override;

    QRResultEnum Release() override;
    QRResultEnum DoLoad() override;
    QRResultEnum DoUnLoad() override;

    // Null when not loaded, when there is no audio output or when the data did not decode.
    Mix_Chunk* GetSample() const { return mSample; }

private:
    Mix_Chunk* mSample = nullptr;
};
} // namespace resource
