// A control of the game built from a layout: a layer whose children are its
// state pictures (one per state index) and whatever else its helper made.
// Place puts the control at the centre of the union of its state pictures,
// so that scaling and rotating it act about its centre.
#pragma once

#include "Quorrel/Core/UI/GameControlHelper.h"
#include "Quorrel/Core/UI/Layer.h"

namespace gui
{
class GameControl : public layer::Layer, public GameControlHelper
{
public:
    static constexpr int kMaxStates = 4;

    // An empty name adds nothing and succeeds.
    QRResultEnum AddStateLayer(int index, const std::u16string& name, layer::ImageLayer** out = nullptr);
    // A state picture made elsewhere (already a child): stored, union grown by its rectangle.
    void SetStateLayer(int index, layer::Layer* layer, float x, float y, float w, float h);
    layer::Layer* GetStateLayer(int index) const
    {
        return index >= 0 && index < kMaxStates ? mStates[index] : nullptr;
    }
    // Moves the control to the centre of the union (whole pixels); its
    // children keep their place on screen.
    void Place();
    bool HasUnion() const { return mHasUnion; }

protected:
    void GrowUnion(float x, float y, float w, float h);

    layer::Layer* mStates[kMaxStates] = {};
    float mUnionMinX = 0.0f, mUnionMinY = 0.0f, mUnionMaxX = 0.0f, mUnionMaxY = 0.0f;
    bool mHasUnion = false;
};
} // namespace gui
