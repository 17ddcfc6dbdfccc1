#pragma once

#include <array>
#include <cassert>
#include <cstring>
#include <string>
#include <typeinfo>

namespace Zentrik {

// An event listener: a method bound to an object, called with the event name and the payload.
// Two listeners are equal when they call the same method on the same object, which is what lets a
// listener be found again for removal. The listener does not own the object: remove it from the
// event monitor before the object dies.
template <typename T>
class ListenerDel {
public:
    template <typename Class>
    using Method = void (Class::*)(const std::string& keyName, const T& payload);
    template <typename Class>
    using ConstMethod = void (Class::*)(const std::string& keyName, const T& payload) const;

    template <typename Class>
    [[nodiscard]] static ListenerDel Bind(Class* object, Method<Class> method) {
        return Make<Class, Method<Class>>(object, method);
    }
    template <typename Class>
    [[nodiscard]] static ListenerDel Bind(const Class* object, ConstMethod<Class> method) {
        return Make<const Class, ConstMethod<Class>>(object, method);
    }

    void operator()(const std::string& keyName, const T& payload) const { mInvoke(*this, keyName, payload); }

    friend bool operator==(const ListenerDel& a, const ListenerDel& b) {
        return a.mObject == b.mObject && *a.mMethodType == *b.mMethodType && a.mSameMethod(a.mMethod, b.mMethod);
    }

private:
    // Big enough for a pointer to a member function of any class on the platforms we ship on.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoker = void (*)(const ListenerDel& self, const std::string& keyName, const T& payload);
    using MethodComparer = bool (*)(const MethodBytes& a, const MethodBytes& b);

    ListenerDel() = default;

    template <typename Class, typename MethodPointer>
    [[nodiscard]] static ListenerDel Make(Class* object, MethodPointer method) {
        static_assert(sizeof(MethodPointer) <= sizeof(MethodBytes), "ListenerDel: member function pointer too large");
        assert(object != nullptr && "ListenerDel::Bind: no object to call the method on");
        assert(method != nullptr && "ListenerDel::Bind: no method to call");
        ListenerDel listener;
        listener.mObject = const_cast<void*>(static_cast<const void*>(object));
        std::memcpy(listener.mMethod.data(), &method, sizeof method);
        listener.mMethodType = &typeid(MethodPointer);
        listener.mInvoke = &InvokeOn<Class, MethodPointer>;
        listener.mSameMethod = &SameMethod<MethodPointer>;
        return listener;
    }

    template <typename MethodPointer>
    [[nodiscard]] static MethodPointer Unpack(const MethodBytes& bytes) {
        MethodPointer method;
        std::memcpy(&method, bytes.data(), sizeof method);
        return method;
    }

    template <typename Class, typename MethodPointer>
    static void InvokeOn(const ListenerDel& self, const std::string& keyName, const T& payload) {
        Class* const object = static_cast<Class*>(self.mObject);
        (object->*Unpack<MethodPointer>(self.mMethod))(keyName, payload);
    }

    template <typename MethodPointer>
    [[nodiscard]] static bool SameMethod(const MethodBytes& a, const MethodBytes& b) {
        return Unpack<MethodPointer>(a) == Unpack<MethodPointer>(b);
    }

    void* mObject = nullptr;
    MethodBytes mMethod{};
    const std::type_info* mMethodType = nullptr;
    Invoker mInvoke = nullptr;
    MethodComparer mSameMethod = nullptr;
};

}  // namespace Zentrik
