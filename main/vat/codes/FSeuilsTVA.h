#pragma once
// "Seuils de la franchise en base de TVA": the years, newest first, with the thresholds of what the
// company sells (goods, services or both, by its activity code). Closing it after a change
// refreshes the main window when the settings compute automatically.

#include "FListeAnnuelle.h"

class TMdSeuilsTVA;

class TFrmSeuilsTVA : public TFrmListeAnnuelle {
    Q_OBJECT
public:
    explicit TFrmSeuilsTVA(QWidget* parent = nullptr);
    ~TFrmSeuilsTVA() override;

    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void OuvrirSaisie() override;
    void Supprimer() override;
};

inline TFrmSeuilsTVA* FrmSeuilsTVA = nullptr;
