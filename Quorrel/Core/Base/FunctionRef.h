// A non-owning reference to something callable, for callbacks that are only
// called during the call they are passed to: no allocation, no template in the
// callee's header. The callable must outlive the reference.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace base
{
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)>
{
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& f) // NOLINT: converts implicitly, as a lambda argument should
        : mObject(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          mCall([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          })
    {
    }

    R operator()(Args... args) const { return mCall(mObject, std::forward<Args>(args)...); }

private:
    void* mObject;
    R (*mCall)(void*, Args...);
};
} // namespace base
