#pragma once
// The base of every entry form of the add-on, 866×484: "SAUVEGARDER" (Ctrl+Insert) and "ANNULER"
// (Ctrl+M), then "FERMER" in the side menu, an empty panel PnlSaisie. Enter runs "SAUVEGARDER",
// which leaves the form open unless the derived screen does more; Escape and "FERMER" close.

#include "CadreComplement.h"

class TFrmAjoutDataRef : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmAjoutDataRef(QWidget* parent = nullptr);

    QAction* const ActSauvegarder;
    QAction* const ActAnnuler;
    TPanel* const PnlSaisie;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
