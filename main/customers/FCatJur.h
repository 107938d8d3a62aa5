#pragma once
// The list of the legal categories ("Catégorie Juridique" of the main menu).

#include "ListeReference.h"

#include <memory>

class TMdCatJur;

class TFrmCatJur : public TFrmListeReference {
    Q_OBJECT
public:
    explicit TFrmCatJur(QWidget* parent = nullptr);
    ~TFrmCatJur() override;

    TMdCatJur* Module;

protected:
    void showEvent(QShowEvent* event) override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;

private:
    // "Supprimer" only for a category that may be deleted.
    void MajSuppression();
    void Saisir(int Creation);

    bool suivre_ = true;
};

inline TFrmCatJur* FrmCatJur = nullptr;
