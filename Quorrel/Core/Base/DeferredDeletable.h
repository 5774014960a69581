// Something that may be handed to a DeferredDeleteManager so that it is
// deleted later, at a point where nothing is using it (a widget asking for its
// own deletion from inside its event handler).
#pragma once

namespace base
{
class DeferredDeletable
{
public:
    virtual ~DeferredDeletable() = default;
};
} // namespace base
