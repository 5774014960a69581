// The base through which a widget reaches the layer it owns.
#pragma once

namespace layer
{
class Layer;

class LayerAccess
{
public:
    virtual ~LayerAccess() = default;
    virtual Layer* GetLayer() const = 0;
};
} // namespace layer
