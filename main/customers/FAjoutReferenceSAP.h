#pragma once
// The entry of a country of birth or of a street type, from the "+" beside them on the
// personal-services page of the customer card: a code in upper case and a name.

#include "SaisieReference.h"

class QLineEdit;

class TFrmAjoutReferenceSAP : public TSaisieReference {
    Q_OBJECT
public:
    struct TEntrees {
        const char* Nom;
        const char* Titre;
        const char* ChampCode;
        const char* LibelleCode;
        int LongueurCode;
        const char* ChampLibelle;
        const char* LibelleLibelle;
        int LongueurLibelle;
        bool LibelleMajuscules;
    };
    // Enters a new row of the module's query, which the caller has put in insert state.
    TFrmAjoutReferenceSAP(TDonneesReference* Module, const TEntrees& Entrees, QWidget* parent);

    QLineEdit* EdCode;
    QLineEdit* EdLibelle;

protected:
    void showEvent(QShowEvent* event) override;
};

// The "+" beside the country of birth and beside the street type: a data module of its own,
// owned by the calling card, the entry of a new row, then the module freed. The caller reopens its
// own list.
void AjouterPaysNaissance(QWidget* Appelant);
void AjouterTypeVoie(QWidget* Appelant);
