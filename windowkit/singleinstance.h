// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>

// The accessor of a window (or the menu bar) that the program has one of at
// a time, made on first use and gone when it is deleted or closes. Derived
// inherits SingleInstance<Derived> and makes it a friend, so that only
// instance() constructs it. A member afterCreation(), when Derived has one,
// runs once the object is made and known: what it sets off may already reach
// the object through instance() or existing().
template <typename Derived>
class SingleInstance {
public:
    static Derived &instance()
    {
        if (!s_object) {
            s_object = new Derived;
            if constexpr (requires(Derived & object) { object.afterCreation(); })
                s_object->afterCreation();
        }
        return *s_object;
    }

    // The object when it exists; never makes one.
    static Derived *existing() { return s_object.data(); }

    // Deletes the object, when there is one; the next instance() makes anew.
    static void release() { delete s_object.data(); }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;

private:
    static inline QPointer<Derived> s_object;
};
