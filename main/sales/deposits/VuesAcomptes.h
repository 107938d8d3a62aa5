#pragma once
// What the deposit data module asks of the screens open on it: the deposit entry screen (which one
// it is decides what a write checks), the deposit picker of an invoice and the deposits list. Each
// hands itself to the module while it is open (its members VueSaisie, VueSelection, VueListe) and
// takes itself back when it closes.

#include "VuesFactures.h"

// The entry screens whose deposits the module checks before a write, each named after its form
// TFrmAjoutModFacture_<name>: AC for a deposit of an invoice without VAT, ACC for a deposit of a
// customer alone without VAT, ACC_S, ACC_B and ACC_BT for one with VAT (services, goods before
// 2023, goods since). AC4 (a deposit of an invoice with VAT) and AC3 (the deposit the save of an
// invoice creates) check their deposit themselves: the module checks nothing for them.
enum class TEcranAcompte { AC, ACC, ACC_S, ACC_B, ACC_BT, AC4, AC3 };

class TVueSaisieAcompte : public TVueControles {
public:
    virtual TEcranAcompte Ecran() const = 0;
};

class TVueListeAcomptes {
public:
    virtual ~TVueListeAcomptes() = default;
    // Its buttons by the current deposit, after the current deposit changed.
    virtual void ActiverBoutons() = 0;
};
