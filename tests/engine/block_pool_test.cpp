// The pool that scene objects, components and physics links live in: a freed block is the next
// one given for its size, live blocks never overlap, a floor spawned after another was destroyed
// lives in that floor's memory, and (under AddressSanitizer) a freed block cannot be read.
#include "platform/core/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "support/game_fixture.h"
#include "support/game_tools.h"

#ifdef LAVA_SANITIZED
#include <sanitizer/asan_interface.h>
#endif

namespace lava::game {
namespace {

// Tests the pool through direct Allocate and Free calls over one shared list of sizes, then
// through a floor that is built, destroyed and built again in a scene. Free is always given the
// size that Allocate was given. The list takes values on both sides of 16 and of larger round
// sizes, up to the largest the pool names. The floor test rests on the same reuse of freed blocks
// that the first test checks for single blocks.
const size_t kSizes[] = {1, 15, 16, 17, 100, 255, 1000, BlockPool::kLargest};

TEST(BlockPoolTest, AFreedBlockIsTheNextOneGivenForItsSize) {
    for (size_t size : kSizes) {
        void* first = BlockPool::Allocate(size);
        BlockPool::Free(first, size);
        // Nothing is allocated between the Free and this call, so the block just freed must come
        // back.
        void* again = BlockPool::Allocate(size);
        EXPECT_EQ(again, first) << size << " bytes";
        BlockPool::Free(again, size);
    }
}

TEST(BlockPoolTest, LiveBlocksNeverOverlap) {
    struct Live {
        uintptr_t begin;
        size_t size;
    };
    std::vector<Live> live;
    for (int round = 0; round < 200; ++round) {
        for (size_t size : kSizes) {
            auto* block = static_cast<unsigned char*>(BlockPool::Allocate(size));
            // Writing the whole block shows that each byte asked for is usable, not only the
            // first.
            std::fill(block, block + size, static_cast<unsigned char>(round));
            live.push_back({reinterpret_cast<uintptr_t>(block), size});
        }
    }
    // Once sorted by address, comparing neighbours is enough: if no block reaches into the next,
    // no two overlap. All 1600 blocks are still live here, and blocks that touch are allowed.
    std::sort(live.begin(), live.end(),
              [](const Live& a, const Live& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < live.size(); ++i)
        EXPECT_GE(live[i].begin, live[i - 1].begin + live[i - 1].size) << "block " << i;
    for (const Live& block : live)
        BlockPool::Free(reinterpret_cast<void*>(block.begin), block.size);
}

TEST(BlockPoolTest, BlocksAreAlignedForAnyObject) {
    for (size_t size : kSizes) {
        void* block = BlockPool::Allocate(size);
        // Even a 1-byte block must start on the strictest standard alignment, since the pool is
        // not told what will live in it.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        BlockPool::Free(block, size);
    }
}

#ifdef LAVA_SANITIZED
TEST(BlockPoolTest, AFreedBlockIsPoisonedUntilGivenAgain) {
    for (size_t size : kSizes) {
        auto* block = static_cast<char*>(BlockPool::Allocate(size));
        EXPECT_FALSE(__asan_region_is_poisoned(block, size)) << size;
        BlockPool::Free(block, size);
        EXPECT_TRUE(__asan_address_is_poisoned(block)) << size;
        // The first and last bytes are both checked, so the poison has to span the size that was
        // asked for.
        EXPECT_TRUE(__asan_address_is_poisoned(block + size - 1)) << size;
        EXPECT_EQ(BlockPool::Allocate(size), block);
        // Giving the block out again must lift the poison, or its new owner's first write would be
        // reported.
        EXPECT_FALSE(__asan_region_is_poisoned(block, size)) << size;
        BlockPool::Free(block, size);
    }
}
#endif

// Gathers the addresses of an object and everything below it. They are kept as plain pointers, so
// they can still be compared once the objects are gone.
void CollectObjects(SceneObject* object, std::set<const void*>& out) {
    out.insert(object);
    for (SceneObject* child : object->Children()) CollectObjects(child, out);
}

class FloorMemoryTest : public GameFixture {};

TEST_F(FloorMemoryTest, AFloorSpawnedAfterAnotherWentLivesInItsObjects) {
    ASSERT_TRUE(world.Loaded());
    const ObjectTemplate* floor = GameTools::Init().floorPfb.get();
    SceneObject* first = world.GetScene().Instantiate(floor, Vec3{0, 300, 0}, Quat{});
    ASSERT_NE(first, nullptr);
    std::set<const void*> before;
    CollectObjects(first, before);
    // Frees the whole tree at once, so its blocks are ready before the next floor is made.
    world.GetScene().DestroyNow(first);
#ifdef LAVA_SANITIZED
    for (const void* object : before)
        EXPECT_TRUE(__asan_address_is_poisoned(object)) << "a destroyed object cannot be read";
#endif
    SceneObject* second = world.GetScene().Instantiate(floor, Vec3{0, 300, 0}, Quat{});
    ASSERT_NE(second, nullptr);
    std::set<const void*> after;
    CollectObjects(second, after);
    // Sets ignore order: the new floor must use the same addresses, but an object may take the
    // block of another.
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace lava::game
