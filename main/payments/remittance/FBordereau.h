#pragma once
// The list "Bordereaux de remise de chèques": slips are created, modified and deleted here, each
// entered in its own window.

#include "ListeReference.h"

class TMdBordereau;

class TFrmBordereau : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmBordereau(QWidget* parent = nullptr);
    ~TFrmBordereau() override;

    TMdBordereau* const Module;
    // The entry window was opened by "Créer": its focus starts on the date.
    bool Creation = false;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;

private:
    // The entry window on the slip the list has put in insert or edit state.
    void SaisirBordereau(bool Creation);
};

inline TFrmBordereau* FrmBordereau = nullptr;
