/*
 * Writes each variable's value into the command buffer and applies it at playback. Scalars travel
 * as a Point4 value; the matrix and the texture travel as pointers, so those objects must outlive
 * playback.
 */
#include "Quorrel/Core/Render/ShaderVariable.h"

#include "Quorrel/Core/Render/CommandBuffer.h"
#include "Quorrel/Core/Render/ShaderImpl.h"

namespace render
{
void ShaderVariable::MarkChanged()
{
    mChanged = true;
    // Raising the program's flag too is what makes HasChanges report that a record is due.
    mProgram.NotifyChanged();
}

bool ShaderScalarVariable::Write(CommandBuffer& out) const
{
    return out.PutValue(mValue);
}

bool ShaderScalarVariable::ReadAndApply(CommandBuffer& in)
{
    math::Point4 value;
    if (!in.GetValue(value))
        return false;
    // Without a backend object the value is still read, which keeps the stream aligned for the
    // next entry.
    if (mImpl)
        mImpl->SetFloat4(value);
    return true;
}

bool ShaderScalarPointer::Write(CommandBuffer& out) const
{
    return out.PutPointer(mValue);
}

bool ShaderScalarPointer::ReadAndApply(CommandBuffer& in)
{
    const math::Matrix4* value = nullptr;
    if (!in.GetPointer(value))
        return false;
    // A pointer that was never set has nothing to upload.
    if (mImpl && value)
        mImpl->SetMatrix(*value);
    return true;
}

bool ShaderTextureVariable::Write(CommandBuffer& out) const
{
    return out.PutPointer(mValue);
}

bool ShaderTextureVariable::ReadAndApply(CommandBuffer& in)
{
    Texture* value = nullptr;
    if (!in.GetPointer(value))
        return false;
    if (mImpl)
        mImpl->SetTexture(value);
    return true;
}
} // namespace render
