// The "layers.xml" description of a layout folder: root "Layers", one "Layer"
// element per layer in drawing order with its name, rectangle, opacity, index
// and, for a region of a shared picture, the atlas file and its u/v range
// (v measured from the bottom of the atlas).
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace file
{
struct LayersXmlRecord
{
    std::u16string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Absent from the element: fully opaque, and the element's position.
    int opacity = 255;
    int index = 0;
    bool atlas = false;
    std::u16string atlasFile;
    float tu1 = 0.0f, tv1 = 0.0f, tu2 = 1.0f, tv2 = 1.0f;
};

class LayersXml
{
public:
    // Reads the records up to the first "Layer" without a name. A parse error
    // is result 1 with error set and no records.
    static QRResultEnum Parse(std::string_view xml, std::vector<LayersXmlRecord>& out, std::string* error = nullptr);
};
} // namespace file
