#pragma once
// "Sélection de la période du Grand-Livre": the period, then the ledger computed and printed.

#include "FSelRapport.h"

class TMdGrandLivre;

class TFrmSelGrandLivre : public TFrmSelRapport {
    Q_OBJECT
public:
    explicit TFrmSelGrandLivre(QWidget* parent = nullptr);
    ~TFrmSelGrandLivre() override;

    TMdGrandLivre* Module;

protected:
    void Executer(const QDate& Debut, const QDate& Fin) override;
};

inline TFrmSelGrandLivre* FrmSelGrandLivre = nullptr;

// The dialog, modal, from the main window.
void AfficherSelGrandLivre(QWidget* parent);
