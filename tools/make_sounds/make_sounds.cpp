// Build-time tool: synthesises the game's sound effects as 22050 Hz mono 16-bit WAV files (usage: make_sounds OUTDIR).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Partials above this are left out: folding back past Nyquist they would sound as harsh stray tones.
constexpr double kTopHz = 0.45 * kRate;
// Partials fade out over this band below their limit, so a gliding tone does not click as one drops out.
constexpr double kTaperHz = 1000.0;
// Every file peaks at -3 dBFS, so the game's mixer starts from a level playing field with headroom to spare.
constexpr double kPeak = 0.70794578438413791;
// Long enough for render() to mean "until the end of the buffer".
constexpr double kToEnd = 3600.0;

// ------------------------------------------------------------------------------------------- samples

struct Sound {
    std::vector<double> samples;

    explicit Sound(double seconds) : samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0) {}

    std::size_t size() const { return samples.size(); }
    double& operator[](std::size_t i) { return samples[i]; }
    double operator[](std::size_t i) const { return samples[i]; }
};

double timeOf(std::size_t index) { return static_cast<double>(index) / kRate; }
std::size_t indexOf(double seconds) { return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate)); }

// Adds fn(t) into `out` for `seconds` from `at` (clipped to the buffer); t counts from `at`.
template <class Fn>
void render(Sound& out, double at, double seconds, Fn&& fn) {
    const std::size_t begin = indexOf(at);
    const std::size_t end = std::min(out.size(), indexOf(at + seconds));
    for (std::size_t i = begin; i < end; ++i) out[i] += fn(timeOf(i - begin));
}

// ----------------------------------------------------------------------------------- building blocks

// Small fixed-seed generator; unlike the <random> distributions its output is the same on every library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) {
        // splitmix64 scrambles small seeds, which xorshift on its own would echo for a while.
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ = (z ^ (z >> 31)) | 1u;
    }
    double uniform() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
    }
    double noise() { return 2.0 * uniform() - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_ = 1;
};

class OnePole {
public:
    explicit OnePole(double hz) : a_(1.0 - std::exp(-kTwoPi * hz / kRate)) {}
    double lowpass(double x) { return z_ += a_ * (x - z_); }

private:
    double a_;
    double z_ = 0.0;
};

// Second-order filter after the RBJ cookbook; set() may be called every sample to sweep it.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };

    Biquad(Kind kind, double hz, double q) : kind_(kind) { set(hz, q); }

    void set(double hz, double q) {
        const double w = kTwoPi * std::clamp(hz, 20.0, kTopHz) / kRate;
        const double cw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        double b0 = 0.0, b1 = 0.0, b2 = 0.0;
        switch (kind_) {
        case Kind::Lowpass: b0 = b2 = (1.0 - cw) / 2.0; b1 = 1.0 - cw; break;
        case Kind::Highpass: b0 = b2 = (1.0 + cw) / 2.0; b1 = -(1.0 + cw); break;
        case Kind::Bandpass: b0 = alpha; b2 = -alpha; break;  // unity gain at the centre, whatever the q
        }
        const double a0 = 1.0 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0 * cw / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    double operator()(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    Kind kind_;
    double b0_ = 0.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
};

using enum Biquad::Kind;

// Phase accumulator, so a frequency can glide without the waveform jumping.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}

    // Returns the phase in radians, then moves on by one sample at `hz`.
    double step(double hz) {
        const double p = phase_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return kTwoPi * p;
    }
    double sine(double hz) { return std::sin(step(hz)); }
    // amps[k] is the level of harmonic k + 1.
    double harmonics(double hz, std::span<const double> amps) {
        const double p = step(hz);
        double sum = 0.0;
        for (std::size_t k = 0; k < amps.size() && hz * static_cast<double>(k + 1) < kTopHz; ++k) {
            const double taper = std::min(1.0, (kTopHz - hz * static_cast<double>(k + 1)) / kTaperHz);
            sum += taper * amps[k] * std::sin(p * static_cast<double>(k + 1));
        }
        return sum;
    }
    // Band-limited sawtooth up to `ceiling` Hz: the buzz of a throat, before the mouth shapes it.
    double buzz(double hz, double ceiling) {
        const double p = step(hz);
        const double twoCos = 2.0 * std::cos(p);
        const double top = std::min(ceiling, kTopHz);
        const int count = static_cast<int>(top / hz);
        double previous = 0.0, current = std::sin(p), sum = 0.0;
        for (int k = 1; k <= count; ++k) {  // sin(k p) by recurrence: one sine per sample, not one per harmonic
            sum += std::min(1.0, (top - k * hz) / kTaperHz) * current / k;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        return sum;
    }

private:
    double phase_;
};

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }
double smoothstep(double x) {
    x = clamp01(x);
    return x * x * (3.0 - 2.0 * x);
}
double lerp(double a, double b, double x) { return a + (b - a) * x; }
// Sweeps move in ratios: the ear hears equal ratios as equal steps of pitch or brightness.
double glide(double from, double to, double x) { return from * std::pow(to / from, clamp01(x)); }
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Percussive envelope: linear rise over `attack`, then exponential decay with time constant `decay`.
double strike(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Held envelope: smooth rise over `attack`, full until `length`, smooth fall over `release`.
double hold(double t, double length, double attack, double release) {
    return smoothstep(t / attack) * (1.0 - smoothstep((t - length) / release));
}

// ----------------------------------------------------------------------------------- whole-buffer steps

void fadeIn(Sound& s, double seconds) {
    const std::size_t n = std::min(s.size(), indexOf(seconds));
    for (std::size_t i = 0; i < n; ++i) s[i] *= smoothstep(static_cast<double>(i) / static_cast<double>(n));
}

// Long ringing tails get a longer fade than the click guard, so they die away instead of stopping.
void fadeOut(Sound& s, double seconds) {
    const std::size_t n = std::min(s.size(), indexOf(seconds));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= smoothstep(static_cast<double>(i) / static_cast<double>(n));
}

void normalise(Sound& s) {
    double peak = 0.0;
    for (double x : s.samples) peak = std::max(peak, std::abs(x));
    if (peak > 0.0)
        for (double& x : s.samples) x *= kPeak / peak;
}

// Takes the fizz off brassy and noisy material, which small speakers make shrill.
void soften(Sound& s, double hz) {
    OnePole lp(hz);
    for (double& x : s.samples) x = lp.lowpass(x);
}

// A delayed, duller copy: the sound coming back off the far shore.
void echo(Sound& s, double delay, double gain, double hz) {
    const std::vector<double> dry = s.samples;
    const std::size_t d = indexOf(delay);
    Biquad lp(Lowpass, hz, 0.7);
    for (std::size_t i = d; i < s.size(); ++i) s[i] += gain * lp(dry[i - d]);
}

// ----------------------------------------------------------------------------------- instruments

struct Partial {
    double ratio, level, decay;
};

// Struck metal or wood: decaying sine partials. `shimmer` adds a faint copy of each partial a hair sharp,
// whose slow beating is what makes a real bell seem alive.
void ring(Sound& out, double at, double hz, double gain, std::span<const Partial> partials, double shimmer,
          double seconds) {
    render(out, at, seconds, [&](double t) {
        double sum = 0.0;
        for (const Partial& p : partials) {
            const double f = hz * p.ratio;
            if (f >= kTopHz) continue;
            const double tone = std::sin(kTwoPi * f * t) + shimmer * std::sin(kTwoPi * f * 1.0023 * t + 1.0);
            sum += p.level * std::exp(-t / p.decay) * tone;
        }
        return gain * std::min(1.0, t / 0.0015) * sum;
    });
}

// The short metallic tick of the clapper or hammer, heard before the partials bloom.
void tick(Sound& out, double at, double hz, double gain, Rng& rng) {
    Biquad band(Bandpass, hz, 1.2);
    render(out, at, 0.03, [&](double t) { return gain * strike(t, 0.0004, 0.003) * band(rng.noise()); });
}

// Hum, prime, a minor third, fifth, octave and the clustered upper partials of a cast bell.
constexpr std::array kBuoyBell{
    Partial{0.50, 0.30, 0.65}, Partial{1.00, 0.60, 0.50}, Partial{1.19, 0.40, 0.38}, Partial{1.50, 0.22, 0.30},
    Partial{2.00, 0.50, 0.26}, Partial{2.52, 0.22, 0.16}, Partial{2.66, 0.20, 0.14}, Partial{3.01, 0.14, 0.10},
    Partial{4.07, 0.08, 0.06},
};

// A small bright bell tuned with a major third, so it sits happily under a major-key flourish.
constexpr std::array kShipBell{
    Partial{0.50, 0.12, 0.45}, Partial{1.00, 0.60, 0.45}, Partial{1.25, 0.28, 0.32}, Partial{1.50, 0.20, 0.28},
    Partial{2.00, 0.55, 0.26}, Partial{2.50, 0.30, 0.18}, Partial{3.00, 0.22, 0.12}, Partial{4.20, 0.14, 0.07},
    Partial{5.40, 0.07, 0.04},
};

// Glockenspiel-like chime: `bright` lifts the upper partials, which die faster than the fundamental.
void chime(Sound& out, double at, double hz, double gain, double bright, double decay) {
    const std::array partials{
        Partial{1.00, 1.0, decay},
        Partial{2.00, 0.20 * bright, decay * 0.5},
        Partial{2.76, 0.30 * bright, decay * 0.3},
        Partial{5.40, 0.15 * bright, decay * 0.12},
    };
    ring(out, at, hz, gain, partials, 0.0, decay * 7.0);
}

// Square-ish plucked note, the cheerful timbre of a toy keyboard.
void pluck(Sound& out, double at, double hz, double gain, double decay) {
    static constexpr std::array<double, 7> kOddHarmonics{1.0, 0.0, 0.30, 0.0, 0.14, 0.0, 0.07};
    render(out, at, decay * 7.0, [&, osc = Osc{}](double t) mutable {
        return gain * strike(t, 0.003, decay) * osc.harmonics(hz, kOddHarmonics);
    });
}

// Brass-like note: the harmonics open up as the note swells, the pitch scoops in from just below,
// and vibrato only arrives on long notes.
void brass(Sound& out, double at, double length, double hz, double gain) {
    constexpr double kRelease = 0.08;
    render(out, at, length + kRelease, [&, osc = Osc{}](double t) mutable {
        const double level = hold(t, length, 0.035, kRelease);
        const double vibrato = 1.0 + 0.005 * smoothstep((t - 0.2) / 0.25) * std::sin(kTwoPi * 5.5 * t);
        const double f = hz * (1.0 - 0.025 * std::exp(-t / 0.02)) * vibrato;
        const double open = std::min(0.93, (0.35 + 0.55 * level) * (1.0 + 0.08 * std::exp(-t / 0.06)));
        std::array<double, 10> amps{};
        double a = 1.0;
        for (std::size_t k = 0; k < amps.size(); ++k) {
            amps[k] = a / static_cast<double>(k + 1);
            a *= open;
        }
        return gain * level * osc.harmonics(f, amps);
    });
}

// Kettle drum: a low tone whose pitch settles after the hit, plus the felt mallet's thud.
void drum(Sound& out, double at, double hz, double gain, Rng& rng) {
    Biquad mallet(Bandpass, 700, 0.8);
    render(out, at, 1.5, [&, body = Osc{}, overtone = Osc{}](double t) mutable {
        const double f = hz * (1.0 + 0.05 * std::exp(-t / 0.03));
        const double tone = body.sine(f) * strike(t, 0.004, 0.45) + 0.4 * overtone.sine(f * 1.505) * strike(t, 0.004, 0.22);
        return gain * (tone + 0.7 * mallet(rng.noise()) * strike(t, 0.001, 0.015));
    });
}

// Cymbal wash for the big finish: bright noise that swells in and hangs.
void cymbal(Sound& out, double at, double gain, Rng& rng) {
    Biquad sizzle(Highpass, 4500, 0.7);
    render(out, at, kToEnd, [&](double t) { return gain * strike(t, 0.01, 0.5) * sizzle(rng.noise()); });
}

// Droplets and bubbles ring at a pitch that rises as they shrink.
void bubble(Sound& out, double at, double hz, double gain) {
    render(out, at, 0.12, [&, osc = Osc{}](double t) mutable {
        return gain * strike(t, 0.002, 0.025) * osc.sine(hz * (1.0 + 12.0 * t));
    });
}

// Something dropping into water: a noisy plunge whose brightness falls away, then scattered droplets.
void splash(Sound& out, double at, double size, Rng& rng) {
    Biquad spray(Bandpass, 3000, 0.7);
    Biquad plunge(Lowpass, 350, 0.9);
    render(out, at, 0.5 * size + 0.2, [&](double t) {
        spray.set(glide(3500.0, 900.0, t / (0.3 * size)), 0.7);
        const double n = rng.noise();
        return strike(t, 0.006, 0.1 * size) * (spray(n) + 2.0 * plunge(n));
    });
    const int drops = 3 + static_cast<int>(6.0 * size);
    for (int i = 0; i < drops; ++i)
        bubble(out, at + rng.range(0.04, 0.1 + 0.35 * size), rng.range(700.0, 2000.0), rng.range(0.08, 0.22) * size);
}

// Underwater explosion. `size` stretches everything and lowers the boom; `spray` is the water column
// that the blast throws up and that rains back down a moment later.
void explosion(Sound& out, double at, double size, double spray, Rng& rng) {
    Biquad roar(Lowpass, 6000, 0.7);
    Biquad rumble(Lowpass, 130, 0.8);
    Biquad rain(Bandpass, 2200, 0.7);
    OnePole flicker(25.0);
    render(out, at, kToEnd, [&, boom = Osc{}](double t) mutable {
        const double n = rng.noise();
        roar.set(glide(6000.0, 180.0, t / (0.8 * size)), 0.7);
        const double crack = n * strike(t, 0.0005, 0.025);
        const double body = roar(n) * strike(t, 0.003, 0.28 * size);
        const double thump = boom.sine(glide(90.0 / size, 32.0, t / (0.45 * size))) * strike(t, 0.005, 0.35 * size);
        const double low = 7.0 * rumble(rng.noise()) * strike(t, 0.04, 0.8 * size);
        // Overdriving the low end gives it harmonics, so the boom still reads on speakers that cannot play 40 Hz.
        const double blast = std::tanh(1.6 * (0.6 * crack + body + 1.3 * thump + low));
        const double fall = smoothstep((t - 0.2 * size) / (0.35 * size)) * std::exp(-std::max(0.0, t - 0.55 * size) / (0.45 * size));
        const double drops = rain(rng.noise()) * (0.5 + 12.0 * std::abs(flicker.lowpass(rng.noise())));
        return blast + spray * 0.35 * fall * drops;
    });
}

// Sonar ping: a pure ringing tone with a faint return from the water around it.
void ping(Sound& out, double at, double hz, double gain) {
    constexpr std::array<std::array<double, 2>, 3> kReturns{{{0.0, 1.0}, {0.17, 0.3}, {0.34, 0.1}}};
    for (const auto& [delay, level] : kReturns)
        render(out, at + delay, 0.9, [&, osc = Osc{}](double t) mutable {
            return gain * level * strike(t, 0.004, 0.22) * osc.sine(hz * (1.0 - 0.01 * clamp01(t / 0.3)));
        });
}

// Electronic beep: an odd-harmonic tone gated hard on and off, with just enough ramp not to click.
void beep(Sound& out, double at, double length, double hz, double gain) {
    static constexpr std::array<double, 5> kSquare{1.0, 0.0, 0.25, 0.0, 0.1};
    render(out, at, length, [&, osc = Osc{}](double t) mutable {
        return gain * hold(t, length - 0.004, 0.004, 0.004) * osc.harmonics(hz, kSquare);
    });
}

// One member of a crowd: when it joins in, its pitch glide, and its formant scale (shorter throats resonate higher).
struct Voice {
    double delay, startHz, endHz, formantScale, gain;
};

// One throat in a groan: a buzzy source rising briefly then sagging, through formants that close from
// "oh" to "oo".
void groan(Sound& out, double at, double length, const Voice& v, Rng& rng) {
    Osc osc(rng.uniform());
    Biquad f1(Bandpass, 500, 5.0), f2(Bandpass, 850, 7.0), f3(Bandpass, 2300, 9.0);
    OnePole jitter(6.0);
    const double vibratoHz = rng.range(4.5, 6.0);
    render(out, at + v.delay, length, [&](double t) {
        const double x = t / length;
        const double contour = x < 0.2 ? lerp(1.0, 1.06, smoothstep(x / 0.2)) : glide(1.06, v.endHz / v.startHz, (x - 0.2) / 0.8);
        const double wobble = 1.0 + 0.012 * std::sin(kTwoPi * vibratoHz * t) + jitter.lowpass(rng.noise());
        const double vowel = smoothstep(x / 0.35);
        f1.set(lerp(500.0, 320.0, vowel) * v.formantScale, 5.0);
        f2.set(lerp(850.0, 800.0, vowel) * v.formantScale, 7.0);
        f3.set(2300.0 * v.formantScale, 9.0);
        const double source = osc.buzz(v.startHz * contour * wobble, 4500.0) + 0.15 * rng.noise();
        const double level = smoothstep(t / 0.12) * (1.0 - smoothstep((x - 0.6) / 0.4)) * (0.8 + 0.2 * std::sin(kPi * x));
        return v.gain * level * (f1(source) + 0.5 * f2(source) + 0.12 * f3(source));
    });
}

// Wooden knock of the boom against its block: a low body resonance, a few quick wooden modes, a click.
void knock(Sound& out, double at, double hz, double gain, Rng& rng) {
    static constexpr std::array kWood{
        Partial{1.0, 1.00, 0.080}, Partial{2.3, 0.60, 0.040}, Partial{4.6, 0.45, 0.025},
        Partial{7.9, 0.30, 0.012}, Partial{12.5, 0.15, 0.008},
    };
    ring(out, at, hz, gain, kWood, 0.0, 0.5);
    tick(out, at, 1200.0, 1.2 * gain, rng);
}

// One slap of loose sailcloth.
void flap(Sound& out, double at, double gain, double decay, Rng& rng) {
    Biquad cloth(Bandpass, rng.range(1100.0, 1700.0), 0.9);
    OnePole body(900.0);
    render(out, at, decay * 8.0, [&](double t) {
        const double n = rng.noise();
        return gain * strike(t, 0.002, decay) * (cloth(n) + 1.5 * body.lowpass(n));
    });
}

// A gull's call: a nasal, harmonic-rich squawk that flicks up to its peak, holds, then sweeps down
// ("kee-ow"); a fast flutter in pitch and level gives the rasp.
struct Squawk {
    double at, length, peakHz, endHz, rise, gain;
};

void squawk(Sound& out, const Squawk& c, Rng& rng) {
    static constexpr std::array<double, 8> kHarmonics{1.0, 0.9, 0.7, 0.5, 0.32, 0.2, 0.12, 0.07};
    Osc osc(rng.uniform());
    Biquad nasal(Bandpass, 2400, 1.5);
    Biquad breath(Bandpass, 3000, 1.0);
    const double raspHz = rng.range(28.0, 40.0);
    render(out, c.at, c.length, [&](double t) {
        const double x = t / c.length;
        const double down = clamp01((x - 1.5 * c.rise) / (1.0 - 1.5 * c.rise));
        const double contour = x < c.rise ? glide(0.7 * c.peakHz, c.peakHz, smoothstep(x / c.rise))
                                          : glide(c.peakHz, c.endHz, down * down);
        const double rasp = std::sin(kTwoPi * raspHz * t);
        const double tone = osc.harmonics(contour * (1.0 + 0.02 * rasp), kHarmonics);
        const double level = smoothstep(t / 0.015) * (1.0 - smoothstep((x - 0.65) / 0.35)) * (1.0 + 0.25 * rasp);
        return c.gain * level * (0.5 * tone + nasal(tone) + 0.25 * breath(rng.noise()));
    });
}

// ----------------------------------------------------------------------------------- the sounds

struct Lap {
    double at, strength, length;
};

// Water lapping at a quay wall. Every lap recurs exactly once per loop, and the loop's tail is
// crossfaded into its head, so the file repeats with no seam.
Sound sea(std::span<const Lap> laps, double tone, std::uint64_t seed) {
    constexpr double kLoop = 4.0, kSeam = 0.5, kWarm = 0.2;  // kWarm lets the filters settle before use
    Rng rng(seed);
    Sound raw(kWarm + kLoop + kSeam + 0.01);
    Biquad wash(Lowpass, 800, 0.6), slosh(Bandpass, 400, 2.5), slap(Bandpass, 380, 1.2), ground(Lowpass, 220, 0.7);
    render(raw, 0.0, kToEnd, [&](double t) {
        const double p = std::fmod(t - kWarm + 4.0 * kLoop, kLoop);
        double swell = 0.0, hit = 0.0;
        for (const Lap& lap : laps)
            for (int k = -1; k <= 1; ++k) {
                const double dt = p - lap.at + k * kLoop;
                const double rise = 0.3 * lap.length;
                swell += lap.strength * (dt < rise ? smoothstep(dt / rise) : std::exp(-(dt - rise) / (0.4 * lap.length)));
                hit += lap.strength * strike(dt - rise, 0.004, 0.07);
            }
        wash.set(tone * (300.0 + 1800.0 * swell), 0.6);
        slosh.set(tone * (250.0 + 350.0 * swell), 2.5);
        const double bed = 3.0 * ground(rng.noise()) * (0.8 + 0.2 * std::sin(kTwoPi * p / kLoop));
        return bed + swell * (wash(rng.noise()) + 1.5 * slosh(rng.noise())) + 2.0 * hit * slap(rng.noise());
    });
    // Gurgles in the wake of each lap; each is placed in every copy of the loop the buffer holds.
    for (const Lap& lap : laps)
        for (int i = 0; i < 3; ++i) {
            const double when = lap.at + 0.3 * lap.length + rng.range(0.05, 0.7);
            const double hz = rng.range(300.0, 700.0) * tone, gain = rng.range(0.04, 0.1) * lap.strength;
            for (int k = -1; k <= 1; ++k)
                if (kWarm + when + k * kLoop >= 0.0) bubble(raw, kWarm + when + k * kLoop, hz, gain);
        }
    Sound loop(kLoop);
    const std::size_t warm = indexOf(kWarm), seam = indexOf(kSeam), length = loop.size();
    for (std::size_t i = 0; i < length; ++i) loop[i] = raw[warm + i];
    for (std::size_t i = 0; i < seam; ++i) {
        // Equal-power blend: the two overlapping stretches are unrelated noise.
        const double x = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(seam);
        loop[i] = std::sin(x) * raw[warm + i] + std::cos(x) * raw[warm + length + i];
    }
    return loop;
}

Sound waves1() {
    static constexpr std::array kLaps{Lap{0.25, 1.0, 1.4}, Lap{1.55, 0.7, 1.1}, Lap{2.6, 0.9, 1.5}, Lap{3.55, 0.45, 0.9}};
    return sea(kLaps, 1.0, 101);
}

Sound waves2() {
    static constexpr std::array kLaps{Lap{0.6, 0.8, 1.6}, Lap{2.0, 1.0, 1.3}, Lap{3.15, 0.6, 1.0}};
    return sea(kLaps, 0.85, 202);
}

Sound buoyBell() {
    Sound s(1.6);
    Rng rng(3);
    ring(s, 0.0, 560.0, 1.0, kBuoyBell, 0.4, kToEnd);
    tick(s, 0.0, 3200.0, 0.5, rng);
    ring(s, 0.6, 560.0, 0.75, kBuoyBell, 0.4, kToEnd);  // the buoy rocks back and the clapper swings in again
    tick(s, 0.6, 3200.0, 0.4, rng);
    fadeOut(s, 0.3);
    return s;
}

Sound cannon() {
    Sound s(1.6);
    Rng rng(5);
    explosion(s, 0.0, 0.75, 0.0, rng);
    echo(s, 0.28, 0.3, 1200.0);
    fadeOut(s, 0.35);
    return s;
}

Sound finishLine() {
    Sound s(1.5);
    Rng rng(7);
    const double bell = midiHz(84.0);
    for (double at : {0.0, 0.22}) {  // "ding-ding", as a committee boat marks a finisher
        ring(s, at, bell, 0.8, kShipBell, 0.3, kToEnd);
        tick(s, at, 4000.0, 0.4, rng);
    }
    constexpr std::array kRun{88.0, 91.0, 96.0};
    for (std::size_t i = 0; i < kRun.size(); ++i)
        chime(s, 0.55 + 0.09 * static_cast<double>(i), midiHz(kRun[i]), 0.35, 0.8, i + 1 < kRun.size() ? 0.2 : 0.4);
    fadeOut(s, 0.3);
    return s;
}

struct Note {
    double at, length, midi, gain;
};

Sound fanfare(double seconds, std::span<const Note> notes) {
    Sound s(seconds);
    for (const Note& n : notes) brass(s, n.at, n.length, midiHz(n.midi), n.gain);
    return s;
}

Sound hiScore() {
    static constexpr std::array kNotes{
        Note{0.00, 0.11, 67, 0.8}, Note{0.13, 0.11, 72, 0.8}, Note{0.26, 0.11, 76, 0.8},
        Note{0.39, 0.85, 79, 1.0}, Note{0.39, 0.85, 76, 0.5}, Note{0.39, 0.85, 72, 0.5},
    };
    Sound s = fanfare(1.5, kNotes);
    soften(s, 4500.0);
    return s;
}

Sound topScore() {
    static constexpr std::array kNotes{
        Note{0.00, 0.10, 67, 0.8}, Note{0.12, 0.10, 67, 0.8}, Note{0.24, 0.10, 67, 0.8},
        Note{0.36, 0.28, 72, 1.0}, Note{0.36, 0.28, 64, 0.5},
        Note{0.70, 0.11, 67, 0.8}, Note{0.84, 0.10, 72, 0.8}, Note{0.97, 0.10, 76, 0.8},
        Note{1.10, 1.15, 79, 1.0}, Note{1.10, 1.15, 76, 0.55}, Note{1.10, 1.15, 72, 0.55}, Note{1.10, 1.15, 60, 0.6},
    };
    Sound s = fanfare(2.5, kNotes);
    Rng rng(11);
    drum(s, 0.36, midiHz(43.0), 0.9, rng);
    drum(s, 1.10, midiHz(43.0), 1.1, rng);
    cymbal(s, 1.10, 0.12, rng);
    soften(s, 4500.0);
    fadeOut(s, 0.3);
    return s;
}

Sound contactMine() {
    Sound s(2.0);
    Rng rng(13);
    // The hull touching the horn first: a dull metallic clank, then the blast.
    static constexpr std::array kHorn{Partial{1.0, 1.0, 0.05}, Partial{2.41, 0.6, 0.03}, Partial{3.93, 0.4, 0.02}};
    ring(s, 0.0, 420.0, 0.6, kHorn, 0.0, 0.3);
    explosion(s, 0.09, 1.0, 1.0, rng);
    fadeOut(s, 0.35);
    return s;
}

Sound proximityMine() {
    Sound s(2.0);
    Rng rng(17);
    beep(s, 0.00, 0.08, 1800.0, 0.5);
    beep(s, 0.14, 0.08, 1800.0, 0.5);
    explosion(s, 0.35, 1.0, 1.0, rng);
    fadeOut(s, 0.35);
    return s;
}

Sound smartMine() {
    Sound s(2.0);
    Rng rng(19);
    ping(s, 0.0, 1400.0, 0.5);
    explosion(s, 0.55, 1.0, 1.0, rng);
    fadeOut(s, 0.35);
    return s;
}

Sound superSmartMine() {
    Sound s(2.5);
    Rng rng(23);
    ping(s, 0.00, 1900.0, 0.45);
    ping(s, 0.30, 1900.0, 0.45);
    explosion(s, 0.75, 1.35, 1.3, rng);
    fadeOut(s, 0.4);
    return s;
}

// A few men and women together make it a crowd, not one person.
constexpr std::array kCrowd{
    Voice{0.00, 150, 105, 1.00, 1.0}, Voice{0.04, 118, 85, 0.95, 0.9}, Voice{0.02, 190, 135, 1.08, 0.8},
    Voice{0.06, 240, 170, 1.17, 0.7}, Voice{0.03, 280, 200, 1.20, 0.5},
};

constexpr std::array kBigCrowd{
    Voice{0.00, 140, 88, 1.00, 1.0}, Voice{0.05, 112, 72, 0.94, 0.9}, Voice{0.02, 165, 105, 1.04, 0.8},
    Voice{0.08, 128, 80, 0.97, 0.8}, Voice{0.04, 220, 140, 1.15, 0.7}, Voice{0.07, 255, 160, 1.18, 0.6},
    Voice{0.03, 300, 190, 1.22, 0.45},
};

Sound groanOf(double seconds, double length, std::span<const Voice> voices, Rng& rng) {
    Sound s(seconds);
    for (const Voice& v : voices) groan(s, 0.0, length, v, rng);
    return s;
}

Sound oooh() {
    Rng rng(29);
    Sound s = groanOf(1.2, 1.05, kCrowd, rng);
    fadeOut(s, 0.1);
    return s;
}

Sound bigOoohSplash() {
    Rng rng(31);
    Sound s = groanOf(2.0, 1.3, kBigCrowd, rng);
    Sound water(2.0);
    splash(water, 1.2, 1.0, rng);
    // Scale the splash to the groan, so one normalisation leaves both clearly heard.
    double groanPeak = 0.0, splashPeak = 0.0;
    for (double x : s.samples) groanPeak = std::max(groanPeak, std::abs(x));
    for (double x : water.samples) splashPeak = std::max(splashPeak, std::abs(x));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += water[i] * 0.9 * groanPeak / splashPeak;
    fadeOut(s, 0.15);
    return s;
}

Sound goodStart() {
    Sound s(0.7);
    chime(s, 0.00, midiHz(88.0), 0.6, 1.0, 0.22);
    chime(s, 0.11, midiHz(93.0), 0.7, 1.0, 0.3);
    fadeOut(s, 0.15);
    return s;
}

Sound boomGybe() {
    Sound s(0.8);
    Rng rng(37);
    constexpr double kSwing = 0.42;
    Biquad air(Bandpass, 500, 1.2);
    render(s, 0.0, kSwing, [&](double t) {
        const double x = t / kSwing;
        // The rush is highest as the boom passes overhead, fastest, and is cut short when it fetches up.
        air.set(300.0 + 1000.0 * std::sin(kPi * x), 1.2);
        return 0.8 * smoothstep(x / 0.7) * (1.0 - smoothstep((x - 0.9) / 0.1)) * air(rng.noise());
    });
    knock(s, 0.40, 110.0, 1.0, rng);
    knock(s, 0.49, 150.0, 0.3, rng);  // the block rattling as the mainsheet snubs
    fadeOut(s, 0.12);
    return s;
}

Sound jibFlap() {
    Sound s(0.5);
    Rng rng(41);
    double gap = 0.05;
    for (double t = 0.02; t < 0.3; t += gap * rng.range(0.85, 1.15), gap *= 0.93)
        flap(s, t, 0.35 + 0.65 * std::sin(kPi * t / 0.3), 0.012, rng);
    flap(s, 0.33, 1.3, 0.025, rng);  // the sail fills on the new side with a snap
    soften(s, 4000.0);
    fadeOut(s, 0.08);
    return s;
}

Sound extraBoat() {
    Sound s(1.2);
    constexpr std::array kRun{72.0, 76.0, 79.0, 84.0, 88.0, 91.0};
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        const double at = 0.07 * static_cast<double>(i);
        pluck(s, at, midiHz(kRun[i]), 0.45, 0.12);
        chime(s, at, midiHz(kRun[i] + 12.0), 0.12, 0.6, 0.1);
    }
    for (double note : {84.0, 88.0, 91.0}) pluck(s, 0.45, midiHz(note), 0.35, 0.35);
    chime(s, 0.45, midiHz(96.0), 0.35, 1.0, 0.4);
    fadeOut(s, 0.2);
    return s;
}

// Flotsam kinds 1..7: each its own chime, and the more valuable kinds ring higher and brighter.
Sound flotsam(int kind) {
    static constexpr std::array<double, 7> kRoot{74, 76, 77, 79, 81, 83, 86};
    static constexpr std::array<double, 7> kInterval{5, 4, 7, 5, 4, 7, 12};
    const auto k = static_cast<std::size_t>(kind - 1);
    Sound s(0.6);
    Rng rng(1000 + static_cast<std::uint64_t>(kind));
    splash(s, 0.0, 0.35, rng);
    const double bright = 0.4 + 0.15 * kind;
    chime(s, 0.07, midiHz(kRoot[k]), 0.5, bright, 0.14);
    chime(s, 0.16, midiHz(kRoot[k] + kInterval[k]), 0.55, bright, 0.2);
    fadeOut(s, 0.1);
    return s;
}

Sound gull(double seconds, std::span<const Squawk> calls, double distanceHz, std::uint64_t seed) {
    Sound s(seconds);
    Rng rng(seed);
    for (const Squawk& c : calls) squawk(s, c, rng);
    soften(s, distanceHz);
    return s;
}

Sound gull1() {  // one long "kee-ow" and a short afterthought
    static constexpr std::array kCalls{Squawk{0.03, 0.55, 1350, 620, 0.22, 1.0}, Squawk{0.70, 0.28, 1200, 700, 0.3, 0.7}};
    return gull(1.1, kCalls, 6000.0, 43);
}

Sound gull2() {  // laughing "ha-ha-haa", each note lower
    static constexpr std::array kCalls{
        Squawk{0.03, 0.20, 1100, 800, 0.35, 0.9}, Squawk{0.30, 0.20, 1050, 760, 0.35, 0.9},
        Squawk{0.57, 0.32, 1000, 600, 0.3, 1.0},
    };
    return gull(1.1, kCalls, 6000.0, 47);
}

Sound gull3() {  // two high, urgent calls
    static constexpr std::array kCalls{Squawk{0.03, 0.42, 1550, 750, 0.25, 1.0}, Squawk{0.55, 0.45, 1500, 700, 0.25, 0.9}};
    return gull(1.15, kCalls, 6000.0, 53);
}

Sound gull4() {  // a gull further off: a long call then two shorter, duller for the distance
    static constexpr std::array kCalls{
        Squawk{0.05, 0.75, 1200, 550, 0.3, 1.0}, Squawk{0.95, 0.25, 1350, 900, 0.3, 0.6},
        Squawk{1.30, 0.30, 1300, 650, 0.3, 0.7},
    };
    return gull(1.75, kCalls, 3000.0, 59);
}

// ----------------------------------------------------------------------------------- output

struct Effect {
    const char* file;
    Sound (*make)();
    bool loops;  // loops are seamless as made; fades would put a dip at the seam
};

const std::array kEffects{
    Effect{"0waves1.wav", waves1, true},
    Effect{"0waves2.wav", waves2, true},
    Effect{"2buoy.wav", buoyBell, false},
    Effect{"1cannon.wav", cannon, false},
    Effect{"1finish.wav", finishLine, false},
    Effect{"1hisco.wav", hiScore, false},
    Effect{"1hiscot.wav", topScore, false},
    Effect{"1minec.wav", contactMine, false},
    Effect{"1minep.wav", proximityMine, false},
    Effect{"1mines.wav", smartMine, false},
    Effect{"1miness.wav", superSmartMine, false},
    Effect{"1oooh.wav", oooh, false},
    Effect{"1p_oooh.wav", bigOoohSplash, false},
    Effect{"2start.wav", goodStart, false},
    Effect{"2bboom.wav", boomGybe, false},
    Effect{"2bjib.wav", jibFlap, false},
    Effect{"1bnew.wav", extraBoat, false},
    Effect{"2flot1.wav", [] { return flotsam(1); }, false},
    Effect{"2flot2.wav", [] { return flotsam(2); }, false},
    Effect{"2flot3.wav", [] { return flotsam(3); }, false},
    Effect{"2flot4.wav", [] { return flotsam(4); }, false},
    Effect{"2flot5.wav", [] { return flotsam(5); }, false},
    Effect{"2flot6.wav", [] { return flotsam(6); }, false},
    Effect{"2flot7.wav", [] { return flotsam(7); }, false},
    Effect{"3gull1.wav", gull1, false},
    Effect{"3gull2.wav", gull2, false},
    Effect{"3gull3.wav", gull3, false},
    Effect{"3gull4.wav", gull4, false},
};

// Canonical 44-byte-header PCM WAV, written byte by byte so the host's endianness does not matter.
bool writeWav(const std::filesystem::path& path, const Sound& sound) {
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    };
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(sound.size() * kBytesPerSample);
    bytes += "RIFF";
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);                       // fmt chunk size
    put(1, 2);                        // PCM
    put(1, 2);                        // mono
    put(kRate, 4);
    put(kRate * kBytesPerSample, 4);  // byte rate
    put(kBytesPerSample, 2);          // block align
    put(16, 2);                       // bits per sample
    bytes += "data";
    put(dataBytes, 4);
    for (double x : sound.samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
        put(static_cast<std::uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (const Effect& effect : kEffects) {
        Sound sound = effect.make();
        if (!effect.loops) {
            fadeIn(sound, 0.005);
            fadeOut(sound, 0.005);
        }
        normalise(sound);
        const std::filesystem::path path = dir / effect.file;
        if (!writeWav(path, sound)) {
            std::cerr << "make_sounds: cannot write " << path.string() << '\n';
            return 1;
        }
    }
    return 0;
}
