// DynArray.cpp: growth, block moves and bytewise search of the program's growable array.
#include "app/DynArray.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Stores elements as raw bytes in one malloc block and moves them with memcpy and memmove, so it
// suits only types that can be copied that way. Adding goes through grow(), which picks a new
// capacity and leaves the allocation to reserve(). If the allocation here fails, the array is
// simply empty and a later push tries again.
DynArray::DynArray(uint32_t elemSize, int32_t initialCapacity, bool growByPercent, uint32_t growBy)
    : elemSize(elemSize), growBy(growBy), growByPercent(growByPercent)
{
    reserve(initialCapacity);
}

DynArray::~DynArray()
{
    free();
}

// Never shrinks. The old block is freed only after the new one is filled, so a failed allocation
// leaves the array intact. Success invalidates pointers obtained from at().
bool DynArray::reserve(int32_t n)
{
    if (n <= capacity)
        return true;
    uint8_t* storage = static_cast<uint8_t*>(std::malloc(size_t(n) * elemSize));
    if (!storage)
        return false;
    if (count > 0)
        std::memcpy(storage, data, size_t(count) * elemSize);
    std::free(data);
    data = storage;
    capacity = n;
    return true;
}

// Makes room for one more element. With 100 percent, capacity 8 becomes 16; with 10 percent,
// capacity 3 gains nothing, so the fallback makes it 4.
bool DynArray::grow()
{
    if (count < capacity)
        return true;
    int64_t wanted;
    if (growByPercent)
        wanted = int64_t(capacity) + int32_t(int64_t(capacity) * growBy) / 100;
    else
        wanted = int64_t(capacity) + growBy;
    if (wanted <= capacity)   // nothing whole was added: 0 capacity, 0 growth or a tiny percentage
        wanted = int64_t(capacity) + 1;
    if (wanted > INT32_MAX)
        return false;
    return reserve(int32_t(wanted));
}

// The item must not lie inside this array, since growing may free the block it points into.
bool DynArray::push(const void* item)
{
    if (!grow())
        return false;
    std::memcpy(data + size_t(count) * elemSize, item, elemSize);
    ++count;
    return true;
}

bool DynArray::insert(int32_t index, const void* item)
{
    if (index == count)
        return push(item);
    if (index < 0 || index > count)
        return false;
    if (!grow())
        return false;
    uint8_t* slot = data + size_t(index) * elemSize;
    // The ranges overlap, so this needs memmove: inserting at 1 among 3 elements shifts the last 2
    // up.
    std::memmove(slot + elemSize, slot, size_t(count - index) * elemSize);
    std::memcpy(slot, item, elemSize);
    ++count;
    return true;
}

// An index equal to count appends; anything beyond is refused, so no unset gap can arise.
bool DynArray::set(int32_t index, const void* item)
{
    if (index == count)
        return push(item);
    if (index < 0 || index > count)
        return false;
    std::memcpy(data + size_t(index) * elemSize, item, elemSize);
    return true;
}

// Does no bounds check: the index must be from 0 to count - 1.
void* DynArray::at(int32_t index) const
{
    return data + size_t(index) * elemSize;
}

int32_t DynArray::find(const void* item, int32_t start) const
{
    if (start < 0)
        start = 0;
    // Compares all bytes of an element, including any padding.
    for (int32_t i = start; i < count; ++i)
        if (std::memcmp(data + size_t(i) * elemSize, item, elemSize) == 0)
            return i;
    return -1;
}

// Keeps the order of the rest and the capacity. For the last element the move covers zero bytes.
void DynArray::removeAt(int32_t index)
{
    if (index < 0 || index >= count)
        return;
    uint8_t* slot = data + size_t(index) * elemSize;
    std::memmove(slot, slot + elemSize, size_t(count - index - 1) * elemSize);
    --count;
}

void DynArray::free()
{
    // The std:: prefix is needed, because the member of the same name hides the library function.
    std::free(data);
    data = nullptr;
    count = 0;
    capacity = 0;
}
