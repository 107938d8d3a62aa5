#pragma once
// The list of the bank names "Liste des banques": a name is created or deleted, never changed.

#include "ListeReference.h"

class TMdListeBanque;

class TFrmListeBanque : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmListeBanque(QWidget* parent = nullptr);
    ~TFrmListeBanque() override;

    TMdListeBanque* const Module;

    void MajBoutonsActions() override;

protected:
    void Creer() override;
    // A saved name cannot be changed: the double click on a row enters a new one.
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmListeBanque* FrmListeBanque = nullptr;
