#pragma once
// The picker of the invoice a new deposit is taken on: the unpaid invoices, not cancelled, of
// every fiscal year, newest number first, searched by number, customer and reference. "Suivant"
// confirms the row chosen.

#include "FListeSelection.h"

class QLineEdit;

class TFrmAideFacture_Acpt : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmAideFacture_Acpt(QWidget* parent = nullptr);

    TGrille* DbgListe;
    QLineEdit* EdRechNum;
    QLineEdit* EdRechRaisoc;
    QLineEdit* EdRechRef;
    QPushButton* BtOk;

    // Reads the list again from the texts typed, on its first row.
    void Filtrer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Dimensionner();
    void MajSuivant();

    QString modele_;
};
