/*
 * Keeps a whole-pixel union of the state pictures' rectangles in the parent's coordinates and
 * recentres the control on it. AddStateLayer and SetStateLayer feed GrowUnion, and Place, called
 * after them, moves the control and shifts its children the opposite way.
 */
#include "Quorrel/Core/UI/GameControl.h"

#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/UI/ImageLayer.h"

#include <algorithm>
#include <cmath>

namespace gui
{
void GameControl::GrowUnion(float x, float y, float w, float h)
{
    // The start is rounded down and the size up: x 3.6 with width 10.2 becomes 3 and 11, so the
    // right edge is 14.
    x = std::floor(x);
    y = std::floor(y);
    w = std::ceil(w);
    h = std::ceil(h);
    // The first rectangle sets the union as it is, since min/max against the zeroed fields would
    // pull it towards the origin.
    if (!mHasUnion)
    {
        mUnionMinX = x;
        mUnionMinY = y;
        mUnionMaxX = x + w;
        mUnionMaxY = y + h;
        mHasUnion = true;
        return;
    }
    mUnionMinX = std::min(mUnionMinX, x);
    mUnionMinY = std::min(mUnionMinY, y);
    mUnionMaxX = std::max(mUnionMaxX, x + w);
    mUnionMaxY = std::max(mUnionMaxY, y + h);
}

QRResultEnum GameControl::AddStateLayer(int index, const std::u16string& name, layer::ImageLayer** out)
{
    if (name.empty())
        return QR_OK;
    // The index is checked before anything is made, so a bad index adds no layer.
    if (index < 0 || index >= kMaxStates)
        return QR_ERROR;
    layer::ImageLayer* made = nullptr;
    if (QRResultEnum r = AppendImageLayer(name, kModeNormal, this, &made))
        return r;
    mStates[index] = made;
    const render::Image* image = made->GetImage();
    // The union is kept in the coordinates of the control's parent.
    GrowUnion(made->GetX() + GetX(), made->GetY() + GetY(), image ? static_cast<float>(image->GetWidth()) : 0.0f,
              image ? static_cast<float>(image->GetHeight()) : 0.0f);
    if (out)
        *out = made;
    return QR_OK;
}

void GameControl::SetStateLayer(int index, layer::Layer* layer, float x, float y, float w, float h)
{
    if (index < 0 || index >= kMaxStates)
        return;
    mStates[index] = layer;
    GrowUnion(x, y, w, h);
}

void GameControl::Place()
{
    if (!mHasUnion)
        return;
    // For a union from 10 to 31: 10 + 21 / 2 = 20.5, floored to 20.
    const float x = std::floor(mUnionMinX + (mUnionMaxX - mUnionMinX) / 2.0f);
    const float y = std::floor(mUnionMinY + (mUnionMaxY - mUnionMinY) / 2.0f);
    const float dx = x - GetX(), dy = y - GetY();
    if (dx == 0.0f && dy == 0.0f)
        return;
    // Each child is shifted by the opposite of the control's move.
    for (layer::Layer* child : GetChildren())
        child->SetPosition(child->GetX() - dx, child->GetY() - dy, child->GetZ());
    SetPosition(x, y, GetZ());
}
} // namespace gui
