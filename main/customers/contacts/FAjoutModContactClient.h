#pragma once
// "Ajout / Modification contact client": the entry of the current contact of the contacts list
// (or of the note entry), written at once by the contacts data module. A new contact chooses its
// customer here.

#include "FicheContact.h"

class TFrmAjoutModContactClient : public TFicheContact {
    Q_OBJECT
public:
    explicit TFrmAjoutModContactClient(QWidget* parent = nullptr);
    ~TFrmAjoutModContactClient() override;

    QPushButton* BtnSelectClient;
    QLabel* LblSelectClient;

    // The customer picker; a confirmed customer becomes the contact's.
    void BtnSelectClientClick();

protected:
    void showEvent(QShowEvent* event) override;
};

inline TFrmAjoutModContactClient* FrmAjoutModContactClient = nullptr;
