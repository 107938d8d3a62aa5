#pragma once
// The deposits of the invoice being entered, as its save and its deposits button reach them
// without widgets: the deposit module they work on, the deposits offered, and the picker.

#include "MFactures_AC.h"

#include <QString>

#include <memory>

// MdFactures_AC while it lives: the module of the list open, or else one of its own, gone with it.
class TModuleAcomptes {
public:
    TModuleAcomptes();
    ~TModuleAcomptes();
    TModuleAcomptes(const TModuleAcomptes&) = delete;
    TModuleAcomptes& operator=(const TModuleAcomptes&) = delete;

private:
    std::unique_ptr<TMdFactures_AC> propre_;
};

// Which deposits MdFactures_AC->QrFactureAC holds for invoice Num of customer Client: the
// customer's ones attached to no invoice, those with the invoice's own, or the invoice's alone.
enum class TAcomptesOfferts { Libres, LibresEtRattaches, Rattaches };
void OuvrirAcomptesFacture(TAcomptesOfferts Offerts, const QString& Client, const QString& Num);

// The deposit picker, modal, on the deposits QrFactureAC holds for the current header of
// MdFactures. Attaching or detaching writes the deposit at once and leaves the header in edit with
// its new DF_ACOMPTE, which the invoice's own save writes.
void SelectionnerAcompte();
