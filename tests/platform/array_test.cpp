/*
 * Checks the array types by allocating small arrays and comparing indexed access with the raw
 * data, along with the status codes for repeated, refused and deliberately failed allocations.
 */
#include "platform/array.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(Array, IndicesRunFromOneAndStartAtZero)
{
    Array1<double> a;
    EXPECT_FALSE(a.allocated());
    ASSERT_EQ(a.allocate(3), 0);
    EXPECT_TRUE(a.allocated());
    EXPECT_EQ(a.extent(), 3);
    EXPECT_EQ(a(1), 0.0);
    a(1) = 1.5;
    a(3) = 3.5;
    EXPECT_EQ(a.data()[0], 1.5);
    EXPECT_EQ(a.data()[2], 3.5);
}

TEST(Array, TwoAndThreeIndexArraysAreColumnMajor)
{
    Array2<int> b(3, 2);
    b(2, 1) = 7;
    b(1, 2) = 9;
    // Column-major order puts (i, j) at (i-1) + 3*(j-1), so (2, 1) lands at 1 and (1, 2) at 3.
    EXPECT_EQ(b.data()[1], 7);
    EXPECT_EQ(b.data()[3], 9);
    Array3<int> c(2, 3, 4);
    c(2, 3, 4) = 5;
    EXPECT_EQ(c.data()[c.size() - 1], 5);
    c(1, 2, 1) = 6;
    EXPECT_EQ(c.data()[2], 6);
}

TEST(Array, NegativeExtentGivesEmptyAllocatedArray)
{
    Array1<int> a;
    EXPECT_EQ(a.allocate(-4), 0);
    EXPECT_TRUE(a.allocated());
    EXPECT_EQ(a.extent(), 0);
}

TEST(Array, ReleaseOfUnallocatedArrayFailsAndDoubleAllocationFails)
{
    Array1<int> a;
    EXPECT_NE(a.deallocate(), 0);
    ASSERT_EQ(a.allocate(2), 0);
    EXPECT_NE(a.allocate(2), 0);
    EXPECT_EQ(a.deallocate(), 0);
    EXPECT_FALSE(a.allocated());
}

TEST(Array, ArmedFailureHitsTheKthAllocationOnly)
{
    Array1<int> a, b, c, d;
    alloc_test::arm(3);
    EXPECT_EQ(a.allocate(1), 0);
    EXPECT_EQ(b.allocate(1), 0);
    EXPECT_NE(c.allocate(1), 0);
    EXPECT_FALSE(c.allocated());
    // The armed failure is used up by the third allocation, so the fourth succeeds again.
    EXPECT_EQ(d.allocate(1), 0);
}

TEST(Array, OverflowingSizeIsRefused)
{
    Array2<double> a;
    // The product, 2^80 elements, does not fit in 64 bits; unchecked, it could wrap round to a
    // small size.
    EXPECT_NE(a.allocate(1LL << 40, 1LL << 40), 0);
    EXPECT_FALSE(a.allocated());
}

#ifdef VK_BOUNDS_CHECK
// Out-of-range access is stopped only in builds with VK_BOUNDS_CHECK, so the test exists only
// there.
TEST(ArrayDeathTest, OutOfBoundsIndexStops)
{
    Array1<int> a(2);
    EXPECT_DEATH(a(3) = 1, "outside 1..2");
    EXPECT_DEATH(a(0) = 1, "outside 1..2");
}
#endif

}  // namespace
}  // namespace vk
