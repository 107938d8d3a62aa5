#pragma once
// "Dé-validation des factures": validated invoices of the current fiscal year on which nothing was
// received made drafts again in one run, their goods back in stock.

#include "FValidationLot.h"

class TFrmDeValider : public TFrmValidationLot {
    Q_OBJECT
public:
    explicit TFrmDeValider(QWidget* parent = nullptr);
    ~TFrmDeValider() override;

protected:
    bool Charger(const QString& Entite) override;
    void Executer(int& Faites) override;
    QString TexteCompte(int Faites) const override;
    QString TexteAucunePourEntite() const override;
};

// The open screen, if any.
inline TFrmDeValider* FrmDeValider = nullptr;

// The menu's "Dé-Validation de factures": the list of the main window's entity, then the screen,
// or the word that nothing can be taken back.
void OuvrirDevalidationFactures();
