/*
 * Keeps a program's variables in creation order and carries their changed values through the
 * command buffer. WriteChanged records them by index, and ReadAndApply replays them in that order
 * on playback.
 */
#include "Quorrel/Core/Render/ShaderImpl.h"

#include "Quorrel/Core/Render/CommandBuffer.h"
#include "Quorrel/Core/Render/Render.h"

namespace render
{
ShaderImpl::ShaderImpl(Render& render, BuiltInShader kind) : mRender(render), mBuiltIn(kind)
{
    mRender.RegisterShader(this);
}

ShaderImpl::~ShaderImpl()
{
    mVariables.clear();
    mRender.UnregisterShader(this);
}

void ShaderImpl::MarkAllChanged()
{
    for (auto& v : mVariables)
        v->MarkChanged();
    mChanged = true;
}

bool ShaderImpl::WriteChanged(CommandBuffer& out)
{
    // Indices are one byte, so only the first 256 variables can travel.
    const size_t count = std::min<size_t>(mVariables.size(), 256);
    // Changed variables are counted before anything is written, because the count byte comes
    // before the entries.
    uint8_t n = 0;
    for (size_t i = 0; i < count; ++i)
        if (mVariables[i]->IsChanged())
            ++n;
    bool ok = out.PutValue(n);
    for (size_t i = 0; ok && i < count; ++i)
        if (mVariables[i]->IsChanged())
            ok = out.PutValue(static_cast<uint8_t>(i)) && mVariables[i]->Write(out);
    // The program flag clears even when a write fails; each variable keeps its own flag.
    mChanged = false;
    return ok;
}

bool ShaderImpl::ReadAndApply(CommandBuffer& in)
{
    uint8_t n = 0;
    if (!in.GetValue(n))
        return false;
    for (uint8_t k = 0; k < n; ++k)
    {
        uint8_t index = 0;
        // An index past the list stops playback of the record with false.
        if (!in.GetValue(index) || index >= mVariables.size())
            return false;
        if (!mVariables[index]->ReadAndApply(in))
            return false;
    }
    return true;
}
} // namespace render
