#pragma once
// The clients registered with the URSSAF service, with the state of their account and its date,
// and "Mettre à jour", which asks the service for the state of each of them (only those "KO" or
// without state when the settings ask so) and reports what changed.

#include "CadreComplement.h"

class TFrmClientsAICI : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmClientsAICI(QWidget* parent = nullptr);
    ~TFrmClientsAICI() override;

    QAction* const ActMettreAJour;
    TDBAdvGrid* const DbgListe;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ActMettreAJourExecute();
    void Relire();
};

inline TFrmClientsAICI* FrmClientsAICI = nullptr;
