#pragma once
// What the manual movement and the initialisation share: the quantity, the price, the read-only
// origin and date of the movement being written, and its recording, which shows the balance the
// movement leaves before the database writes its own.

#include "MStock.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmSaisieMouvement : public QDialog, public TVueSaisieStock {
    Q_OBJECT
public:
    ~TFrmSaisieMouvement() override;

    QLineEdit* EdStockQte;
    QLineEdit* EdPrixUnit;
    QLabel* LblProvenance;
    QLabel* LblDate;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;

    void FocusControle(const QString& Controle) override;
    // The typed values into the row, its balance, then the post; a refused check leaves the window
    // open. True when the movement was written.
    bool Enregistrer();

protected:
    TFrmSaisieMouvement(const QString& Nom, const QString& Titre, const QString& Valider, const QString& BulleValider, QWidget* parent);
    // The rows above the quantity: the article, the type.
    QFormLayout* Champs;
    // The typed values of the row's own controls, before the common ones.
    virtual void EcrireControles() = 0;
    bool EnSaisie() const;
    // The price shown with the decimals of the prices.
    void AfficherPrix(double Prix);
};
