#pragma once
// The list of the payment schedules "Echéancier des paiements" (menu "Echéancier de paiement").
// Closing it writes at once the instalments now due into the expense book.

#include "ListeReference.h"

class QLabel;
class TMdEcheancePai;

class TFrmEcheancePai : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmEcheancePai(QWidget* parent = nullptr);
    ~TFrmEcheancePai() override;

    TMdEcheancePai* const Module;
    QLabel* LblSupprimer;

    void MajBoutonsActions() override;
    void done(int Resultat) override;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmEcheancePai* FrmEcheancePai = nullptr;

// What the main window runs for "Echéancier de paiement": the list, modal, then the import.
void OuvrirEcheancierPaiement();
// The import of the due instalments with its question, the log shown in the result window; a
// failure reaches the caller, which names what failed (the list's closing, the company's opening).
void ImporterEcheancesDues(QWidget* Appelant);
