#pragma once
// What the payment data module asks of the payment window while it is open. Lines are named by
// their INDEX: 1 to 15 for the operation slots, 21 to 29 for the credit slots.

#include <QString>

class TVueNewEncaiss {
public:
    virtual ~TVueNewEncaiss() = default;
    // The red warning of a deposit invoice still unpaid.
    virtual void AfficherAvertissementAcompte(bool Visible) = 0;
    // The slots filled after a loading: the first Nombre lines, the others removed.
    virtual void AfficherOperations(int Nombre) = 0;
    virtual void AfficherCredits(int Nombre) = 0;
    // A slot shown again from its line.
    virtual void AfficherLigne(int Index) = 0;
    virtual void ActiverSaisieLigne(int Index, bool Active) = 0;
    // The payment edit of a slot: its text, null when the slot was removed.
    virtual QString TextePaiementLigne(int Index) const = 0;
    virtual void AfficherPaiementLigne(int Index, double Montant) = 0;
    // The received amount, in its edit and repeated in large type.
    virtual QString TexteMontantRecu() const = 0;
    virtual void AfficherMontantRecu(double Montant) = 0;
    // Gives the focus to the control of that name.
    virtual void Montrer(const QString& Controle) = 0;
};
