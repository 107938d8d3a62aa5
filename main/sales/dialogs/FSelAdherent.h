#pragma once
// The picker of a member company of the cooperative, searched by number, name and SIRET.

#include "FListeSelection.h"

class QLineEdit;

class TFrmSelAdherent : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelAdherent(QWidget* parent = nullptr);

    QLineEdit* EdNumAdherent;
    QLineEdit* EdRechEntreprise;
    QLineEdit* EdRechSIRET;

    // Reads the list again from the texts typed.
    void Filtrer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString modele_;
};

// Shows the picker; on confirmation gives the number and name of the member chosen (0 and empty
// on an empty list) and returns true.
bool SelectAdherent(int& NumAdherent, QString& Entreprise);
