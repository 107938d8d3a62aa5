#pragma once
// What the data module of a code/label table asks of its two windows while they are open: the
// entry dialog focuses the control a refused check names, the list refreshes its buttons after a
// move or a cancel. Each window hands itself to the module while open; the module holds none
// otherwise and then leaves these steps out.

#include <QString>

class TVueSaisieReference {
public:
    virtual ~TVueSaisieReference() = default;
    // Gives the focus to the control of that name.
    virtual void Montrer(const QString& Controle) = 0;
};

class TVueListeReference {
public:
    virtual ~TVueListeReference() = default;
    // The buttons that depend on the current row, and the navigation.
    virtual void MajBoutons() = 0;
};
