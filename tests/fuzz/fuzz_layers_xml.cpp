// Feeds arbitrary bytes as a layout folder's "layers.xml".
#include "Quorrel/Core/File/LayersXml.h"

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Records and error start empty, so anything in them after a failure came from Parse.
    std::vector<file::LayersXmlRecord> records;
    std::string error;
    const QRResultEnum r =
        file::LayersXml::Parse(std::string_view(reinterpret_cast<const char*>(data), size), records, &error);
    // A failed parse must leave an error text and no records.
    if (r != QR_OK && (!records.empty() || error.empty()))
        __builtin_trap();
    // No accepted name may be longer than the whole input.
    for (const file::LayersXmlRecord& record : records)
        if (record.name.size() > size)
            __builtin_trap();
    return 0;
}
