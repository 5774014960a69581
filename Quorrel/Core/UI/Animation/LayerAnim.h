// Poses a layer from one animation item: position, rotation (heading is the
// rotation about y, pitch about x, bank about z), scale, alpha from the
// dissolve, and colour and tint amount when the item has colour curves.
// Neither the layer nor the item is owned.
#pragma once

#include "Quorrel/Core/UI/Animation/Anim.h"

namespace layer
{
class Layer;
}

namespace animation
{
struct AnimItem;

class LayerAnim : public Anim
{
public:
    LayerAnim(layer::Layer& layer, const AnimItem& item) : mLayer(layer), mItem(item) {}
    QRResultEnum Apply(float time) override;

private:
    layer::Layer& mLayer;
    const AnimItem& mItem;
};
} // namespace animation
