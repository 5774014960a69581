// Feeds arbitrary bytes as a layered PSD layout and walks every layer it lists.
#include "Quorrel/Core/File/PsdFile.h"

#include <cstdint>
#include <vector>

namespace
{
void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    file::PsdFile psd(u"fuzz.psd", nullptr, data, size);
    const auto& records = psd.GetDocument().GetLayers();
    for (const file::PsdLayerRecord& r : records)
        Check(r.pixels.empty() || r.pixels.size() == static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
    // The bottom layer and group dividers are never listed.
    Check(psd.LayerCount() < records.size() + (records.empty() ? 1 : 0));
    std::vector<uint8_t> buffer;
    for (size_t i = 0; i < psd.LayerCount(); ++i)
    {
        const base::ImageInfo* info = psd.LayerAt(i);
        Check(info != nullptr);
        Check(psd.FindInfo(info->mName) != nullptr);
        auto stream = psd.Open(info->mName);
        Check(stream != nullptr);
        buffer.resize(stream->GetSize());
        Check(stream->Read(buffer.data(), buffer.size()) == buffer.size());
        int index = -1;
        const std::u16string exts[2] = {u".png", u""};
        Check(psd.Find(info->mName, exts, 2, &index) != nullptr && index == 1);
    }
    return 0;
}
