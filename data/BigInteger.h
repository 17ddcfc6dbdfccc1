#pragma once

#include <gmpxx.h>

// A money value: an arbitrary-precision signed integer with no fractional part.
// Every division truncates toward zero (GMP's tdiv, which is what mpz_class '/' does).
using BigInteger = mpz_class;
