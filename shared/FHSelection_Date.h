#pragma once
// The base of the add-on's date-selection dialogs, 686×187: "VALIDER" and "ANNULER" (Ctrl+A) in
// the side menu, an empty white client area PnlClient. "ANNULER" and Escape close with cancel;
// the derived screen handles "VALIDER".

#include "CadreComplement.h"

class TFrmHSelection_Date : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmHSelection_Date(QWidget* parent = nullptr);

    QAction* const ActValider;
    QAction* const ActAnnuler;
    TPanel* const PnlClient;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
