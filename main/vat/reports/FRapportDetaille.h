#pragma once
// "Rapport détaillée des taux de TVA": every line behind each box of the CA3 over a period,
// written to the file of the detailed reports, then shown from that file in a grid grouped by
// box. It opens on the current quarter.

#include "FenetreRapportDetaille.h"

class TMdRapportTauxTVA;

class TFrmRapportDetaille : public TFenetreRapportDetaille {
    Q_OBJECT
public:
    explicit TFrmRapportDetaille(QWidget* parent = nullptr);
    ~TFrmRapportDetaille() override;

private:
    TFrmRapportDetaille(QWidget* parent, TMdRapportTauxTVA* Module);
};

inline TFrmRapportDetaille* FrmRapportDetaille = nullptr;
