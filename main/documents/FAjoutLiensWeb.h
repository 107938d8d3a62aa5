#pragma once
// "Ajout / Modification liens internet": one link, its code locked once it exists.

#include "SaisieReference.h"

class TFrmAjoutLiensWeb : public TSaisieReference {
    Q_OBJECT
public:
    // Mode 1 adds, 0 modifies.
    TFrmAjoutLiensWeb(QWidget* AOwner, int Mode);

    QLineEdit *EdCode, *EdLibelle, *EdLien;
    QCheckBox* CbxMenu;

protected:
    void showEvent(QShowEvent* event) override;
};
