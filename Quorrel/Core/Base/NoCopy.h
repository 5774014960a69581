// Base for types that must never be copied or assigned.
#pragma once

namespace base
{
class NoCopy
{
public:
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;

protected:
    NoCopy() = default;
    ~NoCopy() = default;
};
} // namespace base
