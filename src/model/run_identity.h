/* run_identity.h: a race known by how it was sailed, not by its file: the boat's states tick by
   tick, and the helm in blocks of ticks, by which a run that follows another's is told. */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct t_race;

// The helm is compared in blocks of this many ticks (ten seconds).
inline constexpr int helm_block_ticks = 40;

struct t_run_identity {
    // 256 bits, in hex, of the boat's place, heading, speed and gates, tick by tick: the same
    // for the same race,
    // whatever pauses, times, helm set to what it was or fields the race ignores its file holds.
    std::string sailed;
    // One for each block of ticks in which the helm changed, of its block's number and the helm
    // at each of its ticks: a run that shares most of another's took its helm from it.
    std::vector<std::string> helm_blocks;
};

class t_run_identity_maker {
public:
    // After each tick of the race, as it stands.
    void tick(const t_race& race);
    t_run_identity made() const;

private:
    // Four lanes of 64 bits: a server sails thousands of races a second, and a hash of a few
    // multiplications a value keeps up with it.
    std::array<std::uint64_t, 4> sailed_{0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
                                         0x082EFA98EC4E6C89ULL};
    std::int64_t ticks_ = 0;
    std::uint64_t block_ = 0;
    bool block_changed_ = false;
    std::uint64_t last_helm_ = 0;
    std::vector<std::string> blocks_;
};

// Whether a run sharing `shared` of the `own` helm blocks of another's follows it: most of them,
// and enough of them to tell.
bool helm_follows(std::size_t shared, std::size_t own);
