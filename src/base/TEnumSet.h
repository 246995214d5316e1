// A set of values of a small enumeration, one bit per value (bit n for value n), as the stored
// records and the option arguments hold such sets.
#pragma once

#include <cstdint>
#include <initializer_list>

template <class E, class Bits> class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> l)
    {
        for (E e : l)
            bits = Bits(bits | (Bits(1) << e));
    }
    constexpr bool enthaelt(E e) const { return (bits >> e) & 1u; }
    constexpr bool leer() const { return bits == 0; }
    constexpr Bits wert() const { return bits; }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    Bits bits = 0;
};
