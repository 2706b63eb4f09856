/* portable_math.h: sine, cosine and arc tangent that give the same bits on every build. */
#pragma once

// The race is sailed again on the leaderboard server, built by another compiler or against
// another C library, and must come out the same to the last bit: these use nothing but IEEE
// double arithmetic in a fixed order, where the C library's may differ by an ulp from one
// library (or version) to the next. Within about an ulp of the exact value.

// Accurate for |x| up to about 10^6; farther out still the same bits everywhere, less accurate.
double portable_sin(double x);
double portable_cos(double x);
double portable_atan(double x);
// As std::atan2, signed zeros and infinities alike.
double portable_atan2(double y, double x);
