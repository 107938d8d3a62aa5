#pragma once
// The boxes of a CA12 page read as the user reads them: under the title of their column, on a
// line whose caption is the form's.

#include <initializer_list>

class QWidget;

struct TCaseTitree {
    const char* Controle; // the edit or the amount of the box
    const char* Colonne;
    const char* Libelle; // how the caption of its line begins
};

// Checks the boxes both CA12 pages show, the operations and the other taxes, then those given.
void VerifierTitresCA12(const QWidget& Fenetre, std::initializer_list<TCaseTitree> Autres = {});
