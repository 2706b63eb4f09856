/* run_identity.cpp: four lanes of multiply-and-shift over the boat's states make the race's
   identity; the helm's blocks are hashed one by one with FNV-1a. */
#include "model/run_identity.h"

#include "model/race.h"

#include <bit>
#include <cstdio>

namespace {

// Of the telling blocks of a run, the part another must share to be its copy, and the fewest
// blocks that tell anything: a race with hardly a touch of the helm is told by its states alone.
constexpr double followed_share = 0.8;
constexpr std::size_t fewest_telling_blocks = 4;

void mix(std::uint64_t& hash, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 1099511628211ULL;
    }
}

std::string hex(std::uint64_t value)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::uint64_t helm_of(const t_boat& boat)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(boat.boom)) << 40)
           | (static_cast<std::uint64_t>(static_cast<std::uint16_t>(boat.jib)) << 24)
           | (static_cast<std::uint64_t>(static_cast<std::uint16_t>(boat.commanded_course)) << 8)
           | (boat.spinnaker ? 1U : 0U);
}

} // namespace

void t_run_identity_maker::tick(const t_race& race)
{
    const t_boat& boat = race.boat;
    constexpr std::array<std::uint64_t, 4> primes = {0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL,
                                                     0xD6E8FEB86659FD93ULL};
    for (const std::uint64_t value : {std::bit_cast<std::uint64_t>(boat.x), std::bit_cast<std::uint64_t>(boat.y),
                                      std::bit_cast<std::uint64_t>(boat.speed), static_cast<std::uint64_t>(boat.heading),
                                      static_cast<std::uint64_t>(race.gates_passed)})
        for (std::size_t lane = 0; lane < sailed_.size(); ++lane) {
            std::uint64_t h = (sailed_[lane] ^ value) * primes[lane];
            sailed_[lane] = h ^ (h >> 31);
        }
    const std::uint64_t helm = helm_of(boat);
    if (ticks_ % helm_block_ticks == 0) {
        block_ = 14695981039346656037ULL;
        mix(block_, static_cast<std::uint64_t>(ticks_ / helm_block_ticks));
        block_changed_ = false;
    }
    if (ticks_ > 0 && helm != last_helm_)
        block_changed_ = true;
    mix(block_, helm);
    last_helm_ = helm;
    ++ticks_;
    if (ticks_ % helm_block_ticks == 0 && block_changed_)
        blocks_.push_back(hex(block_));
}

t_run_identity t_run_identity_maker::made() const
{
    t_run_identity identity;
    for (const std::uint64_t lane : sailed_)
        identity.sailed += hex(lane);
    identity.helm_blocks = blocks_;
    // The last block, short of its ticks, counts too.
    if (ticks_ % helm_block_ticks != 0 && block_changed_)
        identity.helm_blocks.push_back(hex(block_));
    return identity;
}

bool helm_follows(std::size_t shared, std::size_t own)
{
    return own >= fewest_telling_blocks && static_cast<double>(shared) >= followed_share * static_cast<double>(own);
}
