// A backend shader program (vertex and pixel stage) with the variables the
// engine has created on it. The program's changed flag tells the render to
// write a ShaderConstants record before the next draw.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/ShaderVariable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace render
{
class CommandBuffer;
class Render;

// The programs every backend builds in; a backend uses this to pick the code.
enum class BuiltInShader : int
{
    None = -1,
    Geom = 0,     // untextured: position and colour
    Textured = 1, // colour times texture
    Tinted = 2,   // texture pulled towards the colour by the tint weights
};

class ShaderImpl : public base::NoCopy
{
public:
    // Registers with the render so that the backend can find it on device reset.
    ShaderImpl(Render& render, BuiltInShader kind);
    virtual ~ShaderImpl();

    Render& GetRender() const { return mRender; }
    BuiltInShader GetBuiltIn() const { return mBuiltIn; }

    // After a device reset every value has to be sent again.
    void MarkAllChanged();
    // See ShaderVariable::Forget.
    void Forget(const void* object)
    {
        for (auto& v : mVariables)
            v->Forget(object);
    }
    bool HasChanges() const { return mChanged; }
    void NotifyChanged() { mChanged = true; }

    // Backend implementations of a named variable; null when the program has no
    // such variable. stage: 0 vertex, 1 pixel.
    virtual std::unique_ptr<ShaderScalarVariableImpl> CreateScalarImpl(std::string_view name, int stage) = 0;
    virtual std::unique_ptr<ShaderTextureVariableImpl> CreateTextureImpl(std::string_view name) = 0;

    // Playback tells the programs when they are bound and unbound.
    virtual void OnBound() {}
    virtual void OnUnbound() {}

    // Takes ownership; the program's variable list keeps creation order.
    template <class V>
    V* AddVariable(std::unique_ptr<V> variable)
    {
        V* raw = variable.get();
        mVariables.push_back(std::move(variable));
        mChanged = true;
        return raw;
    }
    size_t GetVariableCount() const { return mVariables.size(); }
    ShaderVariable* GetVariable(size_t i) const { return mVariables[i].get(); }

    // One byte n, then for each of the n changed variables its index byte and its
    // value; clears the program's flag (each variable keeps its own).
    bool WriteChanged(CommandBuffer& out);
    // The reverse, applying each value; false on a short read or a bad index.
    virtual bool ReadAndApply(CommandBuffer& in);

private:
    Render& mRender;
    BuiltInShader mBuiltIn;
    std::vector<std::unique_ptr<ShaderVariable>> mVariables;
    bool mChanged = true;
};
} // namespace render
