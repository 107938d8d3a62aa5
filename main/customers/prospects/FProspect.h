#pragma once
// "Prospects": the prospect codes with their figures, computed again each time the list opens;
// codes are created and deleted, never modified; the customers of a code and the export.

#include "ListeReference.h"

class TMdProspect;

class TFrmProspect : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmProspect(QWidget* parent = nullptr);
    ~TFrmProspect() override;

    TMdProspect* const Module;
    QPushButton* BtnExport;
    QPushButton* BtnDetail;

    void MajBoutonsActions() override;

protected:
    void Creer() override;
    // A code is never modified: a double click on the list creates one.
    void Modifier() override;
    void Supprimer() override;

private:
    void Exporter();
    void Detail();
};

inline TFrmProspect* FrmProspect = nullptr;
