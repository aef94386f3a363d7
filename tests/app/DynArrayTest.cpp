// DynArrayTest.cpp: the growable array against std::vector, and its growth rules.
#include "app/TypedArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

// Exercises TypedArray through its public calls. The first test applies the same random operations
// to an array and a std::vector and compares results and counts as it goes. The others pin down
// what a vector cannot model: the exact capacities after growth, storage kept or released,
// comparison by bytes, refused indices and deletion of owned pointers.
TEST(DynArray, MatchesVectorOverRandomOperations)
{
    // A fixed seed makes a failing sequence repeatable.
    std::mt19937 rng(1234);
    TypedArray<int> array;
    std::vector<int> model;
    for (int step = 0; step < 20000; ++step)
    {
        const int value = int(rng() % 50);
        // With three elements this gives -1 to 3, so both ends just outside the valid range come
        // up regularly.
        const int index = int(rng() % (model.size() + 2)) - 1;   // includes -1 and count
        switch (rng() % 7)
        {
        case 0:
        case 1:
            ASSERT_TRUE(array.push(value));
            model.push_back(value);
            break;
        case 2:
        {
            // An index equal to the count is accepted and appends; -1 is refused and must leave
            // the array unchanged.
            const bool accepted = index >= 0 && index <= int(model.size());
            ASSERT_EQ(array.insert(index, value), accepted);
            if (accepted)
                model.insert(model.begin() + index, value);
            break;
        }
        case 3:
        {
            const bool accepted = index >= 0 && index <= int(model.size());
            ASSERT_EQ(array.set(index, value), accepted);
            // Setting the slot just past the end appends, while a lower index overwrites.
            if (accepted && index == int(model.size()))
                model.push_back(value);
            else if (accepted)
                model[size_t(index)] = value;
            break;
        }
        case 4:
            array.removeAt(index);
            if (index >= 0 && index < int(model.size()))
                model.erase(model.begin() + index);
            break;
        case 5:
        {
            // The start may lie one past the count, where the search must give -1. Otherwise the
            // first match at or after start wins, which matters because values repeat.
            const int start = int(rng() % (model.size() + 2));
            int expected = -1;
            for (size_t i = size_t(start); i < model.size(); ++i)
                if (model[i] == value)
                {
                    expected = int(i);
                    break;
                }
            ASSERT_EQ(array.find(value, start), expected);
            break;
        }
        case 6:
            // Clearing happens in about one of 350 steps, which leaves the array room to grow in
            // between.
            if (rng() % 50 == 0)
            {
                array.clear();
                model.clear();
            }
            break;
        }
        // ASSERT stops at the first difference, since every later comparison would fail as a
        // consequence.
        ASSERT_EQ(array.count(), int(model.size()));
        ASSERT_LE(array.count(), array.capacity());
    }
    for (int i = 0; i < array.count(); ++i)
        EXPECT_EQ(array.get(i), model[size_t(i)]);
}

TEST(DynArray, DefaultArrayDoublesFromEight)
{
    TypedArray<int> array;
    EXPECT_EQ(array.capacity(), 8);
    // Entry i is the capacity after push i + 1: eight elements fit, the ninth doubles to 16 and
    // the seventeenth to 32.
    const int expected[] = {8, 8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32};
    for (int i = 0; i < 17; ++i)
    {
        array.push(i);
        EXPECT_EQ(array.capacity(), expected[i]) << "after push " << i + 1;
    }
}

TEST(DynArray, GrowthFromZeroCapacityAndZeroAmount)
{
    // The arguments are the starting capacity, whether growth is a percentage, and the amount. All
    // of 0 is still 0, so growth adds at least one element, and then 1 doubles to 2, 4 and 8.
    TypedArray<int> percent(0, true, 100);
    std::vector<int> capacities;
    for (int i = 0; i < 8; ++i)
    {
        percent.push(i);
        capacities.push_back(percent.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8, 8, 8, 8}));

    TypedArray<int> fixedZero(2, false, 0);
    for (int i = 0; i < 5; ++i)
        fixedZero.push(i);
    // A fixed amount of 0 also grows by one: the third, fourth and fifth pushes take 2 to 3, 4 and
    // 5.
    EXPECT_EQ(fixedZero.capacity(), 5);

    TypedArray<int> tinyPercent(10, true, 5);   // 5 percent of 10 adds no whole element
    for (int i = 0; i < 11; ++i)
        tinyPercent.push(i);
    EXPECT_EQ(tinyPercent.capacity(), 11);
}

TEST(DynArray, ClearKeepsStorageAndFreeReleasesIt)
{
    TypedArray<int> array;
    for (int i = 0; i < 20; ++i)
        array.push(i);
    const int* storage = array.at(0);
    array.clear();
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.capacity(), 32);
    array.push(7);
    // The same address shows that clear did not reallocate. The pointer must not be used after
    // freeStorage below.
    EXPECT_EQ(array.at(0), storage);

    array.freeStorage();
    EXPECT_EQ(array.capacity(), 0);
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.find(7, 0), -1);
    // A freed array is usable again, as the push allocates new storage.
    EXPECT_TRUE(array.push(9));
    EXPECT_EQ(array.get(0), 9);
}

TEST(DynArray, ComparesEveryByteOfARecord)
{
    struct Record
    {
        int32_t a;
        int16_t b;   // two bytes of padding follow, then c
        int32_t c;
    };
    Record first, second;
    // Zeroing first gives the padding known contents. Because find compares raw bytes, records
    // with padding need this before they are stored or looked up.
    std::memset(&first, 0, sizeof(first));
    std::memset(&second, 0, sizeof(second));
    first = {1, 2, 3};
    second = first;
    // b ends at byte 5 and c starts at byte 8, so byte 6 belongs to no field. The records agree in
    // every field, yet second is not found.
    reinterpret_cast<unsigned char*>(&second)[6] = 0xAB;   // a padding byte
    TypedArray<Record> array;
    array.push(first);
    EXPECT_EQ(array.find(first), 0);
    EXPECT_EQ(array.find(second), -1);
}

TEST(DynArray, RemoveAtAndSetEdges)
{
    TypedArray<int> array;
    for (int i = 0; i < 3; ++i)
        array.push(i);
    EXPECT_EQ(array.removeAt(2), 2);
    EXPECT_EQ(array.count(), 2);
    array.removeAt(2);
    array.removeAt(-1);
    EXPECT_EQ(array.count(), 2);
    // The count is 2, so index 3 would leave a gap and is refused; index 2 would have appended.
    EXPECT_FALSE(array.set(3, 5));
    EXPECT_EQ(array.count(), 2);
    EXPECT_TRUE(array.insert(0, 9));
    EXPECT_EQ(array.get(0), 9);
    EXPECT_EQ(array.get(1), 0);
}

namespace
{
// Counts destructions in the caller's variable, which must outlive the objects because it is held
// by reference.
struct Counted
{
    explicit Counted(int& deaths) : deaths(deaths) {}
    virtual ~Counted() { ++deaths; }
    int& deaths;
};
}

TEST(DynArray, DeleteAllSkipsNullsAndKeepsStorage)
{
    int deaths = 0;
    TypedArray<Counted*> owned;
    owned.push(new Counted(deaths));
    owned.push(nullptr);
    owned.push(new Counted(deaths));
    owned.deleteAll();
    // Two objects die although three entries were stored: the null entry is passed over.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(owned.count(), 0);
    EXPECT_EQ(owned.capacity(), 8);
    EXPECT_EQ(owned.append(nullptr), 0);
}
