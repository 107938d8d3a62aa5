#pragma once
// The list of the follow-up types ("Suivi / Assistance Client" of the settings menu): creation and
// deletion, no modification.

#include "ListeReference.h"

class TMdTypeSuivi;

class TFrmTypeSuivi : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmTypeSuivi(QWidget* parent = nullptr);
    ~TFrmTypeSuivi() override;

    // The list's data module, as its own type.
    TMdTypeSuivi* const Module;

    void MajBoutonsActions() override;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmTypeSuivi* FrmTypeSuivi = nullptr;
