// Named values of a shader program that the engine sets (projection, texture,
// colours). A value travels through the command stream: setting a different
// value marks the variable and its program changed, the program serializes its
// changed variables into a ShaderConstants record, and playback applies them
// through the backend's implementation objects.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace render
{
class CommandBuffer;
class ShaderImpl;
class Texture;

// Backend side of a float constant.
class ShaderScalarVariableImpl
{
public:
    virtual ~ShaderScalarVariableImpl() = default;
    virtual void SetMatrix(const math::Matrix4& value) = 0;
    virtual void SetFloat4(const math::Point4& value) = 0;
    void SetFloat3(float x, float y, float z) { SetFloat4({x, y, z, 1.0f}); }
    void SetFloat2(float x, float y) { SetFloat4({x, y, 0.0f, 1.0f}); }
    void SetFloat(float x) { SetFloat4({x, 0.0f, 0.0f, 1.0f}); }
};

// Backend side of a texture sampler.
class ShaderTextureVariableImpl
{
public:
    virtual ~ShaderTextureVariableImpl() = default;
    virtual void SetTexture(Texture* texture) = 0;
};

class ShaderVariable : public base::NoCopy
{
public:
    explicit ShaderVariable(ShaderImpl& program) : mProgram(program) {}
    virtual ~ShaderVariable() = default;

    bool IsChanged() const { return mChanged; }
    void MarkChanged();

    // The serialized value; false on a short write.
    virtual bool Write(CommandBuffer& out) const = 0;
    // Reads the value written by Write and applies it; false on a short read.
    virtual bool ReadAndApply(CommandBuffer& in) = 0;
    // The object (texture, matrix) is about to be destroyed: a value pointing at
    // it becomes null, so that a new object at the same address still counts as
    // a change and reaches the device.
    virtual void Forget(const void* object) { (void)object; }

protected:
    ShaderImpl& mProgram;
    bool mChanged = true;
};

class ShaderScalarVariable : public ShaderVariable
{
public:
    ShaderScalarVariable(ShaderImpl& program, std::unique_ptr<ShaderScalarVariableImpl> impl)
        : ShaderVariable(program), mImpl(std::move(impl))
    {
    }

    void Set(const math::Point4& value)
    {
        if (!(value == mValue))
        {
            mValue = value;
            MarkChanged();
        }
    }
    const math::Point4& Get() const { return mValue; }

    bool Write(CommandBuffer& out) const override;
    bool ReadAndApply(CommandBuffer& in) override;

private:
    std::unique_ptr<ShaderScalarVariableImpl> mImpl;
    math::Point4 mValue;
};

// A matrix constant given by pointer; the matrix must live until the frame is played.
class ShaderScalarPointer : public ShaderVariable
{
public:
    ShaderScalarPointer(ShaderImpl& program, std::unique_ptr<ShaderScalarVariableImpl> impl)
        : ShaderVariable(program), mImpl(std::move(impl))
    {
    }

    void Set(const math::Matrix4* value)
    {
        if (value != mValue)
        {
            mValue = value;
            MarkChanged();
        }
    }
    const math::Matrix4* Get() const { return mValue; }

    bool Write(CommandBuffer& out) const override;
    bool ReadAndApply(CommandBuffer& in) override;
    void Forget(const void* object) override
    {
        if (object == mValue)
            Set(nullptr);
    }

private:
    std::unique_ptr<ShaderScalarVariableImpl> mImpl;
    const math::Matrix4* mValue = nullptr;
};

class ShaderTextureVariable : public ShaderVariable
{
public:
    ShaderTextureVariable(ShaderImpl& program, std::unique_ptr<ShaderTextureVariableImpl> impl)
        : ShaderVariable(program), mImpl(std::move(impl))
    {
    }

    void Set(Texture* value)
    {
        if (value != mValue)
        {
            mValue = value;
            MarkChanged();
        }
    }
    Texture* Get() const { return mValue; }

    bool Write(CommandBuffer& out) const override;
    bool ReadAndApply(CommandBuffer& in) override;
    void Forget(const void* object) override
    {
        if (object == mValue)
            Set(nullptr);
    }

private:
    std::unique_ptr<ShaderTextureVariableImpl> mImpl;
    Texture* mValue = nullptr;
};
} // namespace render
