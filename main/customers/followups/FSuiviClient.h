#pragma once
// The follow-ups of one customer, newest first, on the customer data module's follow-ups of the
// customer it was opened on.

#include "ListeReference.h"

class TMdClient;

class TFrmSuiviClient : public TFrmListeReference {
    Q_OBJECT
public:
    explicit TFrmSuiviClient(QWidget* parent = nullptr);
    ~TFrmSuiviClient() override;

    // "Modifier" and "Supprimer" only on a list that has rows.
    void MajBoutonsActions();

protected:
    void showEvent(QShowEvent* event) override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;

private:
    void Saisir(int Creation);

    TMdClient& module_;
};

inline TFrmSuiviClient* FrmSuiviClient = nullptr;

// The follow-ups of the current customer of the data module, read again, in their list.
void OuvrirSuivisClient(TMdClient& Module);
