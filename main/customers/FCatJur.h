#pragma once
// The list of the legal categories ("Catégorie Juridique" of the main menu).

#include "ListeReference.h"

class TMdCatJur;

class TFrmCatJur : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmCatJur(QWidget* parent = nullptr);
    ~TFrmCatJur() override;

    // The list's data module, as its own type.
    TMdCatJur* const Module;

    // "Supprimer" only for a category that may be deleted.
    void MajBoutonsActions() override;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;

private:
    void Saisir(int Creation);

    bool suivre_ = true;
};

inline TFrmCatJur* FrmCatJur = nullptr;
