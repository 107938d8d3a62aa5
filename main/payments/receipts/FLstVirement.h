#pragma once
// The list "Liste des virements entre vos comptes" of the current fiscal year: transfers are
// created and their nature modified here, never deleted.

#include "ListeReference.h"

class TMdVirement;

class TFrmLstVirement : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmLstVirement(QWidget* parent = nullptr);
    ~TFrmLstVirement() override;

    // The list's data module, as its own type.
    TMdVirement* const Module;
    // The entry form was opened by "Créer" (a new transfer, posted when stored).
    bool Creation = false;

protected:
    void Creer() override;
    void Modifier() override;
    // Transfers are never deleted: the action has nothing to do.
    void Supprimer() override { }
};

inline TFrmLstVirement* FrmLstVirement = nullptr;
