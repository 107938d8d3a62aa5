#pragma once
// "Liens internet": the links, the highest code first.

#include "ListeReference.h"

class TMdLiensInternet;

class TFrmLiensInternet : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmLiensInternet(QWidget* parent = nullptr);
    ~TFrmLiensInternet() override;

    TMdLiensInternet* Module;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmLiensInternet* FrmLiensInternet = nullptr;

// The list, modal.
void ListeLiensInternet();
