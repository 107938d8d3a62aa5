#pragma once
// The picker of the invoice a new credit note refunds: the validated invoices, not cancelled,
// that a receipt paid, of every fiscal year, newest number first, searched by number, customer and
// reference. "Suivant" confirms the row chosen.

#include "FListeSelection.h"

class QLineEdit;

class TFrmAideFacture : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmAideFacture(QWidget* parent = nullptr);

    QLineEdit* EdRechNum;
    QLineEdit* EdRechRaisoc;
    QLineEdit* EdRechref;
    QPushButton* BtOK;

    // Reads the list again from the texts typed, on its first row.
    void Filtrer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Dimensionner();

    QString modele_;
};
