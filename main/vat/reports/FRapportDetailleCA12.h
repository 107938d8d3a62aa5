#pragma once
// "Rapport détaillé TVA CA 12": every accounting line behind the main boxes of the CA12 over a
// period, section by section, written to the same file as the CA3 detailed report, then shown
// from it in the same grid grouped by box. It opens on the current year.

#include "FenetreRapportDetaille.h"

class TMdRapportTauxTVACA12;

class TFrmRapportDetailleCA12 : public TFenetreRapportDetaille {
    Q_OBJECT
public:
    explicit TFrmRapportDetailleCA12(QWidget* parent = nullptr);
    ~TFrmRapportDetailleCA12() override;

private:
    TFrmRapportDetailleCA12(QWidget* parent, TMdRapportTauxTVACA12* Module);
};

inline TFrmRapportDetailleCA12* FrmRapportDetailleCA12 = nullptr;
