#pragma once
// The program's windows put in the window registry, once at start; the tests that drive the
// whole program fill it the same way.

void RemplirRegistreFenetres();
