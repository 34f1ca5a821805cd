/*
 * Provides value tuples of two, three and four items, plus an empty specialisation that only holds
 * static helpers. The tuple classes hand equality, hashing and text to the templates in
 * tuple_detail, which apply one null rule to every item type and choose the rest at compile time.
 * Equality and hashing must stay in step there, since equal tuples have to hash alike.
 */
#pragma once

#include "engine/core/Format.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

/// Immutable tuples of two to four items with value equality and a value hash. An item may be null when its
/// type can be (pointers, smart pointers, optionals): a null item equals only a null item and hashes to 0.
/// Items otherwise compare with their own == and hash with their GetHashCode() or std::hash.
/// `Tuple<>` holds the factories and the unpacking into caller variables.
template <class... T>
class Tuple;

namespace tuple_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool IsNull(const T& item) {
    // Optionals are tested first, by whether they hold a value: an optional holding a null pointer
    // is therefore not null, although comparing it with nullptr could say otherwise.
    if constexpr (IsOptional<T>::value) {
        // Types that cannot be compared with nullptr fall through to the last branch and are never
        // null.
        return !item.has_value();
    } else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T> || requires { item == nullptr; }) {
        return item == nullptr;
    } else {
        return false;
    }
}

template <class T>
bool ItemEquals(const T& a, const T& b) {
    const bool aNull = IsNull(a);
    const bool bNull = IsNull(b);
    // Settles nulls before the item's own == runs. Two raw pointers that are not null then compare
    // by address, not by what they point to.
    if (aNull || bNull) return aNull && bNull;
    return a == b;
}

template <class T>
int32_t ItemHash(const T& item) {
    if (IsNull(item)) return 0;
    // An item's own GetHashCode is preferred, which lets tuples nest. Otherwise the std::hash
    // result is cut to its low 32 bits. An item type whose == treats two values as equal must give
    // both the same hash.
    if constexpr (requires {
                      { item.GetHashCode() } -> std::convertible_to<int32_t>;
                  }) {
        return static_cast<int32_t>(item.GetHashCode());
    } else {
        return static_cast<int32_t>(static_cast<uint32_t>(std::hash<T>{}(item)));
    }
}

template <class... T>
int32_t CombinedHash(const T&... items) {
    // Unsigned so that the products wrap like 32-bit integers do.
    uint32_t h = 17;
    ((h = h * 23u + static_cast<uint32_t>(ItemHash(items))), ...);
    return static_cast<int32_t>(h);
}

// A raw pointer would convert to bool on the way into the formatter; it writes what it points to instead.
template <class T>
constexpr bool kWritesPointee = (std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<T>, const char*> &&
                                 !std::is_same_v<std::remove_cv_t<T>, char*>) ||
                                IsOptional<T>::value || !requires(const T& item) {
    engine::FormatArg(item);
};

// Checks the expression ItemText will really format, the item or its pointee. Types that fail only
// lose ToString; the rest of the tuple still compiles.
template <class T>
concept Writable = (!kWritesPointee<T> && requires(const T& item) { engine::FormatArg(item); }) ||
                   (kWritesPointee<T> && requires(const T& item) { engine::FormatArg(*item); });

template <Writable T>
std::string ItemText(const T& item) {
    // Has to come before the dereference below, and also covers null character pointers.
    if (IsNull(item)) return {};
    if constexpr (kWritesPointee<T>) {
        return engine::Format("{0}", *item);
    } else {
        return engine::Format("{0}", item);
    }
}

}  // namespace tuple_detail

template <class T1, class T2>
class Tuple<T1, T2> final {
public:
    // Items arrive by value and are moved in, so a temporary is not copied. A raw pointer item is
    // stored as it is, without ownership of its target.
    Tuple(T1 item1, T2 item2) : item1_(std::move(item1)), item2_(std::move(item2)) {}

    // The accessors return references into the tuple, valid only as long as it lives.
    const T1& Item1() const { return item1_; }
    const T2& Item2() const { return item2_; }

    int32_t GetHashCode() const { return tuple_detail::CombinedHash(item1_, item2_); }
    friend bool operator==(const Tuple& a, const Tuple& b) {
        return tuple_detail::ItemEquals(a.item1_, b.item1_) && tuple_detail::ItemEquals(a.item2_, b.item2_);
    }
    /// True only for a tuple of exactly this type with equal items; false for null.
    template <class Other>
    bool Equals(const Other& other) const {
        // The type is matched at compile time, with no conversions: a pair of int and int never
        // equals a pair of int and long. A pointer is followed after its null check, and the same
        // test runs on its target.
        if constexpr (std::is_same_v<Other, Tuple>) {
            return *this == other;
        } else if constexpr (std::is_pointer_v<Other>) {
            return other != nullptr && Equals(*other);
        } else {
            return false;
        }
    }

    /// "Tuple(item1, item2)"; a null item writes nothing.
    std::string ToString() const requires tuple_detail::Writable<T1> && tuple_detail::Writable<T2> {
        return "Tuple(" + tuple_detail::ItemText(item1_) + ", " + tuple_detail::ItemText(item2_) + ")";
    }

    // The callable receives the items as const references in order, and its result is discarded.
    // std::invoke also accepts a member function pointer, with the first item as its object.
    template <class Fn>
    void Unpack(Fn&& unpackerDelegate) const {
        std::invoke(std::forward<Fn>(unpackerDelegate), item1_, item2_);
    }

private:
    // Not const, so a whole tuple can still be moved or assigned even though single items have no
    // setters.
    T1 item1_;
    T2 item2_;
};

template <class T1, class T2, class T3>
class Tuple<T1, T2, T3> final {
public:
    Tuple(T1 item1, T2 item2, T3 item3)
        : item1_(std::move(item1)), item2_(std::move(item2)), item3_(std::move(item3)) {}

    const T1& Item1() const { return item1_; }
    const T2& Item2() const { return item2_; }
    const T3& Item3() const { return item3_; }

    // The third item continues the same running hash, so it depends on all three and on their
    // order.
    int32_t GetHashCode() const { return tuple_detail::CombinedHash(item1_, item2_, item3_); }
    friend bool operator==(const Tuple& a, const Tuple& b) {
        return tuple_detail::ItemEquals(a.item1_, b.item1_) && tuple_detail::ItemEquals(a.item2_, b.item2_) &&
               tuple_detail::ItemEquals(a.item3_, b.item3_);
    }
    // Follows the pair's rules; a tuple with another number of items is another type and gives
    // false.
    template <class Other>
    bool Equals(const Other& other) const {
        if constexpr (std::is_same_v<Other, Tuple>) {
            return *this == other;
        } else if constexpr (std::is_pointer_v<Other>) {
            return other != nullptr && Equals(*other);
        } else {
            return false;
        }
    }

    template <class Fn>
    void Unpack(Fn&& unpackerDelegate) const {
        std::invoke(std::forward<Fn>(unpackerDelegate), item1_, item2_, item3_);
    }

private:
    T1 item1_;
    T2 item2_;
    T3 item3_;
};

template <class T1, class T2, class T3, class T4>
class Tuple<T1, T2, T3, T4> final {
public:
    Tuple(T1 item1, T2 item2, T3 item3, T4 item4)
        : item1_(std::move(item1)), item2_(std::move(item2)), item3_(std::move(item3)), item4_(std::move(item4)) {}

    const T1& Item1() const { return item1_; }
    const T2& Item2() const { return item2_; }
    const T3& Item3() const { return item3_; }
    const T4& Item4() const { return item4_; }

    int32_t GetHashCode() const { return tuple_detail::CombinedHash(item1_, item2_, item3_, item4_); }
    // Compares from the first item on and stops at the first difference, so later items' == may
    // not run.
    friend bool operator==(const Tuple& a, const Tuple& b) {
        return tuple_detail::ItemEquals(a.item1_, b.item1_) && tuple_detail::ItemEquals(a.item2_, b.item2_) &&
               tuple_detail::ItemEquals(a.item3_, b.item3_) && tuple_detail::ItemEquals(a.item4_, b.item4_);
    }
    template <class Other>
    bool Equals(const Other& other) const {
        if constexpr (std::is_same_v<Other, Tuple>) {
            return *this == other;
        } else if constexpr (std::is_pointer_v<Other>) {
            return other != nullptr && Equals(*other);
        } else {
            return false;
        }
    }

    template <class Fn>
    void Unpack(Fn&& unpackerDelegate) const {
        std::invoke(std::forward<Fn>(unpackerDelegate), item1_, item2_, item3_, item4_);
    }

private:
    T1 item1_;
    T2 item2_;
    T3 item3_;
    T4 item4_;
};

template <>
class Tuple<> final {
public:
    // Deleted because this specialisation is used only through its static members.
    Tuple() = delete;

    // Decayed types make the tuple hold its own items, not references to the arguments. A string
    // literal becomes a const char*, so only the pointer is stored.
    template <class T1, class T2>
    static Tuple<std::decay_t<T1>, std::decay_t<T2>> Create(T1&& item1, T2&& second) {
        return {std::forward<T1>(item1), std::forward<T2>(second)};
    }
    template <class T1, class T2, class T3>
    static Tuple<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>> Create(T1&& item1, T2&& second, T3&& third) {
        return {std::forward<T1>(item1), std::forward<T2>(second), std::forward<T3>(third)};
    }
    template <class T1, class T2, class T3, class T4>
    static Tuple<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>, std::decay_t<T4>> Create(T1&& item1, T2&& second,
                                                                                                T3&& third,
                                                                                                T4&& fourth) {
        return {std::forward<T1>(item1), std::forward<T2>(second), std::forward<T3>(third), std::forward<T4>(fourth)};
    }

    /// Writes the items into the caller's variables.
    template <class T1, class T2>
    static void Unpack(const Tuple<T1, T2>& tuple, T1& ref1, T2& ref2) {
        // Each variable must have exactly the item's type, because both take part in deducing it.
        // The items are copied and the tuple is left unchanged.
        ref1 = tuple.Item1();
        ref2 = tuple.Item2();
    }
    template <class T1, class T2, class T3>
    static void Unpack(const Tuple<T1, T2, T3>& tuple, T1& ref1, T2& ref2, T3& ref3) {
        ref1 = tuple.Item1();
        ref2 = tuple.Item2();
        ref3 = tuple.Item3();
    }
    template <class T1, class T2, class T3, class T4>
    static void Unpack(const Tuple<T1, T2, T3, T4>& tuple, T1& ref1, T2& ref2, T3& ref3, T4& ref4) {
        // Assignments run in order, so if one throws, the variables before it already hold their
        // new values.
        ref1 = tuple.Item1();
        ref2 = tuple.Item2();
        ref3 = tuple.Item3();
        ref4 = tuple.Item4();
    }
};
