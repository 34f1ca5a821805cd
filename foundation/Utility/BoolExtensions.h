/*
 * Maps a bool to 1 or 0, or to 1 or -1.
 */
#pragma once

/// Bools as numbers.
class BoolExtensions {
public:
    static int ToInt(bool b) { return b ? 1 : 0; }
    static int ToIntPlusMinus(bool b) { return b ? 1 : -1; }
};
