#pragma once
// "Validation de factures": the drafts of the current fiscal year, neither paid nor cancelled,
// validated in one run at the date typed, their goods taken out of stock.

#include "FValidationLot.h"

class QLabel;
class TDateSaisie;

class TFrmValider : public TFrmValidationLot {
    Q_OBJECT
public:
    explicit TFrmValider(QWidget* parent = nullptr);
    ~TFrmValider() override;

    QLabel* LblDate;
    TDateSaisie* EdDateDebut;

protected:
    bool Charger(const QString& Entite) override;
    bool Preparer() override;
    void Executer(int& Faites) override;
    QString TexteCompte(int Faites) const override;
    // Validated invoices of a company liable to VAT are posted by the recomputation.
    void ApresCompte(int Faites) override;
    QString TexteAucunePourEntite() const override;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    QDate dateValidation_;
};

// The open screen, if any.
inline TFrmValider* FrmValider = nullptr;

// The menu's "Validation de factures": the list of the main window's entity, then the screen, or
// the word that nothing is left to validate.
void OuvrirValidationFactures();
