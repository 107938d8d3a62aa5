#pragma once
// The base of the add-on's code entries, 803×408: "SAUVEGARDER" (Ctrl+Insert) and "ANNULER"
// (Ctrl+M) in the side menu, an empty panel PnlSaisie; Escape closes. The management actions are
// defined, none listed. The derived screen handles both actions.

#include "CadreComplement.h"

class TFrmHSaisieCode : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmHSaisieCode(QWidget* parent = nullptr);

    QAction* const ActSauvegarder;
    QAction* const ActAnnuler;
    TPanel* const PnlSaisie;
};
