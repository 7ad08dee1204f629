// The problem of the second-order section exercise: a direct-form-II section
// with random coefficients, a random four-sample input and the values at the
// twelve points of its block diagram for the steps n = 0 .. 3.
#pragma once

namespace abrostel {

constexpr int kSteps = 4;
constexpr int kSlots = 12;

// The points of the block diagram, in the order the answer fields of a step
// are read.
enum Slot {
    kInput = 0,          // x(n)
    kState = 1,          // w(n) = x(n) + kFeedbackSum
    kDelayed1 = 2,       // w(n-1)
    kA1Product = 3,      // a1·w(n-1)
    kDelayed2 = 4,       // w(n-2)
    kA2Product = 5,      // a2·w(n-2)
    kB1Product = 6,      // b1·w(n-1)
    kB2Product = 7,      // b2·w(n-2)
    kOutput = 8,         // y(n) = kB0Product + kForwardSum
    kB0Product = 9,      // b0·w(n)
    kFeedbackSum = 10,   // a1·w(n-1) + a2·w(n-2)
    kForwardSum = 11,    // b1·w(n-1) + b2·w(n-2)
};

// w(n) = x(n) + a1·w(n-1) + a2·w(n-2), y(n) = b0·w(n) + b1·w(n-1) + b2·w(n-2),
// starting from w(-1) = w(-2) = 0.
struct BiquadExercise {
    double b0 = 0, b1 = 0, b2 = 0;  // multiples of 0.1
    double a1 = 0, a2 = 0;          // negative multiples of 0.1
    double x[kSteps] = {};          // whole numbers
    // Rows 0 .. 3 hold the steps; row 4 only receives the state step 3 hands on.
    double correct[kSteps + 1][kSlots] = {};
    double answer[kSteps][kSlots] = {};
};

// The problem at start-up keeps |a1| and |a2| apart from |b1| and |b2|; a new
// problem asked for later does not.
enum class DrawVariant { StartUp, NewProblem };

// Draws b0, b1, b2, a1, a2 and x(0) .. x(3) from the program's generator
// (seeded by the caller) and sets both tables to 0:
//   0.7 <= |b0| <= 0.9,  0 < |b2| < |b1| < |b0|,
//   a1 in -0.7 .. -0.1,  0 < |a2| < |a1|,
//   x(n) whole in -15 .. 15 and not 0.
// Each value is drawn again until it meets its conditions. When the values
// drawn so far leave a later value nothing it could be (|b1| = 0.1 leaves b2
// none, |a1| = 0.1 leaves a2 none), the whole problem is drawn again from b0
// on, the generator running on.
void generateExerciseProblem(BiquadExercise& problem, DrawVariant variant);

// Sets every value of both tables to 0.
void clearTables(BiquadExercise& problem);

// Fills rows 0 .. 3 of the correct table from the coefficients and the input.
void computeNodeTable(BiquadExercise& problem);

}  // namespace abrostel
