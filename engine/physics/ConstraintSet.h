// The axis flag sets of the rigid bodies (RigidbodyConstraints, RigidbodyConstraints2D): combined
// with | and tested with HasConstraint. An enum opts in by setting kIsConstraintSet for itself.
#pragma once

namespace engine {

template <class E>
inline constexpr bool kIsConstraintSet = false;

template <class E>
    requires kIsConstraintSet<E>
constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<int>(a) | static_cast<int>(b));
}

template <class E>
    requires kIsConstraintSet<E>
constexpr bool HasConstraint(E set, E flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

}  // namespace engine
