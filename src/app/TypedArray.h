// TypedArray.h: the typed face of DynArray for one plain element type.
#pragma once
#include "app/DynArray.h"

#include <type_traits>

// Wraps a DynArray, which works on untyped bytes, so that callers pass and receive values of T.
// Items go in by address and come out through a cast in at(), on which get() builds. Removing an
// element or clearing runs no delete; arrays that own their pointers go through deleteAll first.
template <typename T>
class TypedArray
{
    static_assert(std::is_trivially_copyable<T>::value, "TypedArray copies its elements as raw bytes");

public:
    TypedArray() : array(sizeof(T), 8, true, 100) {}
    TypedArray(int32_t initialCapacity, bool growByPercent, uint32_t growBy)
        : array(sizeof(T), initialCapacity, growByPercent, growBy) {}

    int32_t count() const { return array.size(); }
    int32_t capacity() const { return array.capacityOf(); }
    T* at(int32_t index) const { return static_cast<T*>(array.at(index)); }
    // Dereferences without a check, so the index must be within 0..count() - 1.
    T get(int32_t index) const { return *at(index); }

    bool push(const T& item) { return array.push(&item); }
    int32_t append(const T& item) { return array.push(&item) ? array.size() - 1 : -1; }
    bool insert(int32_t index, const T& item) { return array.insert(index, &item); }
    bool set(int32_t index, const T& item) { return array.set(index, &item); }
    int32_t find(const T& item, int32_t start = 0) const { return array.find(&item, start); }
    bool reserve(int32_t n) { return array.reserve(n); }

    T removeAt(int32_t index)
    {
        // An index out of range returns this value-initialised T, which is 0 or null for numbers
        // and pointers.
        T removed{};
        if (index >= 0 && index < count())
            removed = get(index);
        array.removeAt(index);
        return removed;
    }

    void clear() { array.clear(); }
    void freeStorage() { array.free(); }

    // For arrays of owned pointers to objects with virtual destructors.
    void deleteAll()
    {
        static_assert(std::is_pointer<T>::value, "deleteAll is for arrays of owned pointers");
        for (int32_t i = 0; i < count(); ++i)
            delete get(i);
        // Empties the list at once, so no deleted pointer can be read or deleted again.
        clear();
    }
    void deleteAllAndFree()
    {
        deleteAll();
        freeStorage();
    }

private:
    DynArray array;
};
