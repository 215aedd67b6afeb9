#pragma once

// Sine, cosine and arc tangent that give the same bits on every C library and CPU.
// A level travels between machines as its index alone, so whatever builds it must
// not depend on the platform's sinf or atan2f, which differ in the last bit.
// Built from IEEE-754 basic operations only, worked in double and rounded once to float,
// so the results are the correctly rounded ones but for rare cases.
// A NaN or infinite argument gives the quiet NaN (atan2 of infinities as usual).

float portableSin(float x);
float portableCos(float x);
float portableAtan2(float y, float x);
