// A set of the values of a small enumeration (values 0 to 31), for the "which tables" arguments
// of the table definitions.
#pragma once

#include <cstdint>
#include <initializer_list>

template <class E> class TEnumSet
{
public:
    TEnumSet() = default;
    TEnumSet(std::initializer_list<E> werte)
    {
        for (E e : werte)
            insert(e);
    }
    void insert(E e)
    {
        if (gueltig(e))
            m_bits |= bit(e);
    }
    void remove(E e)
    {
        if (gueltig(e))
            m_bits &= ~bit(e);
    }
    bool contains(E e) const { return gueltig(e) && (m_bits & bit(e)) != 0; }
    bool isEmpty() const { return m_bits == 0; }
    bool operator==(const TEnumSet&) const = default;

private:
    static bool gueltig(E e) { return int(e) >= 0 && int(e) < 32; }
    static uint32_t bit(E e) { return uint32_t(1) << unsigned(e); }
    uint32_t m_bits = 0;
};
