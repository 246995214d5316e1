// A set of values of a small enumeration, one bit per value (bit n for value n), as the stored
// records and the "which tables" and option arguments hold such sets. Bits is the stored width.
#pragma once

#include <cstdint>
#include <initializer_list>

template <typename E, typename Bits = uint32_t> class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> werte)
    {
        for (E w : werte)
            insert(w);
    }
    constexpr void insert(E w) { m_bits = Bits(m_bits | bit(w)); }
    constexpr void remove(E w) { m_bits = Bits(m_bits & ~bit(w)); }
    constexpr bool contains(E w) const { return (m_bits & bit(w)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool enthaelt(E w) const { return contains(w); }
    constexpr bool leer() const { return isEmpty(); }
    constexpr Bits wert() const { return m_bits; }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    // A value outside the stored width belongs to no set.
    static constexpr Bits bit(E w)
    {
        const int n = int(w);
        return n >= 0 && n < int(8 * sizeof(Bits)) ? Bits(Bits(1) << n) : Bits(0);
    }
    Bits m_bits = 0;
};
