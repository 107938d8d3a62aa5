#pragma once
// Both programs build the shared units; the main program's copies differ in a few points.

enum class Programme {
    Principal, // the main program
    Complement, // the add-on
};
