#pragma once
// The list of the receipt types "Recettes" (main menu "Type de Recettes").

#include "ListeReference.h"

class TMdTypeRecette;

class TFrmTypeRecette : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmTypeRecette(QWidget* parent = nullptr);
    ~TFrmTypeRecette() override;

    // The list's data module, as its own type.
    TMdTypeRecette* const Module;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmTypeRecette* FrmTypeRecette = nullptr;
