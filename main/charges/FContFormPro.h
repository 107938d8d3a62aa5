#pragma once
// The training contribution rates by year, "Taux de la contribution à la formation
// professionnelle", and the entry form of one year.

#include "FListeAnnuelle.h"
#include "FSaisieAnnuelle.h"

class QCheckBox;

class TFrmContFormPro : public TFrmListeAnnuelle {
    Q_OBJECT
public:
    explicit TFrmContFormPro(QWidget* parent = nullptr);

protected:
    void OuvrirSaisie() override;
    void Supprimer() override;
};

class TFrmAjoutContFormPro : public TFrmSaisieAnnuelle {
    Q_OBJECT
public:
    explicit TFrmAjoutContFormPro(QWidget* parent = nullptr);

    QLineEdit* EdTaux;
    QCheckBox* CbxForcerTaux;

protected:
    void MajAnnee() override;
};

inline TFrmContFormPro* FrmContFormPro = nullptr;
