// A set of the values of a small enumeration (at most 32 values), one bit per value: the form
// of the "which tables" arguments of the table definitions.
#pragma once

#include <cstdint>
#include <initializer_list>

template <typename E> class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> werte)
    {
        for (E w : werte)
            insert(w);
    }
    constexpr void insert(E w) { m_bits |= bit(w); }
    constexpr void remove(E w) { m_bits &= ~bit(w); }
    constexpr bool contains(E w) const { return (m_bits & bit(w)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    // A value outside 0..31 belongs to no set.
    static constexpr uint32_t bit(E w)
    {
        const int n = int(w);
        return n >= 0 && n < 32 ? uint32_t(1) << n : 0;
    }
    uint32_t m_bits = 0;
};
