// Callables held by widgets and listener lists: a bound member function or a
// free function behind one abstract interface per arity. Two keys identify
// what a delegate calls, so that a listener list can find an equal delegate;
// IsSame makes the exact comparison the keys only approximate.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace base
{
namespace detail
{
// One word for a member-function pointer. Equal pointers always give equal
// words; the representation is wider than a word, so different pointers may
// collide, which is why IsSame compares the pointers themselves.
template <class Method>
std::uintptr_t MethodKey(Method method)
{
    // Member-function pointers are scalars and so trivially copyable; the assert keeps the byte
    // copy below well defined for whatever type is passed.
    static_assert(std::is_trivially_copyable_v<Method>);
    // The pointer cannot be cast to an integer, so its bytes are copied out and read as words.
    unsigned char bytes[sizeof(Method)];
    std::memcpy(bytes, &method, sizeof(Method));
    std::uintptr_t key = 0;
    // Folds word by word: for a 16-byte pointer with 8-byte words the loop runs twice, giving
    // word0 times the constant plus word1.
    for (std::size_t offset = 0; offset < sizeof(Method); offset += sizeof(std::uintptr_t))
    {
        std::uintptr_t word = 0;
        // When the size is not a multiple of a word, the last copy is partial and the unread bytes
        // of the word stay zero.
        std::memcpy(&word, bytes + offset, std::min(sizeof(word), sizeof(Method) - offset));
        // Unsigned arithmetic wraps, so the fold never overflows into undefined behaviour.
        key = key * 0x9E3779B97F4A7C15ull + word;
    }
    return key;
}

template <class Function>
std::uintptr_t FunctionKey(Function function)
{
    // The function's address is its whole identity; the static delegates report zero as their
    // second key.
    return reinterpret_cast<std::uintptr_t>(function);
}
} // namespace detail

// Interface of a delegate with no argument: holders call through it without knowing whether a
// member or a free function sits behind it.
template <class R>
class Delegate0
{
public:
    // For members the object address, for free functions the function address.
    virtual std::uintptr_t GetFirstKey() const = 0;
    // For members the folded method key, for free functions zero.
    virtual std::uintptr_t GetSecondKey() const = 0;
    // Virtual, so a delegate deleted through this interface destroys its concrete type.
    virtual ~Delegate0() = default;
    virtual R Invoke() = 0;
    // True when both call the same function on the same object.
    virtual bool IsSame(const Delegate0& other) const = 0;
};

// One-argument interface with the same key and sameness contract.
template <class A, class R>
class Delegate1
{
public:
    virtual std::uintptr_t GetFirstKey() const = 0;
    virtual std::uintptr_t GetSecondKey() const = 0;
    virtual ~Delegate1() = default;
    virtual R Invoke(A a) = 0;
    virtual bool IsSame(const Delegate1& other) const = 0;
};

// Two-argument interface; arguments reach the target in order, each forwarded under its declared
// type.
template <class A, class B, class R>
class Delegate2
{
public:
    virtual std::uintptr_t GetFirstKey() const = 0;
    virtual std::uintptr_t GetSecondKey() const = 0;
    virtual ~Delegate2() = default;
    virtual R Invoke(A a, B b) = 0;
    virtual bool IsSame(const Delegate2& other) const = 0;
};

// Method defaults to a non-const member function; MakeDelegate binds const
// ones as MemberDelegateN<const C, ..., R (C::*)(...) const>.
template <class C, class R, class Method = R (C::*)()>
class MemberDelegate0 final : public Delegate0<R>
{
public:
    // The object is neither owned nor checked: it must be non-null and alive whenever Invoke runs.
    MemberDelegate0(C* object, Method method) : mObject(object), mMethod(method) {}
    std::uintptr_t GetFirstKey() const override { return reinterpret_cast<std::uintptr_t>(mObject); }
    std::uintptr_t GetSecondKey() const override { return detail::MethodKey(mMethod); }
    R Invoke() override { return (mObject->*mMethod)(); }
    bool IsSame(const Delegate0<R>& other) const override
    {
        // Only the same instantiation casts successfully, so a delegate of another class, method
        // type or kind is never the same, whatever its keys.
        auto* same = dynamic_cast<const MemberDelegate0*>(&other);
        // Compares the method pointers themselves, settling any collision of their folded keys.
        return same && same->mObject == mObject && same->mMethod == mMethod;
    }

private:
    C* mObject;
    Method mMethod;
};

template <class C, class A, class R, class Method = R (C::*)(A)>
class MemberDelegate1 final : public Delegate1<A, R>
{
public:
    MemberDelegate1(C* object, Method method) : mObject(object), mMethod(method) {}
    std::uintptr_t GetFirstKey() const override { return reinterpret_cast<std::uintptr_t>(mObject); }
    std::uintptr_t GetSecondKey() const override { return detail::MethodKey(mMethod); }
    // forward<A> moves a by-value or rvalue-reference argument on and passes an lvalue reference
    // through unchanged.
    R Invoke(A a) override { return (mObject->*mMethod)(std::forward<A>(a)); }
    bool IsSame(const Delegate1<A, R>& other) const override
    {
        auto* same = dynamic_cast<const MemberDelegate1*>(&other);
        // Same exact test as the zero-argument form.
        return same && same->mObject == mObject && same->mMethod == mMethod;
    }

private:
    C* mObject;
    Method mMethod;
};

template <class C, class A, class B, class R, class Method = R (C::*)(A, B)>
class MemberDelegate2 final : public Delegate2<A, B, R>
{
public:
    MemberDelegate2(C* object, Method method) : mObject(object), mMethod(method) {}
    std::uintptr_t GetFirstKey() const override { return reinterpret_cast<std::uintptr_t>(mObject); }
    std::uintptr_t GetSecondKey() const override { return detail::MethodKey(mMethod); }
    R Invoke(A a, B b) override { return (mObject->*mMethod)(std::forward<A>(a), std::forward<B>(b)); }
    bool IsSame(const Delegate2<A, B, R>& other) const override
    {
        auto* same = dynamic_cast<const MemberDelegate2*>(&other);
        // Same test; both argument types and the method type must match for the cast to succeed.
        return same && same->mObject == mObject && same->mMethod == mMethod;
    }

private:
    C* mObject;
    Method mMethod;
};

template <class R>
class StaticDelegate0 final : public Delegate0<R>
{
public:
    using Function = R (*)();
    explicit StaticDelegate0(Function function) : mFunction(function) {}
    std::uintptr_t GetFirstKey() const override { return detail::FunctionKey(mFunction); }
    // No object is involved, so the second key is fixed at zero.
    std::uintptr_t GetSecondKey() const override { return 0; }
    R Invoke() override { return mFunction(); }
    bool IsSame(const Delegate0<R>& other) const override
    {
        auto* same = dynamic_cast<const StaticDelegate0*>(&other);
        // Only function pointers are compared; a member delegate whose object address equals this
        // key is still a different delegate.
        return same && same->mFunction == mFunction;
    }

private:
    Function mFunction;
};

template <class A, class R>
class StaticDelegate1 final : public Delegate1<A, R>
{
public:
    using Function = R (*)(A);
    explicit StaticDelegate1(Function function) : mFunction(function) {}
    std::uintptr_t GetFirstKey() const override { return detail::FunctionKey(mFunction); }
    std::uintptr_t GetSecondKey() const override { return 0; }
    // Forwards the argument under the same rules as the member delegates.
    R Invoke(A a) override { return mFunction(std::forward<A>(a)); }
    bool IsSame(const Delegate1<A, R>& other) const override
    {
        auto* same = dynamic_cast<const StaticDelegate1*>(&other);
        return same && same->mFunction == mFunction;
    }

private:
    Function mFunction;
};

template <class A, class B, class R>
class StaticDelegate2 final : public Delegate2<A, B, R>
{
public:
    using Function = R (*)(A, B);
    explicit StaticDelegate2(Function function) : mFunction(function) {}
    std::uintptr_t GetFirstKey() const override { return detail::FunctionKey(mFunction); }
    std::uintptr_t GetSecondKey() const override { return 0; }
    R Invoke(A a, B b) override { return mFunction(std::forward<A>(a), std::forward<B>(b)); }
    bool IsSame(const Delegate2<A, B, R>& other) const override
    {
        auto* same = dynamic_cast<const StaticDelegate2*>(&other);
        return same && same->mFunction == mFunction;
    }

private:
    Function mFunction;
};

// MakeDelegate(object, &C::Method) and MakeDelegate(&Function) pick the
// arity from the signature. The caller owns the result.
template <class C, class R>
std::unique_ptr<MemberDelegate0<C, R>> MakeDelegate(C* object, R (C::*method)())
{
    // The result converts implicitly to a unique_ptr of the Delegate0 interface.
    return std::make_unique<MemberDelegate0<C, R>>(object, method);
}
// A const method needs this overload; a non-const object passed with it also ends here, its
// pointer converted to const.
template <class C, class R>
std::unique_ptr<MemberDelegate0<const C, R, R (C::*)() const>> MakeDelegate(const C* object, R (C::*method)() const)
{
    return std::make_unique<MemberDelegate0<const C, R, R (C::*)() const>>(object, method);
}
template <class C, class A, class R>
std::unique_ptr<MemberDelegate1<C, A, R>> MakeDelegate(C* object, R (C::*method)(A))
{
    return std::make_unique<MemberDelegate1<C, A, R>>(object, method);
}
template <class C, class A, class R>
std::unique_ptr<MemberDelegate1<const C, A, R, R (C::*)(A) const>> MakeDelegate(const C* object,
                                                                                R (C::*method)(A) const)
{
    // Const one-argument form; the delegate's class parameter is const C, so the call goes through
    // a const pointer.
    return std::make_unique<MemberDelegate1<const C, A, R, R (C::*)(A) const>>(object, method);
}
template <class C, class A, class B, class R>
std::unique_ptr<MemberDelegate2<C, A, B, R>> MakeDelegate(C* object, R (C::*method)(A, B))
{
    return std::make_unique<MemberDelegate2<C, A, B, R>>(object, method);
}
template <class C, class A, class B, class R>
std::unique_ptr<MemberDelegate2<const C, A, B, R, R (C::*)(A, B) const>> MakeDelegate(
    const C* object, R (C::*method)(A, B) const)
{
    return std::make_unique<MemberDelegate2<const C, A, B, R, R (C::*)(A, B) const>>(object, method);
}
// A free function of any arity up to two takes a static delegate, with no object to outlive.
template <class R>
std::unique_ptr<StaticDelegate0<R>> MakeDelegate(R (*function)())
{
    return std::make_unique<StaticDelegate0<R>>(function);
}
template <class A, class R>
std::unique_ptr<StaticDelegate1<A, R>> MakeDelegate(R (*function)(A))
{
    return std::make_unique<StaticDelegate1<A, R>>(function);
}
template <class A, class B, class R>
std::unique_ptr<StaticDelegate2<A, B, R>> MakeDelegate(R (*function)(A, B))
{
    return std::make_unique<StaticDelegate2<A, B, R>>(function);
}
} // namespace base
