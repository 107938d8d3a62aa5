#pragma once
// The rate sets by year, "Paramétrage des taux de cotisations et d'imposition": the years, newest
// first, with the ceilings of what the company sells and the year whose rates a year without
// official ones took; the entry form of the company's profile for "Créer" and "Modifier".

#include "FListeAnnuelle.h"

class TFrmTaux : public TFrmListeAnnuelle {
    Q_OBJECT
public:
    explicit TFrmTaux(QWidget* parent = nullptr);

protected:
    void Ouvrir() override;
    void OuvrirSaisie() override;
    void Supprimer() override;
};

inline TFrmTaux* FrmTaux = nullptr;
