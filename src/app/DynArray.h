// DynArray.h: the program's growable array of fixed-size, bytewise-copied elements.
#pragma once
#include <cstdint>

// Elements are copied in and out as raw bytes and compared byte by byte, so only
// plain data belongs here: pointers, handles and small records of numbers.
class DynArray
{
public:
    DynArray(uint32_t elemSize, int32_t initialCapacity, bool growByPercent, uint32_t growBy);
    ~DynArray();

    DynArray(const DynArray&) = delete;
    DynArray& operator=(const DynArray&) = delete;

    bool reserve(int32_t n);
    bool grow();
    bool push(const void* item);
    bool insert(int32_t index, const void* item);
    bool set(int32_t index, const void* item);
    void* at(int32_t index) const;               // for 0 <= index < count
    int32_t find(const void* item, int32_t start) const;
    void removeAt(int32_t index);
    void clear() { count = 0; }
    void free();

    int32_t size() const { return count; }
    int32_t capacityOf() const { return capacity; }

private:
    uint32_t elemSize;
    uint8_t* data = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    uint32_t growBy;
    bool growByPercent;
};
