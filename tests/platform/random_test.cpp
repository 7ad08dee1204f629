// The programs' own random generator and the clock that seeds it.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// First draws of the generator state*22695477+1 (mod 2^32), value
// (state >> 16) & 0x7FFF, computed independently with Python integers.
struct SeedCase {
    unsigned seed;
    std::array<int, 10> draws;
};

const SeedCase seedCases[] = {
    {1u, {346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126}},
    {12345u, {15301, 24996, 10921, 23577, 19316, 10386, 21959, 16484, 32360, 16814}},
    {0xFFFFFFFFu, {32421, 561, 22046, 20874, 23292, 16195, 29407, 28775, 22649, 14771}},
    {0u, {0, 346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948}},
};

TEST(Random, SeedGivesKnownSequence)
{
    for (const SeedCase& c : seedCases) {
        vcl::srand(c.seed);
        for (std::size_t i = 0; i < c.draws.size(); ++i)
            EXPECT_EQ(vcl::rand(), c.draws[i]) << "seed " << c.seed << ", draw " << i;
    }
}

TEST(Random, SequenceRepeatsAfterTheSameSeed)
{
    vcl::srand(4242);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(vcl::rand());
    vcl::srand(4242);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(vcl::rand(), first[std::size_t(i)]) << "draw " << i;
}

TEST(Random, DrawsCoverTheWholeRangeEvenly)
{
    vcl::srand(7);
    constexpr int draws = 1 << 20;
    std::array<int, 16> buckets{};
    int lowest = vcl::RAND_MAX_15;
    int highest = 0;
    for (int i = 0; i < draws; ++i) {
        const int r = vcl::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, vcl::RAND_MAX_15);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        ++buckets[std::size_t(r) / 2048];
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
    for (int count : buckets)
        EXPECT_NEAR(count, draws / 16, draws / 16 / 20);  // within 5 %
}

// A program that never seeds gets the sequence of seed 1. Checked in a freshly
// started copy of this test program, so that earlier draws do not matter.
TEST(Random, UnseededGeneratorStartsLikeSeedOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool fresh = vcl::rand() == 346 && vcl::rand() == 130 && vcl::rand() == 10982;
            std::exit(fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Random, ClockCanBeReplacedAndRestored)
{
    vcl::testing::setClock([] { return std::time_t(1234567); });
    std::time_t written = 0;
    EXPECT_EQ(vcl::time(nullptr), std::time_t(1234567));
    EXPECT_EQ(vcl::time(&written), std::time_t(1234567));
    EXPECT_EQ(written, std::time_t(1234567));

    // Seeding from the replaced clock is reproducible.
    vcl::srand(unsigned(vcl::time(nullptr)));
    const int a = vcl::rand();
    vcl::srand(unsigned(vcl::time(nullptr)));
    EXPECT_EQ(vcl::rand(), a);

    vcl::testing::setClock({});
    const std::time_t before = std::time(nullptr);
    const std::time_t now = vcl::time(&written);
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_EQ(written, now);
}

}  // namespace
